/*
 * Drives the Word add-in's three commands (formulas to characters, formulas to pictures, pictures
 * back to formulas) against an in-memory office application, then checks the documents, saved
 * files, status bar and message boxes they leave behind. The WordCommands fixture wires a
 * WordAddin to a ConversionFolders tree, a ScriptedChooser that answers queued candidate choices,
 * and a renderer. open() gives each built document a real path in a temporary folder, so copy
 * names can be derived from it. A run saves a protected copy beside the source, converts every
 * story in that copy, and writes some resolutions back into the source. The tests trace that
 * split, plus name clashes between copies, runs stopped by closing documents, and picture bitmaps
 * read back from the temporary folder.
 */
#include "ConversionFixture.h"
#include "FontCvtBitmap.h"
#include "MissingLogFile.h"
#include "glyphoffice/ConvertedCopy.h"
#include "glyphoffice/PictureFormat.h"
#include "glyphoffice/WordAddin.h"
#include "glyphoffice/ConversionDrivers.h"
#include "office/HostTable.h"
#include "office/OfficeError.h"
#include "office/TextDocument.h"
#include "office/memory/MemoryApplication.h"
#include "office/memory/TextDocumentBuilder.h"

#include <QFile>
#include <QFileInfo>
#include <QtEndian>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace office;
using namespace office::memory;
using namespace sym;

namespace {

const QString tree = u"木"_s + J1 + u"木"_s;     // 林, written back
const QString extension = u"口"_s + J2 + u"木"_s; // U+E000 in font 1
const QString sequence = u"口"_s + J3 + u"口"_s + J3 + u"日"_s; // asks: U+E001 or 唱
const QString missing = u"月"_s + J1 + u"日"_s;
const QString nullCode = u"月"_s + J1 + u"月"_s;

// Only the font name is set; every other field keeps its default, so two such formats compare
// equal when their names match.
CharFormat font(const QString &name)
{
    CharFormat format;
    format.fontName = name;
    return format;
}

class WordCommands : public testing::Test {
protected:
    // Each lambda reads the fixture member when the add-in calls it, not when the add-in is built.
    // A test that changes programFolder afterwards, as WithoutTheDatabaseIsNoCopyIsMade does,
    // therefore changes what the next command sees.
    WordEnvironment environment()
    {
        return {[this] { return programFolder; }, [this] { return std::optional(folders.windowsDir()); },
                [this]() -> CandidateChooser & { return chooser; }, [this]() -> FontCvtBitmap & { return renderer; }};
    }

    // The full name places the document inside the temporary folder, and copy names come from that
    // path. For example, "report.doc" gives "report☆.docx" in the same folder.
    std::shared_ptr<MemoryTextDocument> open(TextDocumentBuilder builder, const QString &name = u"report.doc"_s)
    {
        return app.show(builder.fullName(documents.path() + u'/' + name).build());
    }
    std::shared_ptr<TextDocument> active() { return app.Active<TextDocument>(); }
    void convert() { word.ConvertExpToGlyph(app); }
    void convertToPictures() { word.ConvertExpToImg(app); }

    ConversionFolders folders;
    std::optional<std::filesystem::path> programFolder = folders.programFolder();
    QTemporaryDir documents;
    ScriptedChooser chooser;
    FontCvtBitmap renderer{96};
    MemoryApplication app{WordHostName};
    // Members are built in declaration order, so word comes last. By then chooser and renderer,
    // which its environment lambdas hand out, already exist.
    WordAddin word{environment(), glyphoffice::driverOf(office::HostKind::Word).candidateStep};
};

TEST_F(WordCommands, EveryStoryIsConvertedInTheCopyAndWrittenBackInTheSource)
{
    const auto box = [](const QString &text) { return MemoryShape::textBox(StoryBuilder(text).build()); };
    auto source = open(TextDocumentBuilder()
                           .text(u"main "_s + tree)
                           .footnote(StoryBuilder(u"foot "_s + tree))
                           .endnote(StoryBuilder(u"end "_s + tree))
                           .comment(StoryBuilder(u"comment "_s + tree))
                           .shape(box(u"box "_s + tree))
                           .shape(MemoryShape::group({box(u"outer "_s + tree),
                                                      MemoryShape::group({MemoryShape::group({box(u"deep "_s + tree)})})}))
                           .section(true, true)
                           .header(HeaderFooterIndex::Primary, StoryBuilder(u"h1 "_s + tree))
                           .footer(HeaderFooterIndex::Primary, StoryBuilder(u"f1 "_s + tree))
                           .header(HeaderFooterIndex::FirstPage, StoryBuilder(u"h2 "_s + tree))
                           .footer(HeaderFooterIndex::FirstPage, StoryBuilder(u"f2 "_s + tree))
                           .header(HeaderFooterIndex::EvenPages, StoryBuilder(u"h3 "_s + tree))
                           .footer(HeaderFooterIndex::EvenPages, StoryBuilder(u"f3 "_s + tree))
                           .headerShape(box(u"hbox "_s + tree)));
    // A single call converts every story listed below: main text, notes, comments, shapes nested
    // inside groups, all three header and footer kinds, and a shape inside a header.
    convert();

    const auto copy = active();
    // After the run the copy is the active document, not the source.
    ASSERT_NE(copy, source);
    EXPECT_EQ(copy->FullName(), documents.path() + u"/report☆.docx"_s);
    EXPECT_EQ(app.StatusBar(), u"構字式轉換完畢"_s);
    EXPECT_TRUE(app.ScreenUpdating());

    // Reads the stories in a fixed order that must match the expected list below. The order is
    // main text, footnote, endnote, comment, top-level box, the group's first box, the box two
    // groups deep, then header and footer for each index, and last the header's shape.
    const auto texts = [](TextDocument &document) {
        QStringList all{document.Content()->Text(), document.Footnotes()[0]->Text(), document.Endnotes()[0]->Text(),
                        document.Comments()[0]->Text(), document.Shapes()[0]->TextFrame()->Text(),
                        document.Shapes()[1]->GroupItems()[0]->TextFrame()->Text(),
                        document.Shapes()[1]->GroupItems()[1]->GroupItems()[0]->GroupItems()[0]->TextFrame()->Text()};
        const auto section = document.Sections()[0];
        for (const auto index : {HeaderFooterIndex::Primary, HeaderFooterIndex::FirstPage, HeaderFooterIndex::EvenPages})
            all << section->Header(index)->Range()->Text() << section->Footer(index)->Range()->Text();
        all << section->Header(HeaderFooterIndex::Primary)->Shapes()[0]->TextFrame()->Text();
        return all;
    };
    const QStringList expected{u"main 林"_s, u"foot 林"_s,  u"end 林"_s, u"comment 林"_s, u"box 林"_s,
                               u"outer 林"_s, u"deep 林"_s,  u"h1 林"_s,  u"f1 林"_s,      u"h2 林"_s,
                               u"f2 林"_s,    u"h3 林"_s,    u"f3 林"_s,  u"hbox 林"_s};
    EXPECT_EQ(texts(*copy), expected);
    // The copy and the source match here only because every story holds the same formula, which
    // resolves to the same character in both.
    EXPECT_EQ(texts(*source), expected) << "each source story gets its own resolution";

    // The copy is locked to comments only, while the source keeps no protection. A locked copy is
    // also what lets a later command recognise and refuse it (see ACopyOfAnEarlierRunIsRefused).
    EXPECT_EQ(copy->ProtectionType(), AllowOnlyComments);
    EXPECT_EQ(source->ProtectionType(), NoProtection);
    EXPECT_TRUE(copy->Saved());
    EXPECT_TRUE(source->Saved());
    EXPECT_EQ(source->SaveFormat(), WordBinaryFormat) << "the source keeps its format";
    // app.files() holds what was actually stored on save. The stored copy is OpenXML and
    // protected, while the source stays in the binary format.
    const auto saved = std::dynamic_pointer_cast<TextDocument>(app.files().content(copy->FullName()));
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->Content()->Text(), u"main 林"_s);
    EXPECT_EQ(saved->ProtectionType(), AllowOnlyComments);
    EXPECT_EQ(saved->SaveFormat(), WordOpenXmlFormat);
}

