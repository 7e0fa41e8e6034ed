#include "GlyphAttributes.h"

#include "GlyphFixture.h"
#include "Recordset.h"

#include <QLineEdit>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Glyph 100 has every attribute; 101 has neither 字形 nor 字碼 nor any
// count; 102 shows its code; 103 has a font outside the table; 104 is a
// repeat formula. Seal glyph 5 is glyph 100, seal 6 has no regular-script
// number, seal 7 names a number the main table lacks.
const QString mainRows = u"INSERT INTO 康熙部首 (編號, 字形) VALUES (72, '日'), (1, '一');"
                         u"INSERT INTO 說文部首 (編號, 字形) VALUES (1, '一');"
                         u"INSERT INTO 檢字表 (編號, 字形, 字碼, 字體, 連接符號, 部件序, 筆畫, 部首筆畫, 部首, 注音, BIG5,"
                         u" 倉頡, 遠東漢語大字典, 組字字數, 組字字數二) VALUES"
                         u" (100, '明', NULL, 0, 1, '日月', 8, 4, 72, 'ㄇㄧㄥ2', 'A9FA', 'AB', '2-1234', 5, 7),"
                         u" (101, NULL, NULL, 3, 4, '日＋月', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL),"
                         u" (102, NULL, '', 8, 5, '日月', 9, NULL, NULL, NULL, NULL, NULL, NULL, 0, NULL),"
                         u" (103, NULL, 'x', 25, 0, '日', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL),"
                         u" (104, '昍', NULL, 0, 5, '④日', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL);"_s;
const QString sealRows = u"INSERT INTO 檢字表 (編號, 字形, 字體, 楷書編號) VALUES (5, NULL, 13, 100), (6, NULL, 13, NULL),"
                         u" (7, NULL, 13, 999);"_s;

class GlyphAttributesTest : public ::testing::Test
{
protected:
    GlyphAttributesTest()
    {
        for (QLineEdit *GlyphAttributeBoxes::*member : allBoxes) {
            auto *box = new QLineEdit(&window);
            box->setText(u"(old)"_s);
            boxes.*member = box;
        }
    }

    // Box texts in the order of the attribute bar.
    QStringList texts() const
    {
        QStringList shown;
        for (QLineEdit *GlyphAttributeBoxes::*member : allBoxes)
            shown.append((boxes.*member)->text());
        return shown;
    }

    static constexpr QLineEdit *GlyphAttributeBoxes::*allBoxes[] = {
        &GlyphAttributeBoxes::txt編號,   &GlyphAttributeBoxes::txt外字集,      &GlyphAttributeBoxes::txt字形,
        &GlyphAttributeBoxes::txt總筆畫, &GlyphAttributeBoxes::txt部首,        &GlyphAttributeBoxes::txt扣除部首筆畫,
        &GlyphAttributeBoxes::txt注音,   &GlyphAttributeBoxes::txt內碼,        &GlyphAttributeBoxes::txt倉頡碼,
        &GlyphAttributeBoxes::txt構字式, &GlyphAttributeBoxes::txt冊數,        &GlyphAttributeBoxes::txt組字字數,
        &GlyphAttributeBoxes::txt組字字數含異寫,
    };

    GlyphFixture fixture{mainRows, {{u"gkpseal.mdb"_s, sealRows}}};
    SharedState &state = fixture.state();
    QWidget window;
    GlyphAttributeBoxes boxes;
};

TEST_F(GlyphAttributesTest, ShowsEveryAttributeOfTheGlyph)
{
    ShowGlyphAttributes(state, boxes, u"標楷體"_s, u"明"_s, 100);

    EXPECT_EQ(texts(), (QStringList{u"100"_s, u"0"_s, u"明"_s, u"8"_s, u"日"_s, u"4"_s, u"ㄇㄧㄥˊ"_s, u"A9FA"_s,
                                    u"日月"_s, u""_s, u"2-1234"_s, u"5"_s, u"7"_s}));
    EXPECT_EQ(boxes.txt字形->font().family(), u"標楷體"_s);
    EXPECT_EQ(state.currentGlyphNumber, 100);
    EXPECT_EQ(state.currentGlyphRecordset, state.mainGlyphRecordset);
}

