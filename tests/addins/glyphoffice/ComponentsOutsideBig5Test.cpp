// Formulas of components that Big5 lacks: 丨 (U+4E28, in the BMP) and 𠆢
// (U+201A2, beyond it, a surrogate pair in the text). Every host finds them
// whole, and the missing-character log keeps them, so that they are asked
// about once.
#include "ConversionFixture.h"
#include "FontCvtBitmap.h"
#include "MissingLogFile.h"
#include "glyphoffice/ExcelAddin.h"
#include "glyphoffice/FrontPageAddin.h"
#include "glyphoffice/PowerPointAddin.h"
#include "glyphoffice/WordAddin.h"
#include "glyphoffice/ConversionDrivers.h"
#include "office/HostTable.h"
#include "office/Presentation.h"
#include "office/TextDocument.h"
#include "office/TextRange.h"
#include "office/Workbook.h"
#include "office/memory/MemoryApplication.h"
#include "office/memory/PresentationBuilder.h"
#include "office/memory/StoryBuilder.h"
#include "office/memory/TextDocumentBuilder.h"
#include "office/memory/WorkbookBuilder.h"
#include "office/page/HtmlPage.h"
#include "office/page/PageMarkup.h"

#include <gtest/gtest.h>

#include <ostream>

using namespace Qt::StringLiterals;
using namespace office;
using namespace office::memory;
using namespace sym;

namespace {

// A single UTF-16 code unit, so it stands as the in-BMP case beside the surrogate pair below.
const QString line = QString(QChar(0x4E28));            // 丨
// fromUcs4 turns the one code point into two UTF-16 code units, so person.size() is 2; a
// conversion that split between them would leave half a character on each side.
const QString person = QString::fromUcs4(U"\U000201A2"); // 𠆢

// A case drives every check: an empty value expects the formula unchanged in the copy plus exactly
// one log entry, and a non-empty chosenFormula expects exactly one dialog question about the
// formula.
struct FormulaCase {
    const char *name;
    QString formula;
    QString value; // what it becomes in the copy; "" when it stays and is logged
    QString chosenFormula = {}; // after a choice in the dialog: the chosen glyph's formula
};

// gtest prints this name, not the struct's bytes, when a case fails.
void PrintTo(const FormulaCase &c, std::ostream *os)
{
    *os << c.name;
}

const QString before = u"a "_s;
const QString after = u" b"_s;

class BeyondTheBmp : public testing::TestWithParam<FormulaCase> {
protected:
    void SetUp() override
    {
        // Picture conversion draws with the fixture font, so a case stops at once if it cannot be
        // installed.
        ASSERT_TRUE(installPictureFont());
        std::filesystem::create_directories(folders.windowsDir() / "Temp");
        // One queued answer, the first candidate; cases that never ask leave it unused, and a
        // second question would get Closed from the empty queue.
        chooser.answer({CandidateChoice::Kind::Candidate, 0});
    }
    // The lambdas capture only this, so the add-in reads the fixture's folders, chooser and
    // renderer when it calls them; each test's add-in is a temporary and ends before the fixture
    // does.
    ConversionEnvironment environment()
    {
        return {[this] { return std::optional(folders.programFolder()); },
                [this] { return std::optional(folders.windowsDir()); },
                [this]() -> CandidateChooser & { return chooser; }, [this]() -> FontCvtBitmap & { return renderer; }};
    }
    QString path(const QString &name) const { return documents.path() + u'/' + name; }
    // The text the copy holds: the formula converted, or left as it was.
    static QString converted()
    {
        const FormulaCase &c = GetParam();
        return before + (c.value.isEmpty() ? c.formula : c.value) + after;
    }
    // Asked when the case asks, and logged when it stays.
    void expectAskedAndLogged() const
    {
        const FormulaCase &c = GetParam();
        const bool asks = !c.chosenFormula.isEmpty();
        // ASSERT rather than EXPECT, so that asked[0] is never read when the count is wrong.
        ASSERT_EQ(chooser.asked.size(), asks ? 1u : 0u);
        if (asks)
            EXPECT_EQ(chooser.asked[0].item, c.formula);
        // readEntries should hold the formula exactly when it stayed, and nothing when it was
        // converted.
        EXPECT_EQ(missinglog::readEntries(folders.logFile()),
                  c.value.isEmpty() ? QStringList{c.formula} : QStringList());
    }