TEST_F(WordCommands, ASectionWithoutFirstOrEvenPagesConvertsTwoParts)
{
    // With both section flags false, only the Primary header is converted. The FirstPage header
    // and EvenPages footer keep their formula even though they hold one.
    auto source = open(TextDocumentBuilder()
                           .section(false, false)
                           .header(HeaderFooterIndex::Primary, StoryBuilder(tree))
                           .header(HeaderFooterIndex::FirstPage, StoryBuilder(tree))
                           .footer(HeaderFooterIndex::EvenPages, StoryBuilder(tree)));
    convert();
    const auto section = active()->Sections()[0];
    EXPECT_EQ(section->Header(HeaderFooterIndex::Primary)->Range()->Text(), u"林"_s);
    EXPECT_EQ(section->Header(HeaderFooterIndex::FirstPage)->Range()->Text(), tree);
    EXPECT_EQ(section->Footer(HeaderFooterIndex::EvenPages)->Range()->Text(), tree);
}

TEST_F(WordCommands, AnExtensionCodeTakesItsFontInTheCopyOnly)
{
    // The whole run is in one font, so the check at 2..3 shows that only the converted character
    // switches font.
    auto source = open(TextDocumentBuilder().text(StoryBuilder(u"a"_s + extension + u"b"_s, font(u"新細明體"_s))));
    convert();
    const auto copy = active();
    EXPECT_EQ(copy->Content()->Text(), u"a"_s + pua(0xE000) + u"b"_s);
    EXPECT_EQ(copy->Content()->Range(1, 2)->FontName(), u"細明體外字集一"_s);
    EXPECT_EQ(copy->Content()->Range(2, 3)->FontName(), u"新細明體"_s);
    // An extension code goes into the copy only; the source keeps the formula.
    EXPECT_EQ(source->Content()->Text(), u"a"_s + extension + u"b"_s);
}

TEST_F(WordCommands, AFormulaInASealFontBecomesItsSealForm)
{
    // In this font the formula maps to a code of its own, and the character keeps the run's font
    // instead of switching to an extension font.
    auto source = open(TextDocumentBuilder().text(StoryBuilder(u"火"_s + J2 + u"火"_s, font(u"北師大說文重文"_s))));
    convert();
    EXPECT_EQ(active()->Content()->Text(), pua(0xE100));
    EXPECT_EQ(active()->Content()->Range(0, 1)->FontName(), u"北師大說文重文"_s);
}

TEST_F(WordCommands, TheWriteBackReplacesTheFormulaAtItsOwnPlace)
{
    // The copy shrinks by two characters at each extension code, so the
    // second asked formula stands in the copy where the first stands in the source.
    const QString text = extension + extension + extension + u" "_s + sequence + u" "_s + sequence;
    auto source = open(TextDocumentBuilder().text(text));
    // Queued answers are used in the order the dialog is asked. The first ask is closed, so that
    // formula stays. The second picks candidate 1, so that formula becomes the character that the
    // comment on sequence names.
    chooser.answer({CandidateChoice::Kind::Closed, -1});
    chooser.answer({CandidateChoice::Kind::Candidate, 1});
    convert();
    // Only the two sequences ask; the three extension codes are resolved without the dialog.
    EXPECT_EQ(chooser.asked.size(), 2u);
    EXPECT_EQ(source->Content()->Text(), extension + extension + extension + u" "_s + sequence + u" 唱"_s);
    const QString code = pua(0xE000);
    EXPECT_EQ(active()->Content()->Text(), code + code + code + u" "_s + sequence + u" 唱"_s);
}

TEST_F(WordCommands, ManyFormulasInOneStoryEachGoToTheirOwnPlace)
{
    // Codes and numbered glyphs shrink the copy, write-backs the source: each
    // formula is found and written where it stands.
    const QString numbered = Open + u"6"_s + Close;
    // Each triple pairs a formula with what the copy and the source should end up holding for it,
    // as the first triple shows against AnExtensionCodeTakesItsFontInTheCopyOnly.
    const FormulaStory story = formulaStory(
        {{extension, pua(0xE000), extension}, {tree, u"林"_s, u"林"_s}, {missing, missing, missing}, {numbered, u"林"_s, numbered}},
        40, 6, u"\r"_s);
    auto source = open(TextDocumentBuilder().text(story.text));
    convert();
    EXPECT_EQ(active()->Content()->Text(), story.copy);
    EXPECT_EQ(source->Content()->Text(), story.source);
}

TEST_F(WordCommands, TheDialogShowsTheFormulaAndPutsTheSelectionBack)
{
    auto source = open(TextDocumentBuilder().text(u"ab "_s + sequence));
    QString shown;
    // onAsk runs while the dialog is up, so this records what is selected in the active copy at
    // that moment: the formula being asked about.
    chooser.onAsk = [&] { shown = active()->ActiveWindow().selection().Range()->Text(); };
    chooser.answer({CandidateChoice::Kind::Candidate, 0});
    convert();
    EXPECT_EQ(shown, sequence);
    const auto selection = active()->ActiveWindow().selection().Range();
    // Once the run ends, the selection is collapsed back to the start of the copy.
    EXPECT_EQ(selection->Start(), 0);
    EXPECT_EQ(selection->End(), 0);
    // Candidate 0 is written back in place of the asked sequence, leaving "ab " untouched.
    EXPECT_EQ(source->Content()->Text(), u"ab "_s + u"口"_s + J1 + u"口"_s + J1 + u"日"_s);
}