TEST_F(GlyphAttributesTest, NullFieldsLeaveTheirBoxesEmpty)
{
    ShowGlyphAttributes(state, boxes, u"標楷體"_s, u""_s, 101);
    EXPECT_EQ(texts(), (QStringList{u"101"_s, u"3"_s, u"●"_s, u""_s, u""_s, u""_s, u""_s, u""_s, u""_s, u""_s,
                                    u""_s, u""_s, u""_s}));
    // The glyph box takes the font of 字體 whatever it shows.
    EXPECT_EQ(boxes.txt字形->font().family(), u"標楷體外字集三"_s);

    ShowGlyphAttributes(state, boxes, u"標楷體"_s, u""_s, 102);
    EXPECT_EQ(boxes.txt字形->text(), u""_s); // an empty 字碼 is shown, not "●"
    EXPECT_EQ(boxes.txt組字字數->text(), u"0"_s);
    EXPECT_EQ(boxes.txt字形->font().family(), u"標楷體外字集八"_s);

    // A font number outside the table shows in the default font.
    ShowGlyphAttributes(state, boxes, u"標楷體"_s, u""_s, 103);
    EXPECT_EQ(boxes.txt字形->text(), u"x"_s);
    EXPECT_EQ(boxes.txt字形->font().family(), u"標楷體"_s);
}

TEST_F(GlyphAttributesTest, NegativeNumberChangesNothing)
{
    state.currentGlyphNumber = 100;
    state.dragText = u"drag"_s;
    const QStringList before = texts();

    ShowGlyphAttributes(state, boxes, u"標楷體"_s, u"明"_s, -1);
    ShowGlyphFormula(state, boxes, u"標楷體"_s, u"明"_s, -1);

    EXPECT_EQ(texts(), before);
    EXPECT_EQ(state.currentGlyphNumber, 100);
    EXPECT_EQ(state.dragText, u"drag"_s);
    EXPECT_NE(state.currentGlyphRecordset, state.mainGlyphRecordset);
}

TEST_F(GlyphAttributesTest, MissingGlyphClearsTheBoxesButNumberAndFontSet)
{
    state.dragText = u"drag"_s;
    for (const auto &[fontName, number] : {std::pair{u"標楷體"_s, 999}, std::pair{u"北師大說文小篆"_s, 6},
                                           std::pair{u"北師大說文重文"_s, 7}, std::pair{u"北師大說文小篆"_s, 8}}) {
        ShowGlyphAttributes(state, boxes, u"標楷體"_s, u"明"_s, 100);
        ShowGlyphAttributes(state, boxes, fontName, u""_s, number);
        EXPECT_EQ(texts(), (QStringList{u"100"_s, u"0"_s, u""_s, u""_s, u""_s, u""_s, u""_s, u""_s, u""_s, u""_s,
                                        u""_s, u""_s, u""_s}))
            << number;
        EXPECT_EQ(state.currentGlyphNumber, SharedState::noGlyphNumber);
    }
    EXPECT_EQ(state.dragText, u"drag"_s);
}

TEST_F(GlyphAttributesTest, ScriptNumberIsMappedToTheRegularScriptGlyph)
{
    ShowGlyphAttributes(state, boxes, u"北師大說文小篆"_s, u""_s, 5);
    EXPECT_EQ(boxes.txt編號->text(), u"100"_s);
    EXPECT_EQ(state.currentGlyphNumber, 100);

    ShowGlyphFormula(state, boxes, u"北師大說文重文"_s, u""_s, 5);
    EXPECT_EQ(boxes.txt構字式->text(), withSymbols(u"日＋月"_s));
    EXPECT_EQ(state.dragText, u"日月"_s);
}

TEST_F(GlyphAttributesTest, FormulaIsFoundByRepeatFormulaNumberOrGlyph)
{
    struct Case {
        QString glyphText;
        qint32 number;
        QString formula;
        QString dragText;
    };
    const Case cases[] = {
        {u"明"_s, 100, u"日＋月"_s, u"日月"_s},
        {u"x"_s, 101, u"（日＋月）"_s, u"日＋月"_s},
        // A repeat symbol and its component: by formula (5, text), whatever the number.
        {u"④日"_s, 100, u"④日"_s, u"④日"_s},
        // Number 0: by 字形.
        {u"昍"_s, 0, u"④日"_s, u"④日"_s},
    };
    for (const Case &c : cases) {
        state.currentGlyphRecordset = state.mainGlyphRecordset;
        ShowGlyphFormula(state, boxes, u"標楷體"_s, withSymbols(c.glyphText), c.number);
        EXPECT_EQ(boxes.txt構字式->text(), withSymbols(c.formula)) << c.glyphText.toStdString();
        EXPECT_EQ(state.dragText, withSymbols(c.dragText)) << c.glyphText.toStdString();
    }
}

