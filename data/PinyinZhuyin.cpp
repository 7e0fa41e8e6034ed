#include "PinyinZhuyin.h"

#include <QStringList>

using namespace Qt::StringLiterals;

namespace {

struct Spelling {
    QStringView pinyin;
    QStringView zhuyin;
};

// Longest first, so that "zh" is tried before "z".
constexpr Spelling initials[] = {
    {u"zh", u"ㄓ"}, {u"ch", u"ㄔ"}, {u"sh", u"ㄕ"}, {u"b", u"ㄅ"}, {u"p", u"ㄆ"}, {u"m", u"ㄇ"}, {u"f", u"ㄈ"},
    {u"d", u"ㄉ"},  {u"t", u"ㄊ"},  {u"n", u"ㄋ"},  {u"l", u"ㄌ"}, {u"g", u"ㄍ"}, {u"k", u"ㄎ"}, {u"h", u"ㄏ"},
    {u"j", u"ㄐ"},  {u"q", u"ㄑ"},  {u"x", u"ㄒ"},  {u"r", u"ㄖ"}, {u"z", u"ㄗ"}, {u"c", u"ㄘ"}, {u"s", u"ㄙ"},
};

// Finals in their full written form (after the initials; "iou", "uei" and
// "uen" as spelled with no initial; "ü" for u after j, q, x).
constexpr Spelling finals[] = {
    {u"a", u"ㄚ"},     {u"o", u"ㄛ"},     {u"e", u"ㄜ"},     {u"ê", u"ㄝ"},       {u"ai", u"ㄞ"},    {u"ei", u"ㄟ"},
    {u"ao", u"ㄠ"},    {u"ou", u"ㄡ"},    {u"an", u"ㄢ"},    {u"en", u"ㄣ"},      {u"ang", u"ㄤ"},   {u"eng", u"ㄥ"},
    {u"er", u"ㄦ"},    {u"ong", u"ㄨㄥ"}, {u"i", u"ㄧ"},     {u"ia", u"ㄧㄚ"},    {u"io", u"ㄧㄛ"},  {u"ie", u"ㄧㄝ"},
    {u"iai", u"ㄧㄞ"}, {u"iao", u"ㄧㄠ"}, {u"iou", u"ㄧㄡ"}, {u"iu", u"ㄧㄡ"},   {u"ian", u"ㄧㄢ"}, {u"in", u"ㄧㄣ"},
    {u"iang", u"ㄧㄤ"}, {u"ing", u"ㄧㄥ"}, {u"iong", u"ㄩㄥ"}, {u"u", u"ㄨ"},     {u"ua", u"ㄨㄚ"},  {u"uo", u"ㄨㄛ"},
    {u"uai", u"ㄨㄞ"}, {u"uei", u"ㄨㄟ"}, {u"ui", u"ㄨㄟ"},  {u"uan", u"ㄨㄢ"},  {u"uen", u"ㄨㄣ"}, {u"un", u"ㄨㄣ"},
    {u"uang", u"ㄨㄤ"}, {u"ueng", u"ㄨㄥ"}, {u"ü", u"ㄩ"},   {u"üe", u"ㄩㄝ"},    {u"üan", u"ㄩㄢ"}, {u"ün", u"ㄩㄣ"},
};

// Syllables written with y or w, in the form of their final.
constexpr Spelling yw[] = {
    {u"yi", u"i"},     {u"ya", u"ia"},   {u"yo", u"io"},     {u"ye", u"ie"},   {u"yai", u"iai"}, {u"yao", u"iao"},
    {u"you", u"iou"},  {u"yan", u"ian"}, {u"yin", u"in"},    {u"yang", u"iang"}, {u"ying", u"ing"}, {u"yong", u"iong"},
    {u"yu", u"ü"},     {u"yue", u"üe"},  {u"yuan", u"üan"},  {u"yun", u"ün"},  {u"wu", u"u"},    {u"wa", u"ua"},
    {u"wo", u"uo"},    {u"wai", u"uai"}, {u"wei", u"uei"},   {u"wan", u"uan"}, {u"wen", u"uen"}, {u"wang", u"uang"},
    {u"weng", u"ueng"},
};

// Whole syllables outside the initial-final pattern: those of ㄓ ㄔ ㄕ ㄖ ㄗ
// ㄘ ㄙ alone, and the nasal interjections.
constexpr Spelling wholeSyllables[] = {
    {u"zhi", u"ㄓ"}, {u"chi", u"ㄔ"}, {u"shi", u"ㄕ"}, {u"ri", u"ㄖ"}, {u"zi", u"ㄗ"},   {u"ci", u"ㄘ"},
    {u"si", u"ㄙ"},  {u"m", u"ㄇ"},   {u"n", u"ㄋ"},   {u"ng", u"ㄫ"}, {u"hm", u"ㄏㄇ"}, {u"hng", u"ㄏㄫ"},
};

QStringView lookUp(QStringView pinyin, const Spelling *begin, const Spelling *end)
{
    for (const Spelling *spelling = begin; spelling != end; ++spelling) {
        if (spelling->pinyin == pinyin)
            return spelling->zhuyin;
    }
    return {};
}

template<size_t N>
QStringView lookUp(QStringView pinyin, const Spelling (&table)[N])
{
    return lookUp(pinyin, table, table + N);
}

// The tone of a combining tone mark of decomposed pinyin; 0 for any other character.
int toneOfMark(QChar c)
{
    switch (c.unicode()) {
    case 0x0304: // macron
        return 1;
    case 0x0301: // acute
        return 2;
    case 0x030C: // caron
        return 3;
    case 0x0300: // grave
        return 4;
    default:
        return 0;
    }
}

} // namespace

QString zhuyinOfPinyin(const QString &syllable)
{
    // Decomposed, the tone is a combining mark of its own; ü and ê compose again without it.
    int tone = 5;
    QString letters;
    for (const QChar c : syllable.toLower().normalized(QString::NormalizationForm_D)) {
        if (const int mark = toneOfMark(c))
            tone = mark;
        else
            letters += c;
    }
    const QString plain = letters.normalized(QString::NormalizationForm_C).replace(u'v', u'ü');

    QString zhuyin = lookUp(plain, wholeSyllables).toString();
    if (zhuyin.isEmpty()) {
        QStringView initial;
        QStringView final = plain;
        for (const Spelling &spelling : initials) {
            if (plain.startsWith(spelling.pinyin) && plain.size() > spelling.pinyin.size()) {
                initial = spelling.zhuyin;
                final = QStringView(plain).sliced(spelling.pinyin.size());
                break;
            }
        }
        QString finalText = final.toString();
        if (initial.isEmpty()) {
            const QStringView spelled = lookUp(final, yw);
            if (!spelled.isEmpty())
                finalText = spelled.toString();
        } else if (QStringView(u"ㄐㄑㄒ").contains(initial) && finalText.startsWith(u'u')) {
            finalText[0] = u'ü';
        }
        const QStringView finalZhuyin = lookUp(finalText, finals);
        if (finalZhuyin.isEmpty())
            return {};
        zhuyin = initial.toString() + finalZhuyin.toString();
    }
    return zhuyin + QString::number(tone);
}

QString taiwanReading(const QString &mandarin)
{
    const QStringList readings = mandarin.split(u' ', Qt::SkipEmptyParts);
    return readings.size() >= 2 ? readings[1] : readings.value(0);
}
