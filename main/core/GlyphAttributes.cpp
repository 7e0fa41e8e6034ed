#include "GlyphAttributes.h"

#include "ComposeFormula.h"
#include "Recordset.h"
#include "RuntimeErrors.h"
#include "ScriptTables.h"
#include "SeekOnIndex.h"
#include "SharedState.h"

#include <QFont>
#include <QLineEdit>
#include <QSignalBlocker>

#include <optional>
#include <utility>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// The font of the glyph box: the default font for 字體 0 (and for a 字體
// that is Null or outside the font table), else the table's font.
QString glyphFontName(const SharedState &state, const QVariant &font)
{
    const qlonglong number = font.toLongLong();
    if (font.isNull() || number <= 0 || number >= SharedState::fontCount)
        return state.defaultFontName;
    return state.fontNameTable[number];
}

// 字形, else 字碼, else "●".
QString glyphBoxText(const dao::Recordset &glyphs)
{
    for (const QString &field : {u"字形"_s, u"字碼"_s}) {
        const QVariant text = glyphs.Fields(field);
        if (!text.isNull())
            return text.toString();
    }
    return u"●"_s;
}

enum class Shown { Decimal, Text, Glyph, KangxiRadical, Zhuyin, Cangjie };

struct AttributeBox {
    QLineEdit *GlyphAttributeBoxes::*box;
    const char16_t *field;
    Shown shown;
};

// The boxes filled from a row, in filling order.
constexpr AttributeBox attributeBoxes[] = {
    {&GlyphAttributeBoxes::txt編號, u"編號", Shown::Decimal},
    {&GlyphAttributeBoxes::txt外字集, u"字體", Shown::Decimal},
    {&GlyphAttributeBoxes::txt字形, u"字形", Shown::Glyph},
    {&GlyphAttributeBoxes::txt總筆畫, u"筆畫", Shown::Decimal},
    {&GlyphAttributeBoxes::txt部首, u"部首", Shown::KangxiRadical},
    {&GlyphAttributeBoxes::txt扣除部首筆畫, u"部首筆畫", Shown::Decimal},
    {&GlyphAttributeBoxes::txt注音, u"注音", Shown::Zhuyin},
    {&GlyphAttributeBoxes::txt內碼, u"BIG5", Shown::Text},
    {&GlyphAttributeBoxes::txt倉頡碼, u"倉頡", Shown::Cangjie},
    {&GlyphAttributeBoxes::txt冊數, u"遠東漢語大字典", Shown::Text},
    {&GlyphAttributeBoxes::txt組字字數, u"組字字數", Shown::Decimal},
    {&GlyphAttributeBoxes::txt組字字數含異寫, u"組字字數二", Shown::Decimal},
};

// The boxes ClearGlyphAttributes empties.
constexpr QLineEdit *GlyphAttributeBoxes::*clearedBoxes[] = {
    &GlyphAttributeBoxes::txt字形,   &GlyphAttributeBoxes::txt總筆畫, &GlyphAttributeBoxes::txt部首,
    &GlyphAttributeBoxes::txt扣除部首筆畫, &GlyphAttributeBoxes::txt注音, &GlyphAttributeBoxes::txt內碼,
    &GlyphAttributeBoxes::txt倉頡碼, &GlyphAttributeBoxes::txt構字式, &GlyphAttributeBoxes::txt冊數,
    &GlyphAttributeBoxes::txt組字字數, &GlyphAttributeBoxes::txt組字字數含異寫,
};

QString shownText(SharedState &state, const dao::Recordset &glyphs, const QVariant &value, Shown shown)
{
    switch (shown) {
    case Shown::Decimal:
        return QString::number(value.toLongLong());
    case Shown::Text:
        return value.toString();
    case Shown::Glyph:
        return glyphBoxText(glyphs);
    case Shown::KangxiRadical:
        return KangxiRadicalGlyph(state, toInteger16(value));
    case Shown::Zhuyin:
        return ZhuyinToneMark(value.toString());
    case Shown::Cangjie:
        return CangjieToRadicalNames(value.toString());
    }
    return {};
}