TEST_F(GlyphAttributesTest, FormulaThatIsNotFoundChangesNothing)
{
    state.dragText = u"drag"_s;
    boxes.txt構字式->setText(u"old"_s);
    const std::pair<QString, qint32> missing[] = {
        {u"標楷體"_s, 999},        // no such number
        {u"北師大說文小篆"_s, 6},  // the seal glyph has no regular-script number
        {u"北師大說文小篆"_s, 7},  // which the main table lacks
        {u"北師大說文小篆"_s, 8},  // no such seal glyph
    };
    for (const auto &[fontName, number] : missing)
        ShowGlyphFormula(state, boxes, fontName, u"明"_s, number);
    ShowGlyphFormula(state, boxes, u"標楷體"_s, u"無"_s, 0);
    ShowGlyphFormula(state, boxes, u"標楷體"_s, withSymbols(u"⑤日"_s), 100);
    EXPECT_EQ(boxes.txt構字式->text(), u"old"_s);
    EXPECT_EQ(state.dragText, u"drag"_s);
}

TEST_F(GlyphAttributesTest, FormulaUsesCurrentGlyphRecordsetWhereverItPoints)
{
    // Still its own recordset on the main table: the formula is found there,
    // and the recordset is not re-pointed.
    ShowGlyphFormula(state, boxes, u"標楷體"_s, u"明"_s, 100);
    EXPECT_EQ(boxes.txt構字式->text(), withSymbols(u"日＋月"_s));
    EXPECT_NE(state.currentGlyphRecordset, state.mainGlyphRecordset);
}

// Every text each box was given, box by box in the order of the attribute bar.
class BoxWrites
{
public:
    explicit BoxWrites(const std::vector<QLineEdit *> &boxes)
        : m_writes(boxes.size())
    {
        for (size_t i = 0; i < boxes.size(); ++i)
            QObject::connect(boxes[i], &QLineEdit::textChanged, [this, i](const QString &text) { m_writes[i].append(text); });
    }
    const std::vector<QStringList> &writes() const { return m_writes; }

private:
    std::vector<QStringList> m_writes;
};

TEST_F(GlyphAttributesTest, ShowGlyphWritesEachBoxOnceWithItsFinalText)
{
    std::vector<QLineEdit *> all;
    for (QLineEdit *GlyphAttributeBoxes::*member : allBoxes)
        all.push_back(boxes.*member);
    ShowGlyph(state, boxes, u"標楷體"_s, u"明"_s, 101);
    BoxWrites writes(all);

    // The attribute display and the formula display in one: what the two
    // leave, and no box passes through empty on the way.
    ShowGlyph(state, boxes, u"標楷體"_s, std::nullopt, 100);
    const QStringList shown = texts();
    EXPECT_EQ(shown, (QStringList{u"100"_s, u"0"_s, u"明"_s, u"8"_s, u"日"_s, u"4"_s, u"ㄇㄧㄥˊ"_s, u"A9FA"_s,
                                  u"日月"_s, withSymbols(u"日＋月"_s), u"2-1234"_s, u"5"_s, u"7"_s}));
    for (size_t i = 0; i < all.size(); ++i)
        EXPECT_EQ(writes.writes()[i], QStringList{shown[qsizetype(i)]}) << i;
    EXPECT_EQ(state.dragText, u"日月"_s);
    EXPECT_EQ(state.currentGlyphNumber, 100);

    // The same glyph again: nothing is written.
    ShowGlyph(state, boxes, u"標楷體"_s, u"明"_s, 100);
    for (size_t i = 0; i < all.size(); ++i)
        EXPECT_EQ(writes.writes()[i].size(), 1) << i;
}

