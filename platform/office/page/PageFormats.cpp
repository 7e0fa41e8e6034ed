/*
 * Turns a page's font attributes into CharFormat values. Page font sizes become points, colour
 * text becomes a Windows colour value, and the declarations of a style attribute are applied one
 * at a time to a format the caller already holds. applyStyle relies on cssPoints, firstFamily and
 * pageColor. The colour-name table is built on first use and shared by every later call.
 */
#include "PageFormats.h"

#include <QHash>

#include <array>

namespace office::page {

short FontSizeText(const QString &size)
{
    static constexpr std::array<short, 7> points{8, 10, 12, 14, 18, 24, 36};
    // Only one digit from 1 to 7 is read, so "+1", "07" or an untrimmed " 3" all fall to 12. For
    // example, "5" indexes points[4], which is 18.
    if (size.size() == 1 && size[0] >= u'1' && size[0] <= u'7')
        return points[size[0].unicode() - u'1'];
    return 12;
}

namespace {

const QHash<QString, QString> &colourNames()
{
    // Keys are lower case, and each value is the six hex digits that pageColor goes on to parse.
    static const QHash<QString, QString> names{
        {QStringLiteral("black"), QStringLiteral("000000")},  {QStringLiteral("silver"), QStringLiteral("C0C0C0")},
        {QStringLiteral("gray"), QStringLiteral("808080")},   {QStringLiteral("white"), QStringLiteral("FFFFFF")},
        {QStringLiteral("maroon"), QStringLiteral("800000")}, {QStringLiteral("red"), QStringLiteral("FF0000")},
        {QStringLiteral("purple"), QStringLiteral("800080")}, {QStringLiteral("fuchsia"), QStringLiteral("FF00FF")},
        {QStringLiteral("green"), QStringLiteral("008000")},  {QStringLiteral("lime"), QStringLiteral("00FF00")},
        {QStringLiteral("olive"), QStringLiteral("808000")},  {QStringLiteral("yellow"), QStringLiteral("FFFF00")},
        {QStringLiteral("navy"), QStringLiteral("000080")},   {QStringLiteral("blue"), QStringLiteral("0000FF")},
        {QStringLiteral("teal"), QStringLiteral("008080")},   {QStringLiteral("aqua"), QStringLiteral("00FFFF")},
    };
    return names;
}

// The points of a CSS length in pt or px (at 96 px an inch).
std::optional<double> cssPoints(const QString &value)
{
    bool ok = false;
    if (value.endsWith(QStringLiteral("pt"))) {
        const double points = value.chopped(2).trimmed().toDouble(&ok);
        // chopped(2) drops the unit. A zero, negative or unreadable number gives nullopt, so the
        // format keeps its size.
        return ok && points > 0 ? std::optional(points) : std::nullopt;
    }
    if (value.endsWith(QStringLiteral("px"))) {
        const double pixels = value.chopped(2).trimmed().toDouble(&ok);
        // For example, "16px" gives 16 * 72 / 96 = 12 points.
        return ok && pixels > 0 ? std::optional(pixels * 72 / 96) : std::nullopt;
    }
    // Any other unit or keyword, such as "1.2em" or "small", gives nullopt.
    return std::nullopt;
}

QString firstFamily(const QString &families)
{
    QString family = families.section(u',', 0, 0).trimmed();
    // Only one pair of matching quotes is stripped: "'My Font', serif" gives My Font.
    if (family.size() >= 2 && (family.front() == u'"' || family.front() == u'\'') && family.back() == family.front())
        family = family.mid(1, family.size() - 2);
    return family;
}

} // namespace

void applyStyle(const QString &style, CharFormat &format)
{
    // Declarations apply in order, so a later one for the same property wins. section(u':', 1)
    // keeps the rest of the value whole, colons included.
    for (const QString &declaration : style.split(u';', Qt::SkipEmptyParts)) {
        const QString name = declaration.section(u':', 0, 0).trimmed().toLower();
        const QString value = declaration.section(u':', 1).trimmed();
        const QString word = value.toLower();
        // An empty first family, as in "font-family: ,serif", leaves the font as it was.
        if (name == u"font-family" && !firstFamily(value).isEmpty()) {
            format.fontName = firstFamily(value);
        } else if (name == u"font-size") {
            // The lower-cased word is passed, so "12PT" reads the same as "12pt".
            if (const auto points = cssPoints(word))
                format.size = *points;
        } else if (name == u"color") {
            // The value keeps its case here, because pageColor lower-cases names itself.
            if (const auto color = pageColor(value))
                format.color = *color;
        } else if (name == u"font-weight") {
            // Every font-weight declaration sets or clears bold. "normal", "lighter" and "400"
            // clear it, because a word reads as 0 through toInt().
            format.bold = word == u"bold" || word == u"bolder" || word.toInt() >= 600;
        } else if (name == u"font-style") {
            // Any value other than these clears italic, "normal" included. Likewise, any
            // text-decoration without "underline" clears underline.
            format.italic = word == u"italic" || word == u"oblique";
        } else if (name == u"text-decoration") {
            format.underline = word.contains(u"underline");
        }
    }
}

std::optional<std::uint32_t> pageColor(const QString &text)
{
    QString digits = text.trimmed().startsWith(u'#') ? text.trimmed().mid(1) : text.trimmed();
    // A name is looked up with or without a "#", and text that is no name stays as it is.
    digits = colourNames().value(digits.toLower(), digits);
    // Shorthand is read only after a "#": "#0af" becomes "00aaff", while a bare "0af" fails the
    // length check below.
    if (digits.size() == 3 && text.trimmed().startsWith(u'#'))
        digits = QString(digits[0]) + digits[0] + digits[1] + digits[1] + digits[2] + digits[2];
    if (digits.size() != 6)
        return std::nullopt;
    bool ok = false;
    // Base 16 turns down any text that is not hex digits.
    const std::uint32_t rgb = digits.toUInt(&ok, 16);
    if (!ok)
        return std::nullopt;
    // The bytes are swapped from RRGGBB order: "#FF8000" gives red 0xFF, green 0x80 and blue 0,
    // which is 0x0080FF.
    const std::uint32_t red = (rgb >> 16) & 0xFF;
    const std::uint32_t green = (rgb >> 8) & 0xFF;
    const std::uint32_t blue = rgb & 0xFF;
    return red | (green << 8) | (blue << 16);
}

} // namespace office::page
