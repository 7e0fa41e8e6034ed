#include "WordAddin.h"

#include "AppPaths.h"
#include "ConvertedCopy.h"
#include "DialogCandidateChooser.h"
#include "EngineError.h"
#include "FontCvtBitmap.h"
#include "GlyphPictureFolder.h"
#include "GlyphPictureWriter.h"
#include "MissingCharacterLog.h"
#include "WindowsDirectory.h"
#include "office/Application.h"
#include "office/OfficeError.h"
#include "office/TextDocument.h"

using namespace Qt::StringLiterals;

namespace {

const QString protectedFormulaText = u"請回到原始文件或解除文件保護後，再轉換構字式"_s;
const QString protectedPictureText = u"請回到原始文件或解除文件保護後，再轉換圖片"_s;
const QString noDatabaseText = u"找不到主程式的字形資料庫 glyphkeep.mdb，無法轉換構字式"_s;
const QString noCopyText = u"無法建立轉換用的文件複本：%1"_s;
const QString convertingStatus = u"構字式轉換中..."_s;
const QString convertedStatus = u"構字式轉換完畢"_s;
const QString leftStatus = u"構字式轉換完畢，%1 個構字式無法轉換"_s;
const QString picturesStatus = u"圖片轉換中..."_s;
const QString picturesDoneStatus = u"圖片轉換完畢"_s;
const QString imgToExpTitle = u"圖片轉成構字式"_s;

// The copy is written in the host's Open XML format, which keeps what the copy
// must carry (comments-only protection, the pictures' alternative text); its
// name's extension follows the format.
const QString copyExtension = u".docx"_s;

// A step of a run that fails is skipped and the run goes on.
template <class Step> void skipOnFailure(Step step)
{
    try {
        step();
    } catch (const office::OfficeError &) {
    } catch (const dao::EngineError &) {
    }
}

} // namespace

// The objects of one conversion run.
struct WordAddin::Run {
    office::Application &application;
    office::TextDocument &SourceDocument;
    office::TextDocument &CopyDocument;
    WordRangeConverter converter;
};

WordEnvironment WordEnvironment::standard()
{
    return {
        []() -> std::optional<std::filesystem::path> {
            if (const auto folder = registry::mainProgramFolder())
                return std::filesystem::path(folder->toStdU16String());
            return std::nullopt;
        },
        [] { return windowsdir::GetWindowsDirectory(); },
        []() -> CandidateChooser & {
            static DialogCandidateChooser chooser;
            return chooser;
        },
        []() -> FontCvtBitmap & {
            static FontCvtBitmap renderer;
            return renderer;
        },
    };
}

WordAddin::WordAddin(WordEnvironment environment)
    : environment(std::move(environment))
{
}

QString WordAddin::title() const
{
    return WordConvertMode == WordConversion::Characters ? u"構字式轉成字形"_s : u"構字式轉成圖片"_s;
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
    if (!refusedAsProtected(application, protectedFormulaText, title()))
        ConvertDocument(application, *application.Active<office::TextDocument>());
}

void WordAddin::ConvertExpToImg(office::Application &application)
{
    WordConvertMode = WordConversion::Pictures;
    if (!refusedAsProtected(application, protectedFormulaText, title()))
        ConvertDocument(application, *application.Active<office::TextDocument>());
}

