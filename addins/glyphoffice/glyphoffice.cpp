// The office add-in's commands outside the office. On Linux no page editor
// hosts the add-in, so its FrontPage commands run on a page file:
//
//   glyphoffice page to-image FILE     formulas and lone private-use characters
//                                      become glyph pictures
//   glyphoffice page to-formula FILE   such pictures become their text again
//
// A changed page is written back through a temporary file and a rename, its
// previous version kept as FILE~; an unchanged page is not written. A page
// that could not be written is found out before the command changes anything:
// then no picture is drawn and nothing goes to the log. A command ended by a
// signal (Ctrl+C, kill, a closed terminal) leaves the page as it was and
// removes the temporary files made for its save and the pictures drawn for
// the page. FILE is used as the system names it, whatever its encoding. A
// formula whose text the page cannot replace is passed over and named on
// stderr; so is a page read as Big5 only because it is not UTF-8.
//
//   glyphoffice office SOCKET FRAME ITEM
//
// runs a conversion item for the add-in inside LibreOffice: on the document
// the office offers (see ToolItemCommand.h).
//
//   glyphoffice serve SOCKET
//
// is how the add-in starts it: connected to the office for the office's
// lifetime, it runs the items the office hands it one after another.
//
//   glyphoffice help FILE
//
// shows the help document for the add-in's help item: in the desktop's
// viewer, else in a window of its own until that is closed.
//
// The candidate dialog asks when a formula matches only by its components;
// with no display to show it on, such formulas stay as they are.
#include "CandidateChooser.h"
#include "EngineError.h"
#include "FrontPageAddin.h"
#include "GlyphPictureFolder.h"
#include "HelpDisplay.h"
#include "ConversionDrivers.h"
#include "office/OfficeError.h"
#include "ToolItemCommand.h"
#include "helper/FrontOnSignal.h"
#include "helper/RunToolItem.h"
#include "helper/ServeOffice.h"
#include "office/page/HtmlPage.h"
#include "RemovedOnSignal.h"

#include <QApplication>
#include <QStringList>

#include <cstdio>
#include <filesystem>
#include <memory>

namespace {

int usage()
{
    std::fputs("usage: glyphoffice page to-image FILE\n"
               "       glyphoffice page to-formula FILE\n"
               "       glyphoffice office SOCKET FRAME ITEM\n"
               "       glyphoffice serve SOCKET\n"
               "       glyphoffice help FILE\n",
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

// The standard environment, without the dialog where none can be shown.
ConversionEnvironment environmentFor(bool withDialog)
{
    ConversionEnvironment environment = ConversionEnvironment::standard();
    if (!withDialog)
        environment.chooser = []() -> CandidateChooser & {
            static NoDialog noDialog;
            return noDialog;
        };
    return environment;
}

// 0 when the calls ran, else 1 with the failure told.
template <class Calls>
int reportingFailures(Calls calls)
{
    try {
        calls();
    } catch (const office::OfficeError &error) {
        report(error.message());
        return 1;
    } catch (const dao::EngineError &error) {
        report(QStringLiteral("%1 (%2)").arg(error.Description()).arg(error.Number()));
        return 1;
    }
    return 0;
}

int runForOffice(const glyphoffice::ToolItemCommand &command, bool withDialog)
{
    return reportingFailures([&] { glyphoffice::runToolItem(command, environmentFor(withDialog)); });
}

// Each run in an environment of its own.
int serveOffice(const glyphoffice::ServeCommand &command, bool withDialog)
{
    return reportingFailures([&] {
        glyphoffice::serveOffice(
            command, [withDialog](glyphoffice::ToolItemRunner &runner) { runner.prepare(environmentFor(withDialog)); },
            [withDialog](glyphoffice::ToolItemRunner &runner, const glyphoffice::ToolItemCommand &item) {
                reportingFailures([&] { runner.run(item, environmentFor(withDialog)); });
            });
    });
}

// Runs until the help window, where one is needed, is closed. The desktop's
// opener is waited for, so that one that finds no program for the file
// leaves the help to the window.
int showHelp(const glyphoffice::HelpCommand &command, bool withDisplay)
{
    if (!withDisplay)
        return HelpDisplay::openWithDesktopOpener(command.file) ? 0 : 1;
    HelpDisplay help;
    help.setDesktopViewer(HelpDisplay::openWithDesktopOpener);
    if (!help.show(command.file))
        return 0;
    return QApplication::exec();
}

} // namespace

int main(int argc, char *argv[])
{
    lockedfile::removeFilesOnSignal();
    const bool withDialog = hasDisplay();
    const std::unique_ptr<QCoreApplication> app =
        withDialog ? std::make_unique<QApplication>(argc, argv) : std::make_unique<QCoreApplication>(argc, argv);
    const QStringList arguments = QCoreApplication::arguments().mid(1);
    if (const auto command = glyphoffice::ToolItemCommand::parse(arguments)) {
        bringToFrontOnSignal();
        return runForOffice(*command, withDialog);
    }
    if (const auto command = glyphoffice::ServeCommand::parse(arguments)) {
        bringToFrontOnSignal();
        return serveOffice(*command, withDialog);
    }
    if (const auto command = glyphoffice::HelpCommand::parse(arguments))
        return showHelp(*command, withDialog);
    if (arguments.size() != 3 || arguments[0] != u"page"
        || (arguments[1] != u"to-image" && arguments[1] != u"to-formula"))
        return usage();
    // Qt takes its own options out of argv: the page's name is its last word.
    const std::filesystem::path file(argv[argc - 1]);

    std::shared_ptr<office::page::HtmlPage> page;
    try {
        page = office::page::HtmlPage::open(file);
        page->prepareSave();
    } catch (const office::OfficeError &error) {
        report(error.message());
        return 1;
    }
    if (page->isReadAsBig5ByGuess())
        report(QStringLiteral("the page %1 declares no charset and is not UTF-8: it is read as Big5, "
                              "and a changed page is saved with a declaration saying so")
                   .arg(page->FullName()));

    // The pictures drawn for the page go again with a run that ends before
    // its page is saved.
    glyphPictureFolder::removeRunPicturesOnSignal();
    int status = 0;
    FrontPageAddin addin(environmentFor(withDialog), glyphoffice::driverOf(office::HostKind::FrontPage).candidateStep);
    try {
        if (arguments[1] == u"to-image")
            addin.ConvertExpToImg(*page);
        else
            FrontPageAddin::ConvertImgToExp(*page);
    } catch (const office::OfficeError &error) {
        report(error.message());
        status = 1;
    } catch (const dao::EngineError &error) {
        report(QStringLiteral("%1 (%2)").arg(error.Description()).arg(error.Number()));
        status = 1;
    }
    for (const QString &formula : std::as_const(addin.passedOver))
        report(QStringLiteral("%1 in the page %2 is passed over: the page's bytes of its text are not known")
                   .arg(formula, page->FullName()));

    // What was converted stays, also when the command ended early.
    if (!page->Saved()) {
        glyphPictureFolder::keepRunPictures();
        try {
            page->Save();
        } catch (const office::OfficeError &error) {
            report(error.message());
            glyphPictureFolder::removeRunPictures();
            return 1;
        }
    }
    return status;
}
