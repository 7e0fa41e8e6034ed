#include "WordAddin.h"

#include "ConversionRun.h"
#include "ConvertedCopy.h"
#include "RunStopped.h"
#include "FontCvtBitmap.h"
#include "GlyphPictureFolder.h"
#include "GlyphPictureWriter.h"
#include "PictureFormat.h"
#include "ShapePairs.h"
#include "SkipOnFailure.h"
#include "office/Application.h"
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

} // namespace

// The objects of one conversion run.
struct WordAddin::Run {
    office::Application &application;
    ConversionRun &conversion;
    office::TextDocument &SourceDocument;
    office::TextDocument &CopyDocument;
    WordRangeConverter converter;
};

WordAddin::WordAddin(WordEnvironment environment)
    : environment(std::move(environment))
{
}

QString WordAddin::title() const
{
    return WordConvertMode == WordConversion::Characters ? conversionTexts::formulasTitle : u"構字式轉成圖片"_s;
}

bool WordAddin::refusedAsProtected(office::Application &application, const QString &text, const QString &title)
{
    const auto document = application.Active<office::TextDocument>();
    if (!document)
        return true;
    if (document->ProtectionType() == office::NoProtection)
        return false;
    application.MessageBox(text, title);
    return true;
}

void WordAddin::ConvertExpToGlyph(office::Application &application)
{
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
    if (!conversion.openRoad(title()))
        return;
    conversion.watch(SourceDocument);

    office::Window &sourceWindow = SourceDocument.ActiveWindow();
    const int viewType = sourceWindow.ViewType();
    if (viewType != office::NormalView)
        skipOnFailure([&] { sourceWindow.SetViewType(office::NormalView); });
    if (!SourceDocument.Saved())
        skipOnFailure([&] { SourceDocument.Save(); });
    if (SourceDocument.Path().isEmpty()) {
        if (viewType != office::NormalView)
            skipOnFailure([&] { sourceWindow.SetViewType(viewType); });
        return conversion.end(conversionTexts::converted);
    }

    const QString copyName = ConvertedCopy(SourceDocument.Path(), SourceDocument.Name(),
                                           WordConvertMode == WordConversion::Characters ? u'☆' : u'★', copyExtension);
    const auto copy = std::dynamic_pointer_cast<office::TextDocument>(
        OpenConvertedCopy(application, SourceDocument, copyName, office::WordOpenXmlFormat));
    if (!copy)
        return conversion.fail(conversionTexts::noCopy.arg(copyName), title());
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
    const auto pictureFolder = windowsDir ? glyphPictureFolder::GlyphTempFolder(*windowsDir) : std::nullopt;
    GlyphPictureWriter pictures(pictureFolder, environment.renderer());
    Run run{application, conversion, SourceDocument, copy,
            WordRangeConverter(application, copy, WordConvertMode, conversion.road(), pictures)};
    skipOnFailure([&] {
        const auto selected = sourceWindow.selection().Range();
        if (selected && selected->story().Type() == office::StoryType::MainText)
            copy.Content()->Range(selected->Start(), selected->End())->Select();
    });
    convertStories(run);
    conversion.closeRoad();

    conversion.goOn();
    skipOnFailure([&] { copy.ActiveWindow().SetSplitSpecial(sourceWindow.SplitSpecial()); });
    if (viewType != office::NormalView) {
        skipOnFailure([&] { copy.ActiveWindow().SetViewType(viewType); });
        skipOnFailure([&] { sourceWindow.SetViewType(viewType); });
    }
    skipOnFailure([&] { copy.Protect(office::AllowOnlyComments); });
    skipOnFailure([&] {
        if (!SourceDocument.Saved())
            SourceDocument.Save();
    });
    skipOnFailure([&] { copy.Save(); });
    conversion.finish(run.converter.leftCount());
    if (!pictures.missingFont().isEmpty())
        application.MessageBox(noPictureFont.arg(pictures.missingFont()), title());
}

