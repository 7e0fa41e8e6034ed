/*
 * Runs a FrontPage conversion on a page file from the command line: the page is opened and
 * prepared for saving, converted in one direction, then saved when changed, with every problem
 * written to stderr. Conversion errors do not stop the save, so what was converted before the
 * error is kept.
 */
#include "PageCommand.h"

#include "ConversionDrivers.h"
#include "EngineError.h"
#include "FrontPageAddin.h"
#include "GlyphPictureFolder.h"
#include "office/OfficeError.h"
#include "office/page/HtmlPage.h"

#include <cstdio>
#include <memory>

namespace pageCommand {

namespace {

void report(const QString &text)
{
    std::fputs(qPrintable(text + u'\n'), stderr);
}

} // namespace

bool isPageCommand(const QStringList &arguments)
{
    // Exactly three arguments: "page", the verb, and the file.
    return arguments.size() == 3 && arguments[0] == u"page"
        && (arguments[1] == u"to-image" || arguments[1] == u"to-formula");
}

int run(const QStringList &arguments, const std::filesystem::path &file, const ConversionEnvironment &environment)
{
    std::shared_ptr<office::page::HtmlPage> page;
    try {
        page = office::page::HtmlPage::open(file);
        page->prepareSave();
    } catch (const office::OfficeError &error) {
        report(error.message());
        // A page that cannot be opened or prepared ends the command before any picture is made.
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
    FrontPageAddin addin(environment, glyphoffice::driverOf(office::HostKind::FrontPage).candidateStep);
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
    // Formulas the add-in passed over are each reported, without changing the status.
    for (const QString &formula : std::as_const(addin.passedOver))
        report(QStringLiteral("%1 in the page %2 is passed over: the page's bytes of its text are not known")
                   .arg(formula, page->FullName()));

    // What was converted stays, also when the command ended early.
    if (!page->Saved()) {
        // Pictures are kept before saving and removed again if the save fails, so they follow the
        // page's fate.
        glyphPictureFolder::keepRunPictures();
        try {
            page->Save();
        } catch (const office::OfficeError &error) {
            report(error.message());
            glyphPictureFolder::removeRunPictures();
            return 1;
        }
    }
    // Status 1 after a conversion error even though the page was saved.
    return status;
}

} // namespace pageCommand
