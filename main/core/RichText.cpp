#include "RichText.h"

#include "Codepage950.h"
#include "CompositionSymbols.h"
#include "Recordset.h"
#include "SeekOnIndex.h"
#include "SharedState.h"

#include <cstdint>

using namespace Qt::StringLiterals;

namespace {

using compositionSymbols::closingBracket;
using compositionSymbols::openingBracket;

constexpr char16_t carriageReturn = 13;

constexpr int mingFontBase = 16;
const QString kaiStyle = u"標楷體"_s;
// "●" in font 0, in both styles.
const QString unknownFormula = u"{\\f0\\'a1\\'b4}"_s;

// Font numbers of a style's table start here: 0 for 標楷體, 16 for any other.
int fontBaseOf(const QString &style)
{
    return style == kaiStyle ? 0 : mingFontBase;
}

QString fontTable(const QString &style)
{
    static const char16_t *const numerals[] = {u"一", u"二", u"三", u"四", u"五", u"六", u"七", u"八"};
    const int base = fontBaseOf(style);
    const QString face = base == 0 ? kaiStyle : u"細明體"_s;
    QString table = u"{\\fonttbl"_s;
    for (int n = 0; n <= 8; ++n) {
        const QString name = n == 0 ? face : face + u"外字集"_s + QString::fromUtf16(numerals[n - 1]);
        table += u"{\\f"_s + QString::number(base + n) + (n == 0 ? u"\\fscript"_s : u"\\fmodern"_s)
                 + u"\\fcharset136"_s;
        for (const QChar c : name)
            table += RtfHexChar(QString(c));
        table += u";}"_s;
    }
    return table + u'}';
}

// The scan over the text. Positions run from 1, as the formula rules count
// them; a position past the end reads as a carriage return.
class RtfWriter
{
public:
    RtfWriter(SharedState &state, const QString &text, const QString &style)
        : state(state)
        , text(text)
        , fontBase(fontBaseOf(style))
    {
    }

    QString body();

private:
    QChar at(qsizetype position) const
    {
        return position >= 1 && position <= text.size() ? text[position - 1] : QChar(carriageReturn);
    }

    void writePlain(qsizetype i);
    qsizetype writeBracketed(qsizetype i);
    qsizetype writeJoined(qsizetype i);
    void resolve(std::int16_t kind, const QString &key);

    SharedState &state;
    const QString &text;
    const int fontBase;
    QString output;
    qsizetype lastFormulaEnd = 0;
    std::int16_t lastKind = 0;
};

QString RtfWriter::body()
{
    for (qsizetype i = 1; i <= text.size(); ++i) {
        const QChar c = at(i);
        if (!compositionSymbols::isCompositionSymbol(c))
            writePlain(i);
        else if (c == openingBracket)
            i = writeBracketed(i);
        else
            i = writeJoined(i);
    }
    return output;
}

void RtfWriter::writePlain(qsizetype i)
{
    // A character before a join operator is the operator's left operand.
    if (compositionSymbols::isJoinOperator(at(i + 1)))
        return;
    const QString escapes = RtfHexChar(QString(at(i)));
    if (i == lastFormulaEnd + 1) {
        output += u"{\\f"_s + QString::number(fontBase) + escapes + u'}';
    } else {
        output.chop(1); // into the open group
        output += escapes + u'}';
    }
}

// From an opening bracket to its closing bracket, or to a carriage return or
// the end of the text; returns the last position of the formula.
qsizetype RtfWriter::writeBracketed(qsizetype i)
{
    const qsizetype start = i;
    while (i <= text.size() && at(i) != closingBracket && at(i) != carriageReturn)
        ++i;
    lastFormulaEnd = i;
    if (i <= text.size() && at(i) == closingBracket) {
        lastKind = 4;
        resolve(lastKind, text.mid(start, i - start - 1));
    } else {
        resolve(lastKind, QString());
    }
    return i;
}

// A run of components joined by operators or following repeat symbols, from
// the left operand of a join operator (or the symbol itself); returns the
// last position of the formula.
qsizetype RtfWriter::writeJoined(qsizetype i)
{
    const qsizetype start = compositionSymbols::isJoinOperator(at(i)) && i > 1 ? i - 1 : i;
    do
        ++i;
    while (compositionSymbols::isJoinOperator(at(i)) || compositionSymbols::takesNextCharacter(at(i - 1)));
    --i;
    lastFormulaEnd = i;
    lastKind = 5;
    QString key;
    for (const QChar c : text.mid(start - 1, i - start + 1)) {
        if (compositionSymbols::isJoinOperator(c))
            lastKind = std::int16_t(compositionSymbols::kindOfOperator(c));
        else
            key += c;
    }
    resolve(lastKind, key);
    return i;
}

void RtfWriter::resolve(std::int16_t kind, const QString &key)
{
    dao::Recordset &glyphs = *state.mainGlyphRecordset;
    const QString code = seekOnIndex(glyphs, u"構字式"_s, kind, key) ? glyphs.Fields(u"字碼"_s).toString() : QString();
    if (code.isEmpty()) {
        output += unknownFormula;
        return;
    }
    const int font = glyphs.Fields(u"字體"_s).toInt() + fontBase;
    output += u"{\\f"_s + QString::number(font) + RtfHexChar(code) + u'}';
}

} // namespace

QString RtfHexChar(const QString &character)
{
    if (character.isEmpty())
        return {};
    // Half of a character outside the BMP has no code either.
    const QChar c = character[0];
    const QByteArray bytes = c.isSurrogate() ? QByteArray("?") : codepage950::fromUnicode(QStringView(&c, 1));
    // The code as one 16-bit number, written without leading zeros.
    int code = 0;
    for (const char byte : bytes.left(2))
        code = (code << 8) | quint8(byte);
    const QString digits = QString::number(code, 16);
    if (digits.size() == 4)
        return u"\\'"_s + digits.left(2) + u"\\'"_s + digits.mid(2);
    if (digits.size() == 2)
        return u"\\'"_s + digits;
    return {};
}

QString TextToRtf(SharedState &state, const QString &text, const QString &style)
{
    return u"{\\rtf1\\ansi\\deflang1033"_s + fontTable(style) + RtfWriter(state, text, style).body() + u'}';
}