void WordAddin::convertStories(Run &run)
{
    office::TextDocument &copy = run.CopyDocument;
    office::TextDocument &source = run.SourceDocument;
    convertPair(run, copy.Content(), source.Content());

    using Stories = std::vector<std::shared_ptr<office::Story>>;
    for (Stories (office::TextDocument::*notes)() : {&office::TextDocument::Footnotes, &office::TextDocument::Endnotes,
                                                     &office::TextDocument::Comments}) {
        Stories copyNotes;
        Stories sourceNotes;
        skipOnFailure([&] {
            copyNotes = (copy.*notes)();
            sourceNotes = (source.*notes)();
        });
        for (size_t i = 0; i < copyNotes.size() && i < sourceNotes.size(); ++i)
            convertPair(run, copyNotes[i], sourceNotes[i]);
    }

    skipOnFailure([&] { walkShapes(run, copy.Shapes(), source.Shapes()); });

    std::vector<std::shared_ptr<office::Section>> copySections;
    std::vector<std::shared_ptr<office::Section>> sourceSections;
    skipOnFailure([&] {
        copySections = copy.Sections();
        sourceSections = source.Sections();
    });
    for (size_t s = 0; s < copySections.size() && s < sourceSections.size(); ++s) {
        office::Section &copySection = *copySections[s];
        office::Section &sourceSection = *sourceSections[s];
        std::vector<office::HeaderFooterIndex> parts{office::HeaderFooterIndex::Primary};
        skipOnFailure([&] {
            if (copySection.DifferentFirstPageHeaderFooter())
                parts.push_back(office::HeaderFooterIndex::FirstPage);
            if (copySection.OddAndEvenPagesHeaderFooter())
                parts.push_back(office::HeaderFooterIndex::EvenPages);
        });
        for (const office::HeaderFooterIndex part : parts) {
            skipOnFailure([&] { convertPair(run, copySection.Header(part)->Range(), sourceSection.Header(part)->Range()); });
            skipOnFailure([&] { convertPair(run, copySection.Footer(part)->Range(), sourceSection.Footer(part)->Range()); });
        }
    }
    if (!copySections.empty() && !sourceSections.empty())
        skipOnFailure([&] {
            walkShapes(run, copySections[0]->Header(office::HeaderFooterIndex::Primary)->Shapes(),
                       sourceSections[0]->Header(office::HeaderFooterIndex::Primary)->Shapes());
        });
}

void WordAddin::convertPair(Run &run, const std::shared_ptr<office::Story> &copy,
                            const std::shared_ptr<office::Story> &source)
{
    run.conversion.goOn();
    if (copy && source)
        skipOnFailure([&] { run.converter.ConvertRange(*copy, *source); });
}

// Every shape with text, groups taken apart to any depth.
void WordAddin::walkShapes(Run &run, const Shapes &copy, const Shapes &source)
{
    for (const ShapePair &shapes : ungroupedShapePairs(copy, source))
        skipOnFailure([&] {
            if (shapes.first->HasText())
                convertPair(run, shapes.first->TextFrame(), shapes.second->TextFrame());
        });
}

void WordAddin::ConvertImgToExp(office::Application &application)
{
    if (refusedAsProtected(application, protectedPictureText, imgToExpTitle))
        return;
    const auto document = application.Active<office::TextDocument>();
    application.SetStatusBar(picturesStatus);
    application.SetWaitCursor(true);
    application.SetScreenUpdating(false);
    const auto kept = document->ActiveWindow().selection().Range();

    for (const auto &picture : document->InlineShapes()) {
        const QString alternativeText = picture->AlternativeText();
        if (!alternativeText.startsWith(u"●＝"_s) && !alternativeText.startsWith(u"●="_s))
            continue;
        const QString formula = alternativeText.mid(2);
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
    application.SetScreenUpdating(true);
    application.SetStatusBar(picturesDoneStatus);
    application.SetWaitCursor(false);
}