TEST_F(GlyphAttributesTest, GlyphBoxChangingFontAndTextIsWrittenOnceInItsNewFont)
{
    ShowGlyph(state, boxes, u"標楷體"_s, std::nullopt, 100);
    QStringList writes; // each text the glyph box was given, with its font family then
    QObject::connect(boxes.txt字形, &QLineEdit::textChanged, [this, &writes](const QString &text) {
        writes.append(text + u" "_s + boxes.txt字形->font().family());
    });
    const std::pair<qint32, QString> steps[] = {
        {101, u"● 標楷體外字集三"_s}, // font and text change
        {102, u" 標楷體外字集八"_s},   // font and text change, to an empty code
        {100, u"明 標楷體"_s},
        {104, u"昍 標楷體"_s},         // the text alone changes
    };
    for (const auto &[number, written] : steps) {
        writes.clear();
        ShowGlyph(state, boxes, u"標楷體"_s, std::nullopt, number);
        EXPECT_EQ(writes, QStringList{written}) << number;
    }
    // The font alone changes: the text is not written again.
    boxes.txt字形->setText(u"●"_s);
    writes.clear();
    ShowGlyph(state, boxes, u"標楷體"_s, std::nullopt, 101);
    EXPECT_EQ(writes, QStringList{});
    EXPECT_EQ(boxes.txt字形->font().family(), u"標楷體外字集三"_s);
}

TEST_F(GlyphAttributesTest, ShowGlyphLeavesWhatTheTwoDisplaysLeave)
{
    // A glyph the main table lacks: the boxes emptied, the formula too.
    ShowGlyph(state, boxes, u"標楷體"_s, u"明"_s, 999);
    EXPECT_EQ(texts(), (QStringList{u"(old)"_s, u"(old)"_s, u""_s, u""_s, u""_s, u""_s, u""_s, u""_s, u""_s, u""_s,
                                    u""_s, u""_s, u""_s}));
    // The formula of a repeat symbol and its component, found by the given text.
    ShowGlyph(state, boxes, u"標楷體"_s, withSymbols(u"④日"_s), 100);
    EXPECT_EQ(boxes.txt字形->text(), u"明"_s);
    EXPECT_EQ(boxes.txt構字式->text(), withSymbols(u"④日"_s));
    // Without a text, the glyph box's: 昍 is found by 字形 for number 0 (none).
    ShowGlyph(state, boxes, u"北師大說文小篆"_s, std::nullopt, 5);
    EXPECT_EQ(boxes.txt編號->text(), u"100"_s);
    EXPECT_EQ(boxes.txt構字式->text(), withSymbols(u"日＋月"_s));
    // A negative number changes nothing.
    const QStringList before = texts();
    ShowGlyph(state, boxes, u"標楷體"_s, u"明"_s, -1);
    EXPECT_EQ(texts(), before);
}

TEST_F(GlyphAttributesTest, RadicalGlyphsByNumber)
{
    EXPECT_EQ(KangxiRadicalGlyph(state, 72), u"日"_s);
    EXPECT_EQ(KangxiRadicalGlyph(state, 73), u""_s);
    EXPECT_EQ(ShuowenRadicalGlyph(state, 1), u"一"_s);
    EXPECT_EQ(ShuowenRadicalGlyph(state, 72), u""_s);
}

TEST(ZhuyinToneMarkTest, TheToneDigitBecomesAMark)
{
    const std::pair<QString, QString> cases[] = {
        {u"ㄇㄚ1"_s, u"ㄇㄚ"_s},  {u"ㄇㄚ2"_s, u"ㄇㄚˊ"_s}, {u"ㄇㄚ3"_s, u"ㄇㄚˇ"_s}, {u"ㄇㄚ4"_s, u"ㄇㄚˋ"_s},
        {u"ㄇㄚ5"_s, u"˙ㄇㄚ"_s}, {u"3"_s, u"ˇ"_s},          {u"ㄇㄚ"_s, u"ㄇ"_s},     {u"ㄇㄚ9"_s, u"ㄇㄚ"_s},
        {u""_s, u""_s},
    };
    for (const auto &[reading, shown] : cases)
        EXPECT_EQ(ZhuyinToneMark(reading), shown) << reading.toStdString();
}

TEST(CangjieToRadicalNamesTest, LettersBecomeRadicalNames)
{
    const std::pair<QString, QString> cases[] = {
        {u"AB"_s, u"日月"_s}, {u"Z"_s, u"重"_s}, {u"XY"_s, u"難卜"_s}, {u"a1B@["_s, u"月"_s}, {u""_s, u""_s},
    };
    for (const auto &[code, shown] : cases)
        EXPECT_EQ(CangjieToRadicalNames(code), shown) << code.toStdString();
}

} // namespace