TEST_F(WordCommands, FormulasThatCannotBeConvertedAreLeftAndCounted)
{
    // Holds four formulas: one whose code fails, one that resolves, one numbered glyph that has no
    // entry, and one that has an entry. The tree at the end checks that later formulas still
    // convert.
    auto source = open(TextDocumentBuilder().text(nullCode + u" "_s + tree + u" "_s + Open + u"99"_s + Close
                                                  + u" "_s + Open + u"6"_s + Close + u" "_s + tree));
    convert();
    // In the copy, both the failed formula and the unknown number stay as typed, while the known
    // number becomes a character.
    EXPECT_EQ(active()->Content()->Text(), nullCode + u" 林 "_s + Open + u"99"_s + Close + u" 林 林"_s);
    // The numbered glyph's character takes its own font, unlike a resolved formula, which keeps
    // the run's font.
    EXPECT_EQ(active()->Content()->Range(11, 12)->FontName(), u"gkp98m"_s) << "the numbered glyph";
    // The source gets the tree resolution written back, but the numbered glyph stays as its
    // formula. The count of 2 covers the failed code and the unknown number.
    EXPECT_EQ(source->Content()->Text(),
              nullCode + u" 林 "_s + Open + u"99"_s + Close + u" "_s + Open + u"6"_s + Close + u" 林"_s);
    EXPECT_EQ(app.StatusBar(), u"構字式轉換完畢，2 個構字式無法轉換"_s);
}

// The last status of a run counts every formula it left, and says how many
// of them the missing-character log holds for the user to look up.
struct LeftCase {
    // Used as the instance name through the generator below.
    const char *name;
    QString text;
    // Each kind is queued with index -1, since none of these cases picks a candidate.
    std::vector<CandidateChoice::Kind> answers;
    QString status;
};

// The parameter is an index into leftCases(), so the test and its generated name both read the
// same list.
class LeftFormulasStatus : public WordCommands, public testing::WithParamInterface<int> {};

// The suffix is appended only when some left formulas were written to the log; %1 is that count.
const QString inLog = u"（其中 %1 個資料庫中沒有，已記入缺字記錄檔 usrglyf.txt）"_s;

std::vector<LeftCase> leftCases()
{
    using Kind = CandidateChoice::Kind;
    return {
        {"Missing", missing + u" "_s + tree + u" "_s + missing, {}, u"構字式轉換完畢，2 個構字式無法轉換"_s + inLog.arg(2)},
        {"NoneOfTheseNowAndEarlier", sequence + u" "_s + sequence, {Kind::NoneOfThese},
         u"構字式轉換完畢，2 個構字式無法轉換"_s + inLog.arg(2)},
        {"DialogClosed", sequence, {}, u"構字式轉換完畢，1 個構字式無法轉換"_s},
        {"FailureAndMissing", nullCode + u" "_s + missing, {}, u"構字式轉換完畢，2 個構字式無法轉換"_s + inLog.arg(1)},
        {"NoneLeft", tree, {}, u"構字式轉換完畢"_s},
    };
}

TEST_P(LeftFormulasStatus, SaysHowManyAreLeftAndWhichAreInTheLog)
{
    const LeftCase sample = leftCases()[size_t(GetParam())];
    open(TextDocumentBuilder().text(sample.text));
    for (const auto kind : sample.answers)
        chooser.answer({kind, -1});
    convert();
    EXPECT_EQ(app.StatusBar(), sample.status);
}

// Range(0, size) makes one instance per case, each named from its own case.
INSTANTIATE_TEST_SUITE_P(Runs, LeftFormulasStatus, testing::Range(0, int(leftCases().size())),
                         [](const auto &info) { return std::string(leftCases()[size_t(info.param)].name); });

TEST_F(WordCommands, MissingFormulasGoToTheLogOnce)
{
    // The same missing formula appears twice but is written to the log once.
    open(TextDocumentBuilder().text(missing + u" "_s + missing));
    convert();
    const auto entries = missinglog::readEntries(folders.logFile());
    ASSERT_TRUE(entries);
    EXPECT_EQ(*entries, QStringList{missing});
}

TEST_F(WordCommands, WithoutTheDatabaseNoCopyIsMade)
{
    // The folder exists but lacks the database, so the command stops before any copy is made.
    programFolder = documents.path().toStdU16String(); // a folder without glyphkeep.mdb
    auto source = open(TextDocumentBuilder().text(tree));
    convert();
    // With no program folder at all, the second run stops the same way. That gives two messages,
    // one per run.
    programFolder.reset(); // no registration
    convert();
    ASSERT_EQ(app.messages().size(), 2u);
    EXPECT_EQ(app.messages()[0].text, u"找不到主程式的字形資料庫 glyphkeep.mdb，無法轉換構字式"_s);
    EXPECT_EQ(app.messages()[0].title, u"構字式轉成字形"_s);
    // Only the source is open, no copy file exists, and the source text and screen updating are
    // unchanged.
    EXPECT_EQ(app.Documents().size(), 1u);
    EXPECT_FALSE(QFileInfo::exists(documents.path() + u"/report☆.docx"_s));
    EXPECT_EQ(source->Content()->Text(), tree);
    EXPECT_TRUE(app.ScreenUpdating());
}

TEST_F(WordCommands, ANewDocumentThatStaysUnsavedIsNotConverted)
{
    // changed() with no full name gives a document that was never saved. No save-as answer is set,
    // so the user is treated as declining.
    auto source = app.show(TextDocumentBuilder().text(tree).changed().build());
    convert();
    EXPECT_EQ(app.Documents().size(), 1u);
    EXPECT_EQ(source->Content()->Text(), tree);
    // The completion status is still shown, although nothing was converted.
    EXPECT_EQ(app.StatusBar(), u"構字式轉換完畢"_s);
}

