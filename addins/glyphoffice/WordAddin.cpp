/*
 * Runs the Word commands. The two formula commands save the source and open a converted copy of
 * it. Each text part of the copy and of the source is then walked together through a
 * WordRangeConverter, after which the views are restored and the copy is protected and saved. The
 * picture command turns marked inline pictures back into their formulas in place. A failing host
 * step is skipped so the run goes on, while a RunStopped thrown inside convertCopy is caught in
 * ConvertDocument, which stops the run with the copy.
 */
#include "WordAddin.h"

#include "ConversionRun.h"
#include "ConvertedCopy.h"
#include "RunStopped.h"
#include "FontCvtBitmap.h"
#include "GlyphPictureFolder.h"
#include "GlyphPictureWriter.h"
#include "PictureFormat.h"
#include "PictureMarker.h"
#include "SkipOnFailure.h"
#include "office/Application.h"
#include "office/DocumentWalk.h"
#include "office/OfficeError.h"
#include "office/TextDocument.h"

using namespace Qt::StringLiterals;

namespace {

const QString protectedPictureText = u"請回到原始文件或解除文件保護後，再轉換圖片"_s;
const QString picturesStatus = u"圖片轉換中..."_s;
const QString picturesDoneStatus = u"圖片轉換完畢"_s;
const QString imgToExpTitle = u"圖片轉成構字式"_s;
const QString noPictureFont = u"找不到字型「%1」，無法畫出字形圖片，這些構字式仍是文字"_s;

// The copy is written in the host's Open XML format, which keeps what the copy
// must carry (comments-only protection, the pictures' alternative text); its
// name's extension follows the format.
const QString copyExtension = u".docx"_s;

// Each text part of the copy is converted with its like in the source.
class StoryPairs : public SkippingSteps<office::PartVisitor> {
public:
    StoryPairs(const ConversionRun &conversion, WordRangeConverter &converter)
        : m_conversion(conversion)
        , m_converter(converter)
    {
    }

    // Each step's parts come in the order convertStories lists the documents, so parts[0] is the
    // copy's part and parts[1] the source's. goOn is asked before every part, even one that is
    // passed over because either side is missing. A failing conversion of one part is skipped so
    // that later parts still run.
    bool part(const office::PartsInStep &parts) override
    {
        m_conversion.goOn();
        if (parts[0] && parts[1])
            skipOnFailure([&] { m_converter.ConvertRange(*parts[0], *parts[1]); });
        return true;
    }

private:
    const ConversionRun &m_conversion;
    WordRangeConverter &m_converter;
};

} // namespace

// The objects of one conversion run.
struct WordAddin::Run {
    office::Application &application;
    ConversionRun &conversion;
    office::TextDocument &SourceDocument;
    office::TextDocument &CopyDocument;
    // The converter lives as long as the run, so its left formulas can still be read after every
    // part is done.
    WordRangeConverter converter;
};

WordAddin::WordAddin(WordEnvironment environment, CandidateStep step)
    : environment(std::move(environment))
    , step(step)
{
}

QString WordAddin::title() const
{
    return WordConvertMode == WordConversion::Characters ? conversionTexts::formulasTitle : u"構字式轉成圖片"_s;
}

bool WordAddin::refusedAsProtected(office::Application &application, const QString &text, const QString &title)
{
    const auto document = application.Active<office::TextDocument>();
    // Having no active text document counts as refused, with no message; any protection type other
    // than NoProtection shows the message.
    if (!document)
        return true;
    if (document->ProtectionType() == office::NoProtection)
        return false;
    application.MessageBox(text, title);
    return true;
}

void WordAddin::ConvertExpToGlyph(office::Application &application)
{
    // The mode is set first because title(), and the converter that convertCopy builds later, both
    // read it.
    WordConvertMode = WordConversion::Characters;
    if (!refusedAsProtected(application, conversionTexts::protectedFormulas, title()))
        ConvertDocument(application, *application.Active<office::TextDocument>());
}

void WordAddin::ConvertExpToImg(office::Application &application)
{
    WordConvertMode = WordConversion::Pictures;
    if (!refusedAsProtected(application, conversionTexts::protectedFormulas, title()))
        ConvertDocument(application, *application.Active<office::TextDocument>());
}

void WordAddin::ConvertDocument(office::Application &application, office::TextDocument &SourceDocument)
{
    ConversionRun conversion(application, environment, ConversionRun::Screen::Frozen);
    // The run does not start without a resolver.
    if (!conversion.openResolver(title()))
        return;
    conversion.watch(SourceDocument);

    office::Window &sourceWindow = SourceDocument.ActiveWindow();
    const int viewType = sourceWindow.ViewType();
    // The source is put in normal view for the run; its old view is set back at the end of
    // convertCopy, and also on the early return below.
    if (viewType != office::NormalView)
        skipOnFailure([&] { sourceWindow.SetViewType(office::NormalView); });
    if (!SourceDocument.Saved())
        skipOnFailure([&] { SourceDocument.Save(); });
    // A document that still has no path after the save attempt gets no copy: its view is set back
    // and the run ends with the converted message.
    if (SourceDocument.Path().isEmpty()) {
        if (viewType != office::NormalView)
            skipOnFailure([&] { sourceWindow.SetViewType(viewType); });
        return conversion.end(conversionTexts::converted);
    }

    // The mark in the copy's name tells a character copy (☆) from a picture copy (★).
    const ConvertedCopyFile made =
        OpenConvertedCopy(application, SourceDocument, WordConvertMode == WordConversion::Characters ? u'☆' : u'★',
                          copyExtension, office::WordOpenXmlFormat);
    const QString &copyName = made.name;
    const auto copy = std::dynamic_pointer_cast<office::TextDocument>(made.document);
    // A copy that opened as anything other than a text document fails the run with the reason
    // given by NoCopyMessage.
    if (!copy)
        return conversion.fail(NoCopyMessage(made), title());
    conversion.watch(*copy);
    try {
        convertCopy(conversion, SourceDocument, *copy, viewType);
    } catch (const RunStopped &) {
        conversion.stop(copy.get(), copyName, title());
    }
}