    ConversionFolders folders;
    QTemporaryDir documents;
    ScriptedChooser chooser;
    FontCvtBitmap renderer{96};
};

TEST_P(BeyondTheBmp, InWord)
{
    MemoryApplication app{WordHostName};
    app.show(TextDocumentBuilder().text(before + GetParam().formula + after).fullName(path(u"r.doc"_s)).build());
    // Each host gets its own driver's candidate step, so the same case is checked against each
    // host's way of showing the formula while it asks.
    WordAddin(environment(), glyphoffice::driverOf(office::HostKind::Word).candidateStep).ConvertExpToGlyph(app);
    EXPECT_EQ(app.Active<TextDocument>()->Content()->Text(), converted());
    expectAskedAndLogged();
}

TEST_P(BeyondTheBmp, InExcel)
{
    MemoryApplication app{ExcelHostName};
    app.show(WorkbookBuilder()
                 .sheet(u"Sheet1"_s)
                 .cell(u"A1"_s, before + GetParam().formula + after)
                 .fullName(path(u"b.xls"_s))
                 .build());
    ExcelAddin(environment(), glyphoffice::driverOf(office::HostKind::Excel).candidateStep).ConvertExpToGlyph(app);
    EXPECT_EQ(app.Active<Workbook>()->Sheet(u"Sheet1"_s)->Range(u"A1"_s)->Value(), converted());
    expectAskedAndLogged();
}

TEST_P(BeyondTheBmp, InPowerPoint)
{
    MemoryApplication app{PowerPointHostName};
    app.show(PresentationBuilder()
                 .slide({MemoryShape::textBox(StoryBuilder(before + GetParam().formula + after).build())})
                 .fullName(path(u"t.ppt"_s))
                 .build());
    PowerPointAddin(environment(), glyphoffice::driverOf(office::HostKind::PowerPoint).candidateStep)
        .ConvertExpToGlyph(app);
    EXPECT_EQ(app.Active<Presentation>()->Slides()[0]->Shapes()[0]->TextFrame()->Text(), converted());
    expectAskedAndLogged();
}

TEST_P(BeyondTheBmp, OnAPage)
{
    // The text sits in a font element of 標楷體, one of the faces that pictureFontAliases sends to
    // the fixture font.
    const QString kai = u"<font face=\"標楷體\">"_s;
    auto page = office::page::HtmlPage::fromBytes(
        (u"<html><body>"_s + kai + before + GetParam().formula + after + u"</font></body></html>"_s).toUtf8());
    FrontPageAddin(environment(), glyphoffice::driverOf(office::HostKind::FrontPage).candidateStep)
        .ConvertExpToImg(*page);
    const QString html = QString::fromUtf8(page->bytes());
    // A formula that stays must appear in the page intact, with both halves of the surrogate pair.
    if (GetParam().value.isEmpty()) {
        EXPECT_TRUE(html.contains(before + GetParam().formula + after)) << html.toStdString();
    } else {
        // One picture in place of the whole formula, which its alternative
        // text keeps (the chosen glyph's formula after a choice).
        const QString alt = GetParam().chosenFormula.isEmpty() ? GetParam().formula : GetParam().chosenFormula;
        EXPECT_TRUE(html.contains(before + u"<img "_s)) << html.toStdString();
        // The alternative text starts with ●＝ and the tag closes right before " b", so nothing of
        // the formula is left between the picture and the following text.
        EXPECT_TRUE(html.contains(u"Alt=\"●＝"_s + alt + u"\">"_s + after)) << html.toStdString();
        // Exactly one picture shows that the whole formula, 𠆢 included, became one image and was
        // not cut into pieces.
        EXPECT_EQ(html.count(u"<img "_s), 1);
    }
    expectAskedAndLogged();
}

// In the third case the source formula 𠆢 J1 丨 J1 口 and the chosen glyph's formula 丨 J2 𠆢 J2 口 hold
// the same three components in another order, and only that case asks; the last has no value, so
// it stays and is logged.
INSTANTIATE_TEST_SUITE_P(
    Formulas, BeyondTheBmp,
    testing::Values(FormulaCase{"AJoinTakesTheWholeComponentBeforeIt", person + J1 + u"木"_s, pua(0xE000)},
                    FormulaCase{"ARepeatSymbolTakesTheWholeComponentAfterIt", R2 + person + J1 + u"口"_s,
                                pua(0xE001)},
                    FormulaCase{"TheComponentSetSortsWholeCharacters", person + J1 + line + J1 + u"口"_s,
                                pua(0xE002), line + J2 + person + J2 + u"口"_s},
                    FormulaCase{"AMissingFormulaIsLoggedWhole", person + J1 + person, {}}),
    [](const testing::TestParamInfo<FormulaCase> &info) { return info.param.name; });

// The log keeps what code page 950 cannot hold: a formula of 丨 or 𠆢 that
// the user answered with "以上皆非" is not asked about again in a later run.
class LogBeyondBig5 : public testing::Test {
protected:
    WordEnvironment environment()
    {
        return {[this] { return std::optional(folders.programFolder()); },
                [this] { return std::optional(folders.windowsDir()); },
                [this]() -> CandidateChooser & { return chooser; }, [this]() -> FontCvtBitmap & { return renderer; }};
    }
    void convert(const QString &text)
    {
        // Each run opens a new document, r1.doc then r2.doc, in the same application.
        const QString name = u"/r%1.doc"_s.arg(++runs);
        app.show(TextDocumentBuilder().text(text).fullName(documents.path() + name).build());
        word.ConvertExpToGlyph(app);
    }