TEST_F(WordCommands, ANewDocumentIsConvertedOnceTheUserHasSavedIt)
{
    auto source = app.show(TextDocumentBuilder().text(tree).changed().build());
    // The save-as prompt returns this path. The source takes the new name, and the copy's name
    // follows it even though the extension differs.
    app.setSaveAsAnswer(documents.path() + u"/new.odt"_s);
    convert();
    EXPECT_EQ(source->FullName(), documents.path() + u"/new.odt"_s);
    EXPECT_EQ(active()->FullName(), documents.path() + u"/new☆.docx"_s);
    EXPECT_EQ(active()->Content()->Text(), u"林"_s);
}

// The user closes documents of the run while the candidate dialog asks.
struct Abandoned {
    const char *name;
    bool closeSource;
    bool closeCopy;
};

class AbandonedRun : public WordCommands, public testing::WithParamInterface<Abandoned> {};

TEST_P(AbandonedRun, StopsWithoutACopyOrAWriteBack)
{
    // The first formula resolves without the dialog; the first sequence then asks, and onAsk
    // closes documents during that ask.
    auto source = open(TextDocumentBuilder().text(tree + u" "_s + sequence + u" "_s + sequence));
    chooser.answer({CandidateChoice::Kind::Candidate, 0});
    // The copy is fetched before anything is closed, because once the copy is closed the active
    // document changes.
    chooser.onAsk = [&] {
        const auto copy = active();
        if (GetParam().closeCopy)
            copy->Close();
        if (GetParam().closeSource)
            source->Close();
    };
    convert();

    // The run ends on that first dialog, so the second sequence is never asked about.
    EXPECT_EQ(chooser.asked.size(), 1u) << "the run ends with its dialog";
    const QString copyName = documents.path() + u"/report☆.docx"_s;
    EXPECT_FALSE(app.files().exists(copyName));
    EXPECT_FALSE(QFileInfo::exists(copyName));
    EXPECT_EQ(app.Documents().size(), GetParam().closeSource ? 0u : 1u) << "no copy stays open";
    // The tree written back before the dialog stays in the source, but the candidate picked in the
    // closed dialog is not written.
    EXPECT_EQ(source->Content()->Text(), u"林 "_s + sequence + u" "_s + sequence) << "the choice is not written back";
    EXPECT_TRUE(app.ScreenUpdating());
    EXPECT_FALSE(app.waitCursor());
    const QString stopped = u"文件已關閉，構字式轉換已停止"_s;
    // Once the source is closed, no window of the run is left to show the status in, so a message
    // box reports the stop instead.
    if (GetParam().closeSource) {
        ASSERT_EQ(app.messages().size(), 1u) << "no window is left for the status";
        EXPECT_EQ(app.messages()[0].text, stopped);
    } else {
        EXPECT_EQ(app.StatusBar(), stopped);
        EXPECT_TRUE(app.messages().empty());
    }
}

// Closing a document brings up the office's "Save changes?" question while
// the dialog asks: the dialog steps back from it for as long as it is shown.
TEST_F(WordCommands, TheDialogStepsBackWhileTheOfficeAsksSomethingOfItsOwn)
{
    open(TextDocumentBuilder().text(sequence));
    std::vector<bool> steppingBack;
    // Records stepping back before the office's own dialog opens, while it is open, and after it
    // closes: expected false, true, false.
    chooser.onAsk = [&] {
        steppingBack.push_back(chooser.steppingBack());
        app.showOwnDialog(true);
        steppingBack.push_back(chooser.steppingBack());
        app.showOwnDialog(false);
        steppingBack.push_back(chooser.steppingBack());
    };
    convert();
    EXPECT_EQ(steppingBack, (std::vector<bool>{false, true, false}));
    EXPECT_FALSE(chooser.steppingBack()) << "no longer asked once the run ended";
}

TEST_F(WordCommands, AStopWithBothDocumentsClosedIsSaidInAMessageNotInAnotherDocument)
{
    // Opened first, so it is the document left behind once both run documents close.
    auto other = open(TextDocumentBuilder().text(u"other"_s), u"other.doc"_s);
    auto source = open(TextDocumentBuilder().text(sequence));
    chooser.onAsk = [&] {
        active()->Close();
        source->Close();
    };
    convert();
    ASSERT_EQ(app.messages().size(), 1u);
    EXPECT_EQ(app.messages()[0].text, u"文件已關閉，構字式轉換已停止"_s);
    // The stop notice must not go to the unrelated document's status bar.
    EXPECT_NE(app.StatusBar(), u"文件已關閉，構字式轉換已停止"_s) << "the other document's status bar is left alone";
}