// The row whose formula is shown: a repeat symbol with its component by
// formula (kind 5), else the glyph by number, or by 字形 for number 0.
bool seekFormulaRow(const SharedState &state, dao::Recordset &glyphs, const QString &text, qint32 number)
{
    if (text.size() == 2 && FindConnectionSymbol(state, text.left(1), symbolRow::firstRepeat, symbolRow::lastRepeat) > 0)
        return seekOnIndex(glyphs, u"構字式"_s, 5, text);
    if (number != 0)
        return seekOnIndex(glyphs, u"編號"_s, number);
    return seekOnIndex(glyphs, u"字形"_s, text);
}

QString radicalGlyph(dao::Recordset &radicals, std::int16_t radicalNumber)
{
    return seekOnIndex(radicals, u"編號"_s, radicalNumber) ? radicals.Fields(u"字形"_s).toString() : QString();
}

// The texts that one display leaves in the boxes, in writing order, and the
// font family of the glyph box; each box is written once, with its final text.
class BoxTexts
{
public:
    void set(QLineEdit *box, const QString &text)
    {
        for (auto &[written, shown] : m_texts) {
            if (written == box) {
                shown = text;
                return;
            }
        }
        m_texts.emplace_back(box, text);
    }

    void setFamily(QLineEdit *box, const QString &family) { m_family = {box, family}; }

    // The text the box will show.
    QString text(const QLineEdit *box) const
    {
        for (const auto &[written, shown] : m_texts) {
            if (written == box)
                return shown;
        }
        return box->text();
    }

    // The family is set just before its box's text, so that a box whose
    // font and text both change is laid out once.
    void write() const
    {
        for (const auto &[box, text] : m_texts) {
            if (m_family && m_family->first == box)
                showInFamily(box, m_family->second, text);
            else
                ShowBoxText(box, text);
        }
    }

private:
    // A box laid out anew for its font would be laid out again for its text:
    // it is emptied first, quietly, so that its old text is not laid out in
    // the new font. Its change handler runs once, for the final text (an
    // empty one is written as it is, to be seen as a change).
    static void showInFamily(QLineEdit *box, const QString &family, const QString &text)
    {
        QFont font = box->font();
        if (font.family() != family && !text.isEmpty() && box->text() != text) {
            const QSignalBlocker quiet(box);
            box->setText(QString());
        }
        font.setFamily(family);
        box->setFont(font);
        ShowBoxText(box, text);
    }

    std::vector<std::pair<QLineEdit *, QString>> m_texts;
    std::optional<std::pair<QLineEdit *, QString>> m_family;
};

// The attribute texts of the glyph, the cleared boxes empty; false, with only
// the cleared boxes, when the main table lacks the glyph.
bool collectAttributes(SharedState &state, const GlyphAttributeBoxes &boxes, const QString &scriptFontName,
                       qint32 glyphNumber, BoxTexts &texts)
{
    const std::optional<qint32> mainNumber = regularScriptNumber(state, scriptFontName, glyphNumber);
    state.currentGlyphRecordset = state.mainGlyphRecordset;
    dao::Recordset &glyphs = *state.currentGlyphRecordset;
    const bool found = mainNumber && seekOnIndex(glyphs, u"編號"_s, *mainNumber);
    for (QLineEdit *GlyphAttributeBoxes::*box : clearedBoxes)
        texts.set(boxes.*box, QString());
    state.currentGlyphNumber = SharedState::noGlyphNumber;
    if (!found)
        return false; // the formula box stays empty with the others

    state.currentGlyphNumber = glyphs.Fields(u"編號"_s).toInt();

    texts.setFamily(boxes.txt字形, glyphFontName(state, glyphs.Fields(u"字體"_s)));
    for (const AttributeBox &attribute : attributeBoxes) {
        const QVariant value = glyphs.Fields(QString::fromUtf16(attribute.field));
        // A Null field leaves its box empty; the glyph box always shows something.
        if (value.isNull() && attribute.shown != Shown::Glyph)
            continue;
        texts.set(boxes.*attribute.box, shownText(state, glyphs, value, attribute.shown));
    }
    return true;
}