void WordAddin::convertCopy(ConversionRun &conversion, office::TextDocument &SourceDocument,
                            office::TextDocument &copy, int viewType)
{
    office::Application &application = conversion.host();
    office::Window &sourceWindow = SourceDocument.ActiveWindow();

    const auto &windowsDir = conversion.windowsDir();
    // The picture folder is known only when the run has a Windows folder; otherwise the writer
    // gets nullopt.
    const auto pictureFolder = windowsDir ? glyphPictureFolder::GlyphTempFolder(*windowsDir) : std::nullopt;
    GlyphPictureWriter pictures(pictureFolder, environment.renderer());
    Run run{application, conversion, SourceDocument, copy,
            WordRangeConverter(application, copy, WordConvertMode, conversion.resolver(), pictures, step)};
    // A main-text selection in the source is selected at the same positions in the copy, which
    // hold because the copy starts with the source's text; a selection in another story is not
    // carried over.
    skipOnFailure([&] {
        const auto selected = sourceWindow.selection().Range();
        if (selected && selected->story().Type() == office::StoryType::MainText)
            copy.Content()->Range(selected->Start(), selected->End())->Select();
    });
    convertStories(run);
    // The resolver is closed once every part is converted, before the window and save steps.
    conversion.closeResolver();

    conversion.goOn();
    skipOnFailure([&] { copy.ActiveWindow().SetSplitSpecial(sourceWindow.SplitSpecial()); });
    if (viewType != office::NormalView) {
        skipOnFailure([&] { copy.ActiveWindow().SetViewType(viewType); });
        skipOnFailure([&] { sourceWindow.SetViewType(viewType); });
    }
    // Protection comes after every write to the copy and before its save, so the saved file
    // carries the comments-only protection.
    skipOnFailure([&] { copy.Protect(office::AllowOnlyComments); });
    // The source is saved again only if the write-backs of the conversion changed it.
    skipOnFailure([&] {
        if (!SourceDocument.Saved())
            SourceDocument.Save();
    });
    skipOnFailure([&] { copy.Save(); });
    conversion.finish(run.converter.leftFormulas());
    if (!pictures.missingFont().isEmpty())
        application.MessageBox(noPictureFont.arg(pictures.missingFont()), title());
}

void WordAddin::convertStories(Run &run)
{
    StoryPairs pairs(run.conversion, run.converter);
    // The copy is listed first, which makes it parts[0] in each step of StoryPairs.
    office::walkWordParts({&run.CopyDocument, &run.SourceDocument}, pairs);
    // The comments' edits reach each document as a whole.
    for (office::TextDocument *document : {&run.CopyDocument, &run.SourceDocument})
        skipOnFailure([&] { document->WriteComments(); });
}

void WordAddin::ConvertImgToExp(office::Application &application)
{
    if (refusedAsProtected(application, protectedPictureText, imgToExpTitle))
        return;
    const auto document = application.Active<office::TextDocument>();
    application.SetStatusBar(picturesStatus);
    application.SetWaitCursor(true);
    application.SetScreenUpdating(false);
    // The selection is taken before the edits and selected again once they are done.
    const auto kept = document->ActiveWindow().selection().Range();

    for (const auto &picture : document->InlineShapes()) {
        const auto marked = pictureMarker::formulaOf(picture->AlternativeText());
        // Only inline pictures whose alternative text carries the marker are touched.
        if (!marked)
            continue;
        const QString formula = *marked;
        // An empty formula marks a follower picture of a value with several characters; deleting
        // it leaves the first picture's formula to stand for the whole value.
        if (formula.isEmpty()) {
            picture->Delete();
            continue;
        }
        // Written over its one position, the formula takes the picture's place,
        // in the format the picture's name keeps (that of the formula it was
        // drawn for), else in the format of its place.
        const auto place = picture->Range();
        const office::CharFormat format = pictureFormat::formatOf(picture->Name()).value_or(place->Format());
        place->SetText(formula);
        place->SetFormat(format);
    }

    if (kept)
        kept->Select();
    // Screen updating, the status and the cursor are set back in the reverse of the order used at
    // the start.
    application.SetScreenUpdating(true);
    application.SetStatusBar(picturesDoneStatus);
    application.SetWaitCursor(false);
}