INSTANTIATE_TEST_SUITE_P(Documents, AbandonedRun,
                         testing::Values(Abandoned{"Copy", false, true}, Abandoned{"Source", true, false},
                                         Abandoned{"Both", true, true}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(WordCommands, UnsavedChangesAreSavedBeforeTheCopyAndAnOldCopyGivesWay)
{
    // changed() marks the source unsaved, so the first run has to save it before copying.
    auto source = open(TextDocumentBuilder().text(tree).changed());
    convert();
    const auto firstCopy = active();
    // After a run the copy is active, and a command run from a copy is refused (see
    // ACopyOfAnEarlierRunIsRefused), so the source is activated before the second run.
    app.activate(*source);
    source->Content()->Range(0, 0)->SetText(tree + u" "_s);
    convert();
    // The source and the new copy remain; the first copy was closed so the new one could take its
    // name.
    EXPECT_EQ(app.Documents().size(), 2u) << "the first copy was closed";
    EXPECT_NE(active(), firstCopy);
    EXPECT_EQ(active()->Content()->Text(), u"林 林"_s);
    // No temporary save file is left in the folder.
    EXPECT_FALSE(QFileInfo::exists(documents.path() + u"/~report.tmp"_s));
}

// Two documents of one name up to their extensions (report.odt and
// report.docx) would both make report☆.docx: the second run's copy goes
// beside it, with its source's extension in brackets, and each later run
// replaces only its own document's copy.
class CopiesOfNamesakes : public WordCommands {
protected:
    QString inFolder(const QString &name) const { return documents.path() + u'/' + name; }
    // Closes both the copy and the source after converting, so each call starts with nothing open.
    QString run(const QString &name, const QString &text)
    {
        auto source = open(TextDocumentBuilder().text(text), name);
        convert();
        const QString copy = active()->FullName();
        active()->Close();
        source->Close();
        return copy;
    }
    QString savedText(const QString &name)
    {
        const auto saved = std::dynamic_pointer_cast<TextDocument>(app.files().content(inFolder(name)));
        // "(none)" marks a name with nothing stored under it, or stored content that is not a text
        // document.
        return saved ? saved->Content()->Text() : u"(none)"_s;
    }
};

TEST_F(CopiesOfNamesakes, EachDocumentKeepsItsOwnCopy)
{
    EXPECT_EQ(run(u"report.docx"_s, tree), inFolder(u"report☆.docx"_s));
    // The store count is taken now to show below that the odt run does not rewrite this copy.
    const int stores = app.files().stores(inFolder(u"report☆.docx"_s));
    // The docx source already owns the plain name, so the odt source's copy gets its extension in
    // brackets.
    EXPECT_EQ(run(u"report.odt"_s, tree + u" "_s + tree), inFolder(u"report☆(odt).docx"_s));
    EXPECT_EQ(savedText(u"report☆.docx"_s), u"林"_s) << "the first document's copy stays";
    EXPECT_EQ(app.files().stores(inFolder(u"report☆.docx"_s)), stores) << "not even written again";
    EXPECT_EQ(savedText(u"report☆(odt).docx"_s), u"林 林"_s);

    // Run again, each replaces its own copy, open or not.
    EXPECT_EQ(run(u"report.odt"_s, tree), inFolder(u"report☆(odt).docx"_s));
    EXPECT_EQ(savedText(u"report☆(odt).docx"_s), u"林"_s);
    // The docx source is reopened and its old copy is opened too, to show that an open copy of the
    // same document is replaced without a message.
    auto docx = open(TextDocumentBuilder().text(tree + tree), u"report.docx"_s);
    app.Open(inFolder(u"report☆.docx"_s));
    app.activate(*docx);
    convert();
    EXPECT_EQ(active()->FullName(), inFolder(u"report☆.docx"_s));
    EXPECT_EQ(savedText(u"report☆.docx"_s), u"林林"_s);
    EXPECT_EQ(savedText(u"report☆(odt).docx"_s), u"林"_s);
    EXPECT_TRUE(app.messages().empty());
}

TEST_F(CopiesOfNamesakes, AFileThatIsNoCopyOfTheDocumentIsNeverReplaced)
{
    // A file stored directly is not a copy of any document, so the odt run falls back to the
    // bracketed name and leaves this file alone.
    app.files().store(inFolder(u"report☆.docx"_s), TextDocumentBuilder().text(u"mine"_s).build());
    EXPECT_EQ(run(u"report.odt"_s, tree), inFolder(u"report☆(odt).docx"_s));
    EXPECT_EQ(savedText(u"report☆.docx"_s), u"mine"_s);

    // Both names taken by files of others: no copy, and a message.
    app.files().store(inFolder(u"report★.docx"_s), TextDocumentBuilder().text(u"mine"_s).build());
    app.files().store(inFolder(u"report★(odt).docx"_s), TextDocumentBuilder().text(u"also mine"_s).build());
    auto source = open(TextDocumentBuilder().text(tree), u"report.odt"_s);
    convertToPictures();
    EXPECT_EQ(app.Documents().size(), 1u);
    ASSERT_EQ(app.messages().size(), 1u);
    EXPECT_EQ(app.messages()[0].text, u"無法建立轉換用的文件複本："_s + inFolder(u"report★.docx"_s) +
                                          u"\n這兩個名稱都已有不是這份文件複本的檔案或資料夾，請移走或改名其中之一："_s +
                                          inFolder(u"report★.docx"_s) + u"、"_s + inFolder(u"report★(odt).docx"_s));
    EXPECT_EQ(savedText(u"report★.docx"_s), u"mine"_s);
    EXPECT_EQ(savedText(u"report★(odt).docx"_s), u"also mine"_s);
    EXPECT_EQ(source->Content()->Text(), tree);
}

struct CopyNameCase {
    const char *name;
    const char *characters;
    const char *pictures;
};

class CopyNames : public WordCommands, public testing::WithParamInterface<CopyNameCase> {};

TEST_P(CopyNames, FollowTheDocumentsName)
{
    // Characters copies take ☆, picture copies take ★, and both always use .docx. A name with no
    // extension, or only a leading dot such as ".x", keeps its whole name before the mark.
    auto source = open(TextDocumentBuilder().text(u"x"_s), QString::fromUtf8(GetParam().name));
    convert();
    EXPECT_EQ(active()->Name(), QString::fromUtf8(GetParam().characters));
    EXPECT_TRUE(IsConvertedCopyOf(active()->FullName(), source->FullName()));
    // Reactivating the source is needed because the copy is active and would be refused.
    app.activate(*source);
    convertToPictures();
    EXPECT_EQ(active()->Name(), QString::fromUtf8(GetParam().pictures));
    EXPECT_TRUE(IsConvertedCopyOf(active()->FullName(), source->FullName()));
    // Neither command renames the source.
    EXPECT_EQ(source->FullName(), documents.path() + u'/' + QString::fromUtf8(GetParam().name));
}

struct CopyOfCase {
    const char *copy;
    const char *source;
    bool isCopy;
};

class CopyOf : public testing::TestWithParam<CopyOfCase> {};

// A click in a converted copy while its document's run is alive goes to that run.
TEST_P(CopyOf, IsTheNameOfACopyBesideTheDocument)
{
    EXPECT_EQ(IsConvertedCopyOf(QString::fromUtf8(GetParam().copy), QString::fromUtf8(GetParam().source)),
              GetParam().isCopy);
}

// A copy must sit in the same folder and carry exactly one ☆ or ★. Its extension need not match
// the source's, as with ppt and odp. A bracketed extension must equal the source's own, so "(odt)"
// against a .docx is false, and "()" matches a source with no extension. An empty name on either
// side is never a copy.
INSTANTIATE_TEST_SUITE_P(Names, CopyOf,
                         testing::Values(CopyOfCase{"/d/book☆.xlsx", "/d/book.xlsx", true},
                                         CopyOfCase{"/d/talk☆.ppt", "/d/talk.odp", true},
                                         CopyOfCase{"/d/report★.docx", "/d/report.doc", true},
                                         CopyOfCase{"/e/report☆.docx", "/d/report.doc", false},
                                         CopyOfCase{"/d/report.doc", "/d/report.doc", false},
                                         CopyOfCase{"/d/report☆☆.docx", "/d/report.doc", false},
                                         CopyOfCase{"/d/report☆.docx", "/d/report☆.docx", false},
                                         CopyOfCase{"/d/report☆(odt).docx", "/d/report.odt", true},
                                         CopyOfCase{"/d/notes★().docx", "/d/notes", true},
                                         CopyOfCase{"/d/report☆(odt).docx", "/d/report.docx", false},
                                         CopyOfCase{"", "/d/report.doc", false},
                                         CopyOfCase{"/d/☆.docx", "", false}));

INSTANTIATE_TEST_SUITE_P(Names, CopyNames,
                         testing::Values(CopyNameCase{"report.doc", "report☆.docx", "report★.docx"},
                                         CopyNameCase{"a.b.doc", "a.b☆.docx", "a.b★.docx"},
                                         CopyNameCase{"notes", "notes☆.docx", "notes★.docx"},
                                         CopyNameCase{".x", ".x☆.docx", ".x★.docx"},
                                         CopyNameCase{"report.docx", "report☆.docx", "report★.docx"}));

struct Refusal {
    int command; // 1 characters, 2 pictures, 3 pictures back
    const char *text;
    const char *title;
};

class ProtectedDocument : public WordCommands, public testing::WithParamInterface<Refusal> {};

TEST_P(ProtectedDocument, IsRefusedWithAMessage)
{
    // Comments-only protection is the same lock a copy carries, so each command refuses before
    // making any copy.
    auto source = open(TextDocumentBuilder().text(tree).protect(AllowOnlyComments));
    switch (GetParam().command) {
    case 1: word.ConvertExpToGlyph(app); break;
    case 2: word.ConvertExpToImg(app); break;
    default: word.ConvertImgToExp(app); break;
    }
    ASSERT_EQ(app.messages().size(), 1u);
    EXPECT_EQ(app.messages()[0].text, QString::fromUtf8(GetParam().text));
    EXPECT_EQ(app.messages()[0].title, QString::fromUtf8(GetParam().title));
    EXPECT_EQ(app.Documents().size(), 1u);
    EXPECT_EQ(source->Content()->Text(), tree);
}

INSTANTIATE_TEST_SUITE_P(
    Commands, ProtectedDocument,
    testing::Values(Refusal{1, "請回到原始文件或解除文件保護後，再轉換構字式", "構字式轉成字形"},
                    Refusal{2, "請回到原始文件或解除文件保護後，再轉換構字式", "構字式轉成圖片"},
                    Refusal{3, "請回到原始文件或解除文件保護後，再轉換圖片", "圖片轉成構字式"}));

TEST_F(WordCommands, ACopyOfAnEarlierRunIsRefused)
{
    open(TextDocumentBuilder().text(tree));
    convert();
    // The second call runs with the first run's copy active and is refused with the same message
    // as a protected document.
    convert();
    ASSERT_EQ(app.messages().size(), 1u);
    EXPECT_EQ(app.messages()[0].text, u"請回到原始文件或解除文件保護後，再轉換構字式"_s);
}

class WordPictures : public WordCommands {
protected:
    const CharFormat kai = font(u"標楷體"_s);
    // Every picture test needs the test glyph font installed, so the whole fixture stops if it is
    // missing.
    void SetUp() override { ASSERT_TRUE(installPictureFont()); }
    // Collects the alternative texts of the active copy's inline pictures, in document order.
    QStringList alternativeTexts()
    {
        QStringList texts;
        for (const auto &picture : active()->InlineShapes())
            texts << picture->AlternativeText();
        return texts;
    }
};

TEST_F(WordPictures, ExtensionGlyphsBecomePicturesAndStandardCharactersStayText)
{
    // The extension formula and a lone private-use character in the test font both become
    // pictures, each shown in the text as U+FFFC. The tree between them stays text.
    auto source = open(TextDocumentBuilder().text(
        StoryBuilder(extension + u" "_s + tree + u" "_s, kai).run(pua(0xE002), font(u"GlyphkeepTest"_s))));
    // The Temp folder must exist beforehand. The command makes its own folder inside it and
    // numbers the bitmaps ~cp1, ~cp2 in order of conversion.
    std::filesystem::create_directories(folders.windowsDir() / "Temp");
    convertToPictures();
    const auto copy = active();
    EXPECT_EQ(copy->Content()->Text(), u"\uFFFC 林 \uFFFC"_s);
    // Each picture's alternative text is the marker followed by the formula or the character it
    // replaced, which is what ConvertImgToExp later reads back.
    EXPECT_EQ(alternativeTexts(), (QStringList{u"●＝"_s + extension, u"●＝"_s + pua(0xE002)}));
    EXPECT_TRUE(std::filesystem::exists(folders.windowsDir() / "Temp" / "GlyphkeepTempDir" / "~cp1.bmp"));
    EXPECT_TRUE(std::filesystem::exists(folders.windowsDir() / "Temp" / "GlyphkeepTempDir" / "~cp2.bmp"));
    // The source is untouched apart from the tree's write-back.
    EXPECT_EQ(source->Content()->Text(), extension + u" 林 "_s + pua(0xE002));

    const auto saved = std::dynamic_pointer_cast<TextDocument>(app.files().content(copy->FullName()));
    ASSERT_TRUE(saved);
    ASSERT_EQ(saved->InlineShapes().size(), 2u);
    EXPECT_EQ(saved->InlineShapes()[0]->AlternativeText(), u"●＝"_s + extension);
    EXPECT_EQ(saved->ProtectionType(), AllowOnlyComments);
}

TEST_F(WordPictures, PicturesAreDrawnInTheComponentFontWithTheSizeAndColourOfTheirPlace)
{
    CharFormat place = font(u"DejaVu Sans"_s);
    place.size = 20;
    place.color = 0x0000FF; // red
    open(TextDocumentBuilder().text(StoryBuilder(extension + u" "_s + pua(0xE002), place)));
    std::filesystem::create_directories(folders.windowsDir() / "Temp");
    convertToPictures();

    const auto copy = active();
    EXPECT_EQ(copy->Content()->Text(), u"\uFFFC \uFFFC"_s);
    EXPECT_TRUE(app.messages().empty());
    for (const auto &picture : copy->InlineShapes()) {
        EXPECT_EQ(picture->Range()->Format(), place) << "the picture keeps its place's format";
        // The same format is also encoded into the picture's name, which is what a later
        // ConvertImgToExp falls back on.
        EXPECT_EQ(pictureFormat::formatOf(picture->Name()), place) << "also in its name";
    }
    QFile file(QString::fromStdU16String((folders.windowsDir() / "Temp" / "GlyphkeepTempDir" / "~cp1.bmp").u16string()));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bitmap = file.readAll();
    ASSERT_GE(bitmap.size(), 122);
    // A BMP palette entry is stored blue, green, red, then a reserved byte, so red reads 00 00 FF.
    // Palette entry 16 starts at 54 + 16 × 4 = 118.
    EXPECT_EQ(bitmap.mid(54 + 16 * 4, 3), QByteArray("\x00\x00\xff", 3)) << "full ink is the text's red";
    QSize small;
    // The same code rendered directly at size 10 gives a reference height; the converted picture,
    // drawn at size 20, must be taller.
    ASSERT_TRUE(renderer.FontCharToBitmap(GlyphFont{u"細明體"_s, 10}, pua(0xE000),
                                          folders.windowsDir() / "small.bmp", 600, &small));
    // Offset 22 is the BMP info header's height field.
    EXPECT_GT(qFromLittleEndian<qint32>(bitmap.constData() + 22), small.height()) << "drawn at the place's size";
}

// A picture file read back: its size and its ink, row 0 the glyph's bottom row.
struct DrawnPicture {
    QByteArray bytes;
    // Offsets 18 and 22 are the width and height fields of the BMP info header.
    int width() const { return qFromLittleEndian<qint32>(bytes.constData() + 18); }
    int height() const { return qFromLittleEndian<qint32>(bytes.constData() + 22); }
    // One byte per pixel starting at offset 122, with each row padded to a multiple of four bytes.
    // A width of 100 gives 100 bytes per row; a width of 101 gives 104.
    int ink(int column, int row) const { return bytes[122 + row * ((width() + 3) / 4 * 4) + column]; }
    long totalInk() const
    {
        long total = 0;
        for (int row = 0; row < height(); ++row)
            for (int column = 0; column < width(); ++column)
                total += ink(column, row);
        return total;
    }
    int firstInkedColumn(int row) const
    {
        int column = 0;
        // For a row with no ink this returns width(), one past the last column.
        while (column < width() && ink(column, row) == 0)
            ++column;
        return column;
    }
};

TEST_F(WordPictures, PicturesAreDrawnBoldAndItalicAsTheirPlace)
{
    CharFormat bold = kai, italic = kai;
    bold.bold = true;
    italic.italic = true;
    // The same glyph (a filled square) plain, bold and italic.
    open(TextDocumentBuilder().text(
        StoryBuilder(extension + u" "_s, kai).run(extension, bold).run(u" "_s, kai).run(extension, italic)));
    std::filesystem::create_directories(folders.windowsDir() / "Temp");
    convertToPictures();
    ASSERT_EQ(active()->Content()->Text(), u"\uFFFC \uFFFC \uFFFC"_s);

    // A file that cannot be opened yields empty bytes, so the size checks below fail instead of
    // reading a stale picture.
    const auto drawn = [&](int number) {
        QFile file(QString::fromStdU16String(
            (folders.windowsDir() / "Temp" / "GlyphkeepTempDir" / ("~cp" + std::to_string(number) + ".bmp")).u16string()));
        return DrawnPicture{file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray()};
    };
    const DrawnPicture plainPicture = drawn(1), boldPicture = drawn(2), italicPicture = drawn(3);
    ASSERT_EQ(plainPicture.width(), 100);
    ASSERT_EQ(plainPicture.height(), 100);
    // For an upright square, ink starts in the same column on the bottom row (0) and the top row
    // (99).
    EXPECT_EQ(plainPicture.firstInkedColumn(0), plainPicture.firstInkedColumn(99)) << "plain stands upright";

    EXPECT_GT(boldPicture.width(), plainPicture.width()) << "bold is thicker";
    EXPECT_GT(boldPicture.totalInk(), plainPicture.totalInk()) << "bold has more ink";

    EXPECT_EQ(italicPicture.height(), plainPicture.height());
    EXPECT_GT(italicPicture.width(), plainPicture.width()) << "italic leans out";
    // Row height-1 is the top row, since row 0 is the bottom. Italic shifts the top more than 10
    // columns right of the bottom.
    EXPECT_GT(italicPicture.firstInkedColumn(italicPicture.height() - 1), italicPicture.firstInkedColumn(0) + 10)
        << "the top stands right of the bottom";
}

TEST_F(WordPictures, AFontThatCannotBeFoundIsSaidOnce)
{
    // Row 12's font number 15 names the script font Qenli金文, not installed here.
    const QString script = u"日"_s + J1 + u"日"_s;
    open(TextDocumentBuilder().text(StoryBuilder(script + u" "_s + script, kai)));
    std::filesystem::create_directories(folders.windowsDir() / "Temp");
    convertToPictures();
    // With its font missing, each formula becomes its extension character as text instead of a
    // picture, and two such formulas still give one message.
    EXPECT_EQ(active()->Content()->Text(), pua(0xE004) + u" "_s + pua(0xE004));
    ASSERT_EQ(app.messages().size(), 1u);
    EXPECT_TRUE(app.messages()[0].text.contains(u"Qenli金文"_s));
    EXPECT_EQ(app.messages()[0].title, u"構字式轉成圖片"_s);
}

TEST_F(WordPictures, EveryCharacterOfAValueBecomesItsOwnPicture)
{
    open(TextDocumentBuilder().text(StoryBuilder(u"口"_s + J1 + u"口"_s, kai)));
    std::filesystem::create_directories(folders.windowsDir() / "Temp");
    convertToPictures();
    EXPECT_EQ(active()->Content()->Text(), u"\uFFFC\uFFFC"_s);
    // A value of two characters becomes two pictures. Only the first carries the whole formula;
    // the second carries the bare marker, so reading them back restores the formula once.
    EXPECT_EQ(alternativeTexts(), (QStringList{u"●＝口"_s + J1 + u"口"_s, u"●＝"_s}));
}

// A comment takes no pictures: there a formula becomes its character of the
// extension font, and a private-use character standing alone stays as it is.
TEST_F(WordPictures, AFormulaInACommentStaysACharacterOfTheExtensionFont)
{
    auto source = open(TextDocumentBuilder()
                           .text(StoryBuilder(u"x"_s))
                           .comment(StoryBuilder(extension + u" "_s).run(pua(0xE002), font(u"GlyphkeepTest"_s))));
    std::filesystem::create_directories(folders.windowsDir() / "Temp");
    convertToPictures();
    // The comment story is converted in place: the formula takes the extension font, and the lone
    // private-use character keeps its own font.
    const auto comment = active()->Comments().at(0);
    EXPECT_EQ(comment->Text(), pua(0xE000) + u" "_s + pua(0xE002));
    EXPECT_EQ(comment->Range(0, 1)->FontName(), u"細明體外字集一"_s);
    EXPECT_EQ(comment->Range(2, 3)->FontName(), u"GlyphkeepTest"_s);
    // No inline picture was made anywhere, because the main text holds no formula.
    EXPECT_TRUE(alternativeTexts().isEmpty());
    EXPECT_EQ(source->Comments().at(0)->Text(), extension + u" "_s + pua(0xE002));
}

TEST_F(WordPictures, AValueThatCannotBeDrawnStaysText)
{
    // Row 14's code U+E005 has no glyph in the picture font.
    open(TextDocumentBuilder().text(StoryBuilder(R2 + u"木"_s + J1 + u"口"_s, kai)));
    std::filesystem::create_directories(folders.windowsDir() / "Temp");
    convertToPictures();
    // The value stays a character in the extension font that matches the run's font, since no
    // picture can be drawn for it.
    EXPECT_EQ(active()->Content()->Text(), pua(0xE005));
    EXPECT_EQ(active()->Content()->Range(0, 1)->FontName(), u"標楷體外字集一"_s);
    EXPECT_TRUE(alternativeTexts().isEmpty());
}

// A picture whose place lost its format (a copy opened again from its Word
// file) gives the formula the format its name keeps.
TEST_F(WordPictures, APictureGoesBackInTheFormatItsNameKeeps)
{
    CharFormat red = font(u"新細明體"_s);
    red.color = 0x0000FF;
    red.size = 16;
    red.bold = true;
    auto document = open(TextDocumentBuilder().text(
        StoryBuilder(u"a"_s, font(u"DejaVu Sans"_s)).picture(u"p1.bmp"_s, u"●＝"_s + extension).run(u"b"_s)));
    // The picture's place is in DejaVu Sans, but its name carries a different format; the formula
    // read back takes the name's format.
    document->InlineShapes()[0]->SetName(pictureFormat::nameOf(red, u"~cp1"_s));
    word.ConvertImgToExp(app);
    EXPECT_EQ(document->Content()->Text(), u"a"_s + extension + u"b"_s);
    // The restored formula covers positions 1 to 4, between "a" and "b", and every character there
    // has the full format from the name.
    EXPECT_EQ(document->Content()->Range(1, 4)->Format(), red);
}

struct NameCase {
    const char *name;
    QString pictureName;
    std::optional<CharFormat> format;
};

class PictureNames : public testing::TestWithParam<NameCase> {};

TEST_P(PictureNames, KeepTheFormatOfTheirPlace)
{
    // Parsing the given name must yield the expected format, or nullopt.
    EXPECT_EQ(pictureFormat::formatOf(GetParam().pictureName), GetParam().format);
    if (GetParam().format)
        EXPECT_EQ(pictureFormat::formatOf(pictureFormat::nameOf(*GetParam().format, u"~cp7"_s)), GetParam().format);
}

CharFormat formatOf(const QString &name, double size, std::uint32_t color, bool bold, bool italic, bool underline,
                    bool strikeOut)
{
    CharFormat format = font(name);
    format.size = size;
    format.color = color;
    format.bold = bold;
    format.italic = italic;
    format.underline = underline;
    format.strikeOut = strikeOut;
    return format;
}

INSTANTIATE_TEST_SUITE_P(
    Names, PictureNames,
    testing::Values(
        NameCase{"Plain", u"glyphkeep-format:font=DejaVu%20Sans;size=12;color=000000;~cp1"_s,
                 formatOf(u"DejaVu Sans"_s, 12, 0, false, false, false, false)},
        NameCase{"EveryFlagAndAChineseName",
                 u"glyphkeep-format:font=%E6%96%B0%E7%B4%B0%E6%98%8E%E9%AB%94;size=10.5;color=0000FF;bold;italic;"
                 "underline;strikeout;~cp2"_s,
                 formatOf(u"新細明體"_s, 10.5, 0x0000FF, true, true, true, true)},
        NameCase{"ASemicolonInTheName", u"glyphkeep-format:font=a%3Bb;size=9;color=00FF00;italic;~cp3"_s,
                 formatOf(u"a;b"_s, 9, 0x00FF00, false, true, false, false)},
        NameCase{"ANumberTheOfficeAdded", u"glyphkeep-format:font=x;size=9;color=000000;~cp4 2"_s,
                 formatOf(u"x"_s, 9, 0, false, false, false, false)},
        NameCase{"AnotherName", u"Image1"_s, std::nullopt},
        NameCase{"WithoutAColour", u"glyphkeep-format:font=x;size=9;~cp5"_s, std::nullopt},
        NameCase{"WithoutAFont", u"glyphkeep-format:size=9;color=000000;~cp6"_s, std::nullopt}),
    [](const testing::TestParamInfo<NameCase> &info) { return info.param.name; });

TEST_F(WordPictures, PicturesGoBackToTheirFormulas)
{
    // Four pictures: one with a full formula, one whose marker is followed by an ASCII "=", one
    // with a bare marker, and one with unrelated text.
    auto document = open(TextDocumentBuilder().text(StoryBuilder(u"a"_s, font(u"新細明體"_s))
                                                        .picture(u"p1.bmp"_s, u"●＝"_s + extension)
                                                        .run(u"b"_s)
                                                        .picture(u"p2.bmp"_s, u"●=X"_s)
                                                        .picture(u"p3.bmp"_s, u"●＝"_s)
                                                        .picture(u"p4.bmp"_s, u"other"_s)));
    word.ConvertImgToExp(app);
    // The ASCII-"=" picture restores "X", and the bare marker restores nothing, so its picture
    // disappears. The unrelated picture stays as U+FFFC.
    EXPECT_EQ(document->Content()->Text(), u"a"_s + extension + u"bX\uFFFC"_s);
    // With no format in the picture's name, the restored formula takes the font of the text around
    // it.
    EXPECT_EQ(document->Content()->Range(1, 2)->FontName(), u"新細明體"_s);
    ASSERT_EQ(document->InlineShapes().size(), 1u);
    EXPECT_EQ(document->InlineShapes()[0]->AlternativeText(), u"other"_s);
    EXPECT_EQ(app.StatusBar(), u"圖片轉換完畢"_s);
}

// A failure that no step skips ends the command; the run gives the screen
// and the pointer back as it goes.
TEST_F(WordCommands, ARunThatAFailureEndsGivesTheScreenAndThePointerBack)
{
    open(TextDocumentBuilder().text(u"main "_s + tree));
    WordEnvironment failing = environment();
    // Every request for the renderer throws, and EXPECT_THROW shows the add-in lets the error
    // propagate to the caller. Even so, screen updating and the wait cursor are restored.
    failing.renderer = []() -> FontCvtBitmap & { throw OfficeError(u"the office went away"_s); };
    WordAddin failingWord{failing, glyphoffice::driverOf(office::HostKind::Word).candidateStep};
    EXPECT_THROW(failingWord.ConvertExpToGlyph(app), OfficeError);
    EXPECT_TRUE(app.ScreenUpdating());
    EXPECT_FALSE(app.waitCursor());
}

} // namespace