// The formula of the glyph, with dragText set; none when its row is not found.
std::optional<QString> formulaText(SharedState &state, const QString &scriptFontName, const QString &glyphText,
                                   qint32 glyphNumber)
{
    dao::Recordset &glyphs = *state.currentGlyphRecordset;
    QString text = glyphText;
    qint32 number = glyphNumber;
    if (isAncientScriptFont(scriptFontName)) {
        const std::optional<qint32> mainNumber = regularScriptNumber(state, scriptFontName, glyphNumber);
        if (!mainNumber || !seekOnIndex(glyphs, u"編號"_s, *mainNumber))
            return std::nullopt;
        number = *mainNumber;
        text = glyphs.Fields(u"字碼"_s).toString();
    }

    if (!seekFormulaRow(state, glyphs, text, number))
        return std::nullopt;
    state.dragText = glyphs.Fields(u"部件序"_s).toString();
    return ComposeFormula(state, glyphs.Fields(u"連接符號"_s), glyphs.Fields(u"部件序"_s));
}

} // namespace

void ShowBoxText(QLineEdit *box, const QString &text)
{
    if (box->text() != text)
        box->setText(text);
}

void ShowGlyph(SharedState &state, const GlyphAttributeBoxes &boxes, const QString &scriptFontName,
               const std::optional<QString> &formulaGlyphText, qint32 glyphNumber)
{
    if (glyphNumber < 0)
        return;
    BoxTexts texts;
    collectAttributes(state, boxes, scriptFontName, glyphNumber, texts);
    const QString glyphText = formulaGlyphText.value_or(texts.text(boxes.txt字形));
    if (const std::optional<QString> formula = formulaText(state, scriptFontName, glyphText, glyphNumber))
        texts.set(boxes.txt構字式, *formula);
    texts.write();
}

void ShowGlyphAttributes(SharedState &state, const GlyphAttributeBoxes &boxes, const QString &scriptFontName,
                         const QString &, qint32 glyphNumber)
{
    if (glyphNumber < 0)
        return;
    BoxTexts texts;
    collectAttributes(state, boxes, scriptFontName, glyphNumber, texts);
    texts.write();
}

void ClearGlyphAttributes(SharedState &state, const GlyphAttributeBoxes &boxes)
{
    for (QLineEdit *GlyphAttributeBoxes::*box : clearedBoxes)
        ShowBoxText(boxes.*box, QString());
    state.currentGlyphNumber = SharedState::noGlyphNumber;
}

void ShowGlyphFormula(SharedState &state, const GlyphAttributeBoxes &boxes, const QString &scriptFontName,
                      const QString &glyphText, qint32 glyphNumber)
{
    if (glyphNumber < 0)
        return;
    if (const std::optional<QString> formula = formulaText(state, scriptFontName, glyphText, glyphNumber))
        ShowBoxText(boxes.txt構字式, *formula);
}

QString KangxiRadicalGlyph(SharedState &state, std::int16_t radicalNumber)
{
    return radicalGlyph(*state.kangxiRadicalRecordset, radicalNumber);
}

QString ShuowenRadicalGlyph(SharedState &state, std::int16_t radicalNumber)
{
    return radicalGlyph(*state.shuowenRadicalRecordset, radicalNumber);
}

QString ZhuyinToneMark(const QString &reading)
{
    if (reading.isEmpty())
        return {};
    const QString syllable = reading.left(reading.size() - 1);
    switch (reading.back().unicode()) {
    case u'2':
        return syllable + u"ˊ"_s;
    case u'3':
        return syllable + u"ˇ"_s;
    case u'4':
        return syllable + u"ˋ"_s;
    case u'5':
        return u"˙"_s + syllable;
    default: // "1" and anything else add no mark
        return syllable;
    }
}

QString CangjieToRadicalNames(const QString &code)
{
    static constexpr char16_t radicalNames[] = u"日月金木水火土竹戈十大中一弓人心手口尸廿山女田難卜重";
    QString names;
    for (const QChar letter : code) {
        if (letter >= u'A' && letter <= u'Z')
            names += QChar(radicalNames[letter.unicode() - u'A']);
    }
    return names;
}
