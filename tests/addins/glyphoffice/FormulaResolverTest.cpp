/*
 * Tests FormulaResolver against the database in ConversionFolders' program folder, with a
 * MissingCharacterLog in the Windows folder and a ScriptedChooser as the dialog. resolve(item,
 * kind, body) returns a Resolution: ChosenChar, ChosenFontSet and ChosenFont say what goes into
 * the copy, FormulaOverride and FormulaText what is written back, and writes() and logged report a
 * formula left as is. The log decides which missing formulas are recorded once per run, and
 * startRun() begins that count anew. Also covers the component helpers SortComponents and
 * ExpandComponents, numbered forms, font names per set, BuildFormulaText and opening without a
 * database.
 */
#include "ConversionFixture.h"
#include "EngineError.h"
#include "MissingCharacterLog.h"
#include "glyphoffice/FormulaResolver.h"
#include "glyphoffice/EudcFontName.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace sym;

namespace {

// The resolver keeps the log and the chooser it is given, so both are declared before it; the log
// and the resolver take their folders from folders, which comes first.
class Resolver : public testing::Test {
protected:
    Resolution resolve(const QString &item, std::int16_t kind, const QString &body)
    {
        return resolver.resolve(item, kind, body);
    }

    ConversionFolders folders;
    MissingCharacterLog log{folders.windowsDir()};
    ScriptedChooser chooser;
    FormulaResolver resolver{folders.programFolder(), log, chooser};
};

TEST_F(Resolver, AnExactMatchOfARegularGlyphWritesItAndWritesItBack)
{
    const Resolution chosen = resolve(u"木"_s + J1 + u"木"_s, 1, u"木木"_s);
    // A regular glyph is written to the copy in set 0, and its character is also the source's
    // write-back text.
    EXPECT_EQ(chosen.ChosenChar, u"林"_s);
    EXPECT_EQ(chosen.ChosenFontSet, 0);
    EXPECT_EQ(chosen.FormulaOverride, u"林"_s);
    EXPECT_EQ(chosen.FormulaText, u"林"_s);
    EXPECT_TRUE(chooser.asked.empty());
}

TEST_F(Resolver, AnExactMatchOfAnExtensionCodeKeepsTheSourceAsItIs)
{
    const Resolution chosen = resolve(u"口"_s + J2 + u"木"_s, 2, u"口木"_s);
    // An extension code is written in set 1, while empty override and text leave the source's
    // formula as it was.
    EXPECT_EQ(chosen.ChosenChar, pua(0xE000));
    EXPECT_EQ(chosen.ChosenFontSet, 1);
    EXPECT_TRUE(chosen.FormulaOverride.isEmpty());
    EXPECT_TRUE(chosen.FormulaText.isEmpty());
}

TEST_F(Resolver, AnExactMatchIsWrittenEvenWhenTheFormulaIsLogged)
{
    // A formula already in the log is still resolved when the database matches it exactly.
    log.add(u"木"_s + J1 + u"木"_s);
    EXPECT_EQ(resolve(u"木"_s + J1 + u"木"_s, 1, u"木木"_s).ChosenChar, u"林"_s);
}

TEST_F(Resolver, AComponentSequenceOffersItsRowsAndTheChoiceIsWritten)
{
    const QString item = u"口"_s + J3 + u"口"_s + J3 + u"日"_s;
    chooser.answer({CandidateChoice::Kind::Candidate, 1});
    const Resolution chosen = resolve(item, 3, u"口口日"_s);
    // With no exact row for a kind-3 sequence, the dialog is asked once with every candidate row,
    // in index order; reply 1 picks 唱.
    ASSERT_EQ(chooser.asked.size(), 1u);
    EXPECT_EQ(chooser.asked[0].item, item);
    EXPECT_EQ(chooser.asked[0].codes, (QStringList{pua(0xE001), u"唱"_s})) << "index order";
    EXPECT_EQ(chosen.ChosenChar, u"唱"_s);
    EXPECT_EQ(chosen.FormulaOverride, u"唱"_s);
    EXPECT_EQ(chosen.FormulaText, u"唱"_s);
}

TEST_F(Resolver, AChosenCodeWithoutAGlyphWritesBackItsCanonicalFormula)
{
    chooser.answer({CandidateChoice::Kind::Candidate, 0});
    const Resolution chosen = resolve(u"口"_s + J3 + u"口"_s + J3 + u"日"_s, 3, u"口口日"_s);
    EXPECT_EQ(chosen.ChosenChar, pua(0xE001));
    EXPECT_EQ(chosen.ChosenFontSet, 1);
    EXPECT_EQ(chosen.ChosenFont, u"標楷體外字集一"_s);
    // A chosen private-use code is written back as the database's canonical formula, joined with
    // J1, not as the J3 item that was asked about.
    EXPECT_EQ(chosen.FormulaText, u"口"_s + J1 + u"口"_s + J1 + u"日"_s);
}

TEST_F(Resolver, TheComponentSetTakesTheExchangeSortsOrder)
{
    // The sorted order is the database's exchange order, so equal-looking inputs sort to 口禾木 and
    // not to the stable order.
    EXPECT_EQ(resolver.SortComponents(u"木禾口"_s), u"口禾木"_s) << "not the stable 口木禾";
    chooser.answer({CandidateChoice::Kind::Candidate, 0});
    const Resolution chosen = resolve(u"木"_s + J1 + u"禾"_s + J1 + u"口"_s, 1, u"木禾口"_s);
    ASSERT_EQ(chooser.asked.size(), 1u);
    EXPECT_EQ(chooser.asked[0].codes, QStringList{pua(0xE002)}) << "one row still asks";
    EXPECT_EQ(chosen.ChosenChar, pua(0xE002));
    // The write-back text is the row's own formula, which shares nothing with the asked item's
    // components.
    EXPECT_EQ(chosen.FormulaText, u"日"_s + J2 + u"木"_s + J2 + u"口"_s);
}

TEST_F(Resolver, NoneOfTheseLogsTheFormulaOnceAndIsNotAskedAgain)
{
    const QString item = u"口"_s + J3 + u"口"_s + J3 + u"日"_s;
    // NoneOfThese logs the item; the second resolve finds it in the log and neither asks nor
    // writes.
    chooser.answer({CandidateChoice::Kind::NoneOfThese, -1});
    EXPECT_FALSE(resolve(item, 3, u"口口日"_s).writes());
    EXPECT_FALSE(resolve(item, 3, u"口口日"_s).writes());
    EXPECT_EQ(chooser.asked.size(), 1u);
    EXPECT_EQ(log.items(), QStringList{item});
}

TEST_F(Resolver, AClosedDialogWritesAndLogsNothing)
{
    const QString item = u"口"_s + J3 + u"口"_s + J3 + u"日"_s;
    // With no reply queued the dialog is closed: nothing is logged, so the next occurrence asks
    // again.
    EXPECT_FALSE(resolve(item, 3, u"口口日"_s).writes());
    EXPECT_FALSE(resolve(item, 3, u"口口日"_s).writes());
    EXPECT_EQ(chooser.asked.size(), 2u) << "asked again at the next occurrence";
    EXPECT_TRUE(log.items().isEmpty());
}

TEST_F(Resolver, AMissingFormulaIsLoggedOnce)
{
    const QString item = u"月"_s + J1 + u"日"_s;
    EXPECT_FALSE(resolve(item, 1, u"月日"_s).writes());
    EXPECT_FALSE(resolve(item, 1, u"月日"_s).writes());
    EXPECT_TRUE(chooser.asked.empty());
    EXPECT_EQ(log.items(), QStringList{item});
    // changed() reports that the log now has something to write.
    EXPECT_TRUE(log.changed());
}

// A run meets its formulas many times: each time they resolve as the first
// time, and a missing one is logged under each text it stands in, again
// once the log has started anew.
TEST_F(Resolver, AFormulaMetAgainResolvesAsTheFirstTime)
{
    const Resolution first = resolve(u"木"_s + J1 + u"木"_s, 1, u"木木"_s);
    const Resolution again = resolve(u"木"_s + J1 + u"木"_s, 1, u"木木"_s);
    EXPECT_EQ(again.ChosenChar, first.ChosenChar);
    EXPECT_EQ(again.FormulaText, first.FormulaText);
    EXPECT_EQ(resolve(u"口"_s + J2 + u"木"_s, 2, u"口木"_s).ChosenFontSet, 1) << "another formula, another row";

    const QString missing = u"月"_s + J1 + u"日"_s;
    const QString bracketed = u"("_s + missing + u")"_s; // the same key in other text
    // logged reports that this call logged the item; the bracketed text is logged separately
    // because entries are whole texts.
    EXPECT_TRUE(resolve(missing, 1, u"月日"_s).logged);
    EXPECT_TRUE(resolve(bracketed, 1, u"月日"_s).logged);
    EXPECT_EQ(log.items(), (QStringList{missing, bracketed}));
    // startRun() empties the run's entries, so the same formula is logged again.
    log.startRun();
    EXPECT_TRUE(resolve(missing, 1, u"月日"_s).logged);
    EXPECT_EQ(log.items(), QStringList{missing});
    EXPECT_TRUE(chooser.asked.empty());
}

TEST_F(Resolver, AnEmptyDerivedKeyIsNotSought)
{
    // No component of the body has a row: both derived keys are empty.
    EXPECT_EQ(resolver.ExpandComponents(u"甲乙"_s), u""_s);
    EXPECT_FALSE(resolve(u"甲"_s + J1 + u"乙"_s, 1, u"甲乙"_s).writes());
    EXPECT_TRUE(chooser.asked.empty());
    // The formula is still logged as missing even though no key was sought.
    EXPECT_EQ(log.items().size(), 1);
}

TEST_F(Resolver, ANullCodeFailsTheFormula)
{
    // A null code raises EngineError, which the Excel run catches and counts as a formula it
    // cannot convert.
    EXPECT_THROW(resolve(u"月"_s + J1 + u"月"_s, 1, u"月月"_s), dao::EngineError);
}

TEST_F(Resolver, AComponentSequenceBeyondThirtyOneCharactersFailsTheFormula)
{
    // 31 components is the most that sorts; 32 throws.
    EXPECT_EQ(resolver.SortComponents(QString(31, u'口')), QString(31, u'口'));
    EXPECT_THROW(resolver.SortComponents(QString(32, u'口')), dao::EngineError);
}

TEST_F(Resolver, ExpandComponentsRepeatsAndSkipsMissingRows)
{
    // R4 repeats the next component four times; a repeat symbol with nothing after it adds
    // nothing; 甲 has no row and is skipped.
    EXPECT_EQ(resolver.ExpandComponents(R4 + u"木"_s), u"木木木木"_s);
    EXPECT_EQ(resolver.ExpandComponents(u"口"_s + R2), u"口"_s) << "a repeat symbol at the end adds nothing";
    EXPECT_EQ(resolver.ExpandComponents(u"口甲日"_s), u"口日"_s);
}

// 𠆢 (U+201A2) is one character of two code units: never sought or sorted
// by halves.
const QString person = QString::fromUcs4(U"\U000201A2");

TEST_F(Resolver, ComponentsBeyondTheBmpAreExpandedAndSortedWhole)
{
    EXPECT_EQ(resolver.ExpandComponents(R2 + person + u"口"_s), person + person + u"口"_s);
    // The supplementary character is sorted as one unit and lands last.
    EXPECT_EQ(resolver.SortComponents(person + u"丨口"_s), u"口丨"_s + person);
    // At most 31 characters, however many code units they take.
    EXPECT_EQ(resolver.SortComponents(person.repeated(31)), person.repeated(31));
    EXPECT_THROW(resolver.SortComponents(person.repeated(32)), dao::EngineError);
}

TEST_F(Resolver, ANumberedFormIsItsGlyphInGkp98m)
{
    // A numbered form yields the gkp98m glyph with set -1 and its own override character, and
    // writes no formula text.
    const Resolution chosen = resolver.resolveNumber(6);
    EXPECT_EQ(chosen.ChosenChar, u"林"_s);
    EXPECT_EQ(chosen.ChosenFont, u"gkp98m"_s);
    EXPECT_EQ(chosen.ChosenFontSet, -1);
    EXPECT_EQ(chosen.FormulaOverride, QString(QChar(0xF6B0)));
    EXPECT_TRUE(chosen.FormulaText.isEmpty());
    // A number with no row throws, as does one beyond the 32-bit range.
    EXPECT_THROW(resolver.resolveNumber(99), dao::EngineError);
    EXPECT_THROW(resolver.resolveNumber(5000000000), dao::EngineError);
}

TEST_F(Resolver, ScriptFormsAndFontNumbers)
{
    const Resolution chosen = resolve(u"火"_s + J2 + u"火"_s, 2, u"火火"_s);
    // Both 北師大說文 fonts get the same form for this formula, while Qenli金文 and a plain font get
    // none.
    EXPECT_EQ(chosen.scriptForms.formFor(u"北師大說文重文"_s), pua(0xE100));
    EXPECT_EQ(chosen.scriptForms.formFor(u"北師大說文小篆"_s), pua(0xE100));
    EXPECT_EQ(chosen.scriptForms.formFor(u"Qenli金文"_s), u""_s);
    EXPECT_EQ(chosen.scriptForms.formFor(u"標楷體"_s), u""_s);
    // Sets 1 to 8 are tested through EudcFontName; 15 comes from the database's font-name table,
    // and 16 and 0 give an empty name.
    EXPECT_EQ(resolver.fontOfSet(u"新細明體"_s, 4), u"細明體外字集四"_s);
    EXPECT_EQ(resolver.fontOfSet(u"標楷體"_s, 15), u"Qenli金文"_s) << "from the font-name table";
    EXPECT_EQ(resolver.fontOfSet(u"標楷體"_s, 16), u""_s) << "a number the table does not name";
    EXPECT_EQ(resolver.fontOfSet(u"標楷體"_s, 0), u""_s);
}

struct TextCase {
    const char *name;
    QString override;
    int kind;
    QString body;
    QString text;
};

class BuildFormulaText : public testing::TestWithParam<TextCase> {};

TEST_P(BuildFormulaText, Gives)
{
    // BuildFormulaText is static, so no database is needed for these cases.
    EXPECT_EQ(FormulaResolver::BuildFormulaText(GetParam().override, GetParam().kind, GetParam().body),
              GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BuildFormulaText,
    testing::Values(TextCase{"Kind2", u""_s, 2, u"AB"_s, u"A"_s + J2 + u"B"_s},
                    TextCase{"Kind1WithRepeat", u""_s, 1, R2 + u"AB"_s, R2 + u"A"_s + J1 + u"B"_s},
                    TextCase{"Kind3", u""_s, 3, u"ABC"_s, u"A"_s + J3 + u"B"_s + J3 + u"C"_s},
                    TextCase{"Kind5", u""_s, 5, u"AB"_s, u"AB"_s},
                    TextCase{"Kind0", u""_s, 0, u"AB"_s, Open + u"AB"_s + Close},
                    TextCase{"Kind4", u""_s, 4, u"A"_s + J1 + u"B"_s, Open + u"A"_s + J1 + u"B"_s + Close},
                    TextCase{"Kind9", u""_s, 9, u"AB"_s, Open + u"AB"_s + Close},
                    TextCase{"OverrideWins", u"林"_s, 1, u"木木"_s, u"林"_s},
                    TextCase{"Kind1BeyondTheBmp", u""_s, 1, person + u"木"_s + person,
                             person + J1 + u"木"_s + J1 + person},
                    TextCase{"Kind2WithARepeatBeyondTheBmp", u""_s, 2, R2 + person + u"口"_s,
                             R2 + person + J2 + u"口"_s}),
    [](const testing::TestParamInfo<TextCase> &info) { return std::string(info.param.name); });

TEST(EudcFontName, FollowsTheStyleOfTheBaseFont)
{
    // The numbered suffix follows the base font's style; 新細明體 maps to 細明體 and DFKai楷 to 標楷體.
    EXPECT_EQ(EudcFontName(u"標楷體"_s, 3), u"標楷體外字集三"_s);
    EXPECT_EQ(EudcFontName(u"標楷體"_s, 1), u"標楷體外字集一"_s);
    EXPECT_EQ(EudcFontName(u"新細明體"_s, 8), u"細明體外字集八"_s);
    EXPECT_EQ(EudcFontName(u"DFKai楷"_s, 2), u"標楷體外字集二"_s);
    // Set 0 and set 9 give an empty name.
    EXPECT_EQ(EudcFontName(u"標楷體"_s, 0), u""_s);
    EXPECT_EQ(EudcFontName(u"標楷體"_s, 9), u""_s);
}

TEST(FormulaResolverOpening, AMissingDatabaseIsAnEngineError)
{
    QTemporaryDir empty;
    MissingCharacterLog log(empty.path().toStdU16String());
    ScriptedChooser chooser;
    // Constructing a resolver on a folder without the database throws at once, before any resolve.
    EXPECT_THROW(FormulaResolver(empty.path().toStdU16String(), log, chooser), dao::EngineError);
}

} // namespace