    int runs = 0;

    ConversionFolders folders;
    QTemporaryDir documents;
    ScriptedChooser chooser;
    FontCvtBitmap renderer{96};
    MemoryApplication app{WordHostName};
    // Declared last, so everything environment() hands it is built before it and destroyed after
    // it; the same add-in serves every run.
    WordAddin word{environment(), glyphoffice::driverOf(office::HostKind::Word).candidateStep};
};

TEST_F(LogBeyondBig5, NoneOfTheseIsNeverAskedAgain)
{
    const QString asked = person + J1 + line + J1 + u"口"_s;
    const QString missing = line + J1 + line;
    // Only one answer is queued, so a question in the second run would get Closed.
    chooser.answer({CandidateChoice::Kind::NoneOfThese, -1});
    convert(asked + u" "_s + missing);
    // Only the first formula reaches the dialog; 丨 J1 丨 matches no row and goes straight to the
    // log.
    ASSERT_EQ(chooser.asked.size(), 1u);
    EXPECT_EQ(app.StatusBar(), u"構字式轉換完畢，2 個構字式無法轉換（其中 2 個資料庫中沒有，已記入缺字記錄檔 usrglyf.txt）"_s);

    convert(asked + u" "_s + missing);
    // asked accumulates across runs, so a count still at 1 means the second run asked nothing.
    EXPECT_EQ(chooser.asked.size(), 1u) << "asked again in the next run";
    EXPECT_EQ(missinglog::readEntries(folders.logFile()), (QStringList{asked, missing}));
    // The expected entries are found though no file exists at logFile(), so they must be kept
    // outside that code page 950 file.
    EXPECT_FALSE(std::filesystem::exists(folders.logFile())) << "the code page 950 log holds neither";
}

TEST_F(LogBeyondBig5, AFormulaNoLogCanHoldIsCountedAsLeft)
{
    // A quote is a component no log line can hold.
    convert(u"\""_s + J1 + u"\" "_s + line + J1 + line);
    EXPECT_EQ(app.StatusBar(), u"構字式轉換完畢，2 個構字式無法轉換（其中 1 個資料庫中沒有，已記入缺字記錄檔 usrglyf.txt）"_s)
        << "the one the log cannot hold is not said to be there";
    EXPECT_EQ(missinglog::readEntries(folders.logFile()), QStringList{line + J1 + line});
}

} // namespace