void WordAddin::ConvertDocument(office::Application &application, office::TextDocument &SourceDocument)
{
    application.SetStatusBar(convertingStatus);
    application.SetWaitCursor(true);
    application.SetScreenUpdating(false);
    const auto finish = [&](const QString &status) {
        application.SetScreenUpdating(true);
        application.SetStatusBar(status);
        application.SetWaitCursor(false);
    };

    const std::optional<std::filesystem::path> windowsDir = environment.windowsDir();
    MissingCharacterLog log(windowsDir.value_or(std::filesystem::path()));
    std::unique_ptr<ConversionRoad> road;
    try {
        if (const auto folder = environment.programFolder())
            road = std::make_unique<ConversionRoad>(*folder, log, environment.chooser());
    } catch (const dao::EngineError &) {
    }
    if (!road) {
        finish(QString());
        application.MessageBox(noDatabaseText, title());
        return;
    }

    office::Window &sourceWindow = SourceDocument.ActiveWindow();
    const int viewType = sourceWindow.ViewType();
    if (viewType != office::NormalView)
        skipOnFailure([&] { sourceWindow.SetViewType(office::NormalView); });
    if (!SourceDocument.Saved())
        skipOnFailure([&] { SourceDocument.Save(); });
    if (SourceDocument.Path().isEmpty()) {
        if (viewType != office::NormalView)
            skipOnFailure([&] { sourceWindow.SetViewType(viewType); });
        return finish(convertedStatus);
    }

    const auto copy = makeCopy(application, SourceDocument);
    if (!copy) {
        finish(QString());
        application.MessageBox(noCopyText.arg(ConvertedCopy(SourceDocument.Path(), SourceDocument.Name(),
                                                            WordConvertMode == WordConversion::Characters ? u'☆' : u'★',
                                                            copyExtension)),
                               title());
        return;
    }

    log.startRun();
    const auto pictureFolder = windowsDir ? glyphPictureFolder::GlyphTempFolder(*windowsDir) : std::nullopt;
    GlyphPictureWriter pictures(pictureFolder, environment.renderer());
    Run run{application, SourceDocument, *copy, WordRangeConverter(application, *copy, WordConvertMode, *road, pictures)};
    skipOnFailure([&] {
        const auto selected = sourceWindow.selection().Range();
        if (selected && selected->story().Type() == office::StoryType::MainText)
            copy->Content()->Range(selected->Start(), selected->End())->Select();
    });
    convertStories(run);
    road.reset();

    skipOnFailure([&] { copy->ActiveWindow().SetSplitSpecial(sourceWindow.SplitSpecial()); });
    if (viewType != office::NormalView) {
        skipOnFailure([&] { copy->ActiveWindow().SetViewType(viewType); });
        skipOnFailure([&] { sourceWindow.SetViewType(viewType); });
    }
    skipOnFailure([&] { copy->Protect(office::AllowOnlyComments); });
    skipOnFailure([&] {
        if (!SourceDocument.Saved())
            SourceDocument.Save();
    });
    skipOnFailure([&] { copy->Save(); });
    const int left = run.converter.leftCount();
    finish(left > 0 ? leftStatus.arg(left) : convertedStatus);
    if (log.changed() && windowsDir)
        log.SaveMissingLog();
}

std::shared_ptr<office::TextDocument> WordAddin::makeCopy(office::Application &application,
                                                          office::TextDocument &SourceDocument)
{
    const QChar mark = WordConvertMode == WordConversion::Characters ? u'☆' : u'★';
    const QString copyName = ConvertedCopy(SourceDocument.Path(), SourceDocument.Name(), mark, copyExtension);
    if (copyName == SourceDocument.FullName())
        return nullptr;
    try {
        // A copy left open by an earlier run gives way to the new one.
        for (const auto &open : application.Documents())
            if (open.get() != &SourceDocument && open->FullName() == copyName)
                open->Close();
        SourceDocument.SaveCopyAs(copyName, office::WordOpenXmlFormat);
        auto copy = std::dynamic_pointer_cast<office::TextDocument>(application.Open(copyName));
        if (!copy || copy.get() == &SourceDocument)
            return nullptr;
        return copy;
    } catch (const office::OfficeError &) {
        return nullptr;
    }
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
    if (copy && source)
        skipOnFailure([&] { run.converter.ConvertRange(*copy, *source); });
}

// Every shape with text, groups taken apart to any depth: first the
// collection's own shapes, then the members of each group, the last group
// found first.
void WordAddin::walkShapes(Run &run, const std::vector<std::shared_ptr<office::Shape>> &copy,
                           const std::vector<std::shared_ptr<office::Shape>> &source)
{
    using Pair = std::pair<std::shared_ptr<office::Shape>, std::shared_ptr<office::Shape>>;
    std::vector<Pair> groups;
    std::vector<Pair> textShapes;
    const auto sort = [&](const std::vector<std::shared_ptr<office::Shape>> &copyShapes,
                          const std::vector<std::shared_ptr<office::Shape>> &sourceShapes) {
        for (size_t i = 0; i < copyShapes.size() && i < sourceShapes.size(); ++i)
            (copyShapes[i]->Type() == office::GroupShapeType ? groups : textShapes)
                .emplace_back(copyShapes[i], sourceShapes[i]);
    };
    sort(copy, source);
    while (!groups.empty()) {
        const Pair group = groups.back();
        groups.pop_back();
        sort(group.first->GroupItems(), group.second->GroupItems());
    }
    for (const auto &[copyShape, sourceShape] : textShapes)
        skipOnFailure([&] {
            if (copyShape->HasText())
                convertPair(run, copyShape->TextFrame(), sourceShape->TextFrame());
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
        const auto place = picture->Range();
        const int at = place->Start();
        const office::CharFormat format = place->Format();
        office::Story &story = place->story();
        picture->Delete();
        const QString formula = alternativeText.mid(2);
        if (formula.isEmpty())
            continue;
        const auto inserted = story.Range(at, at);
        inserted->SetText(formula);
        inserted->SetFormat(format);
    }

    if (kept)
        kept->Select();
    application.SetScreenUpdating(true);
    application.SetStatusBar(picturesDoneStatus);
    application.SetWaitCursor(false);
}
