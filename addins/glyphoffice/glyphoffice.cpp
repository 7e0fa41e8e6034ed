// The office add-in's commands from the command line. On Linux no page editor
// hosts the add-in, so its FrontPage commands run on a page file:
//
//   glyphoffice page to-image FILE     formulas and lone private-use characters
//                                      become glyph pictures
//   glyphoffice page to-formula FILE   such pictures become their text again
//
// A changed page is written back through a temporary file and a rename, its
// previous version kept as FILE~; an unchanged page is not written. The
// candidate dialog asks when a formula matches only by its components; with
// no display to show it on, such formulas stay as they are.
#include "CandidateChooser.h"
#include "EngineError.h"
#include "FrontPageAddin.h"
#include "office/OfficeError.h"
#include "office/page/HtmlPage.h"

#include <QApplication>
#include <QStringList>

#include <cstdio>
#include <memory>

namespace {

int usage()
{
    std::fputs("usage: glyphoffice page to-image FILE\n"
               "       glyphoffice page to-formula FILE\n",
               stderr);
    return 2;
}

void report(const QString &text)
{
    std::fputs(qPrintable(text + u'\n'), stderr);
}

bool hasDisplay()
{
    return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
        || !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
}

// Where no dialog can be shown: every question is left unanswered.
class NoDialog : public CandidateChooser {
public:
    CandidateChoice choose(const QString &, std::span<const Candidate>) override { return {}; }
};

} // namespace

int main(int argc, char *argv[])
{
    const bool withDialog = hasDisplay();
    const std::unique_ptr<QCoreApplication> app =
        withDialog ? std::make_unique<QApplication>(argc, argv) : std::make_unique<QCoreApplication>(argc, argv);
    const QStringList arguments = QCoreApplication::arguments().mid(1);
    if (arguments.size() != 3 || arguments[0] != u"page"
        || (arguments[1] != u"to-image" && arguments[1] != u"to-formula"))
        return usage();
    const QString file = arguments[2];

    std::shared_ptr<office::page::HtmlPage> page;
    try {
        page = office::page::HtmlPage::open(file);
    } catch (const office::OfficeError &error) {
        report(error.message());
        return 1;
    }

    int status = 0;
    try {
        if (arguments[1] == u"to-image") {
            ConversionEnvironment environment = ConversionEnvironment::standard();
            NoDialog noDialog;
            if (!withDialog)
                environment.chooser = [&]() -> CandidateChooser & { return noDialog; };
            FrontPageAddin(environment).ConvertExpToImg(*page);
        }
        else
            FrontPageAddin::ConvertImgToExp(*page);
    } catch (const office::OfficeError &error) {
        report(error.message());
        status = 1;
    } catch (const dao::EngineError &error) {
        report(QStringLiteral("%1 (%2)").arg(error.Description()).arg(error.Number()));
        status = 1;
    }

    // What was converted stays, also when the command ended early.
    if (!page->Saved()) {
        try {
            page->Save();
        } catch (const office::OfficeError &error) {
            report(error.message());
            return 1;
        }
    }
    return status;
}
