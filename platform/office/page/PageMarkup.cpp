#include "PageMarkup.h"

#include <QUrl>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace office::page {

QString escapedText(const QString &text)
{
    QString escaped;
    escaped.reserve(text.size());
    for (const QChar c : text) {
        switch (c.unicode()) {
        case u'&':
            escaped += u"&amp;"_s;
            break;
        case u'<':
            escaped += u"&lt;"_s;
            break;
        case u'>':
            escaped += u"&gt;"_s;
            break;
        default:
            escaped += c;
        }
    }
    return escaped;
}

QByteArray numericReference(char32_t character)
{
    return "&#" + QByteArray::number(uint(character)) + ';';
}

namespace {

bool isAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isAsciiAlnum(char c) { return isAsciiLetter(c) || (c >= '0' && c <= '9'); }

// Whether `before` ends in "&" and the name or number of a reference without
// its ";" (the longest reference name has 32 letters).
bool endsInOpenReference(const QByteArray &before)
{
    for (qsizetype i = before.size() - 1, seen = 0; i >= 0 && seen <= 34; --i, ++seen) {
        const char c = before[i];
        if (c == '&')
            return true;
        if (!isAsciiAlnum(c) && c != '#')
            return false;
    }
    return false;
}

} // namespace

bool joinsBytesBefore(const QByteArray &before, char first)
{
    if (before.endsWith('<'))
        return isAsciiLetter(first) || first == '/' || first == '!' || first == '?';
    return (isAsciiAlnum(first) || first == '#' || first == ';') && endsInOpenReference(before);
}

QString quotedAttribute(const QString &value)
{
    return u'"' + escapedText(value).replace(u'"', u"&quot;"_s) + u'"';
}

QString fileUrl(const QString &path)
{
    return QString::fromLatin1(QUrl::fromLocalFile(path).toEncoded());
}

namespace {

// A length of the picture in the page's pixels, 96 to the inch: its own
// pixels at its resolution, at least one.
QString pagePixels(int pixels, int dotsPerInch)
{
    constexpr int pagePixelsPerInch = 96;
    if (dotsPerInch <= 0 || dotsPerInch == pagePixelsPerInch)
        return QString::number(pixels);
    return QString::number(std::max(1, int(std::lround(double(pixels) * pagePixelsPerInch / dotsPerInch))));
}

} // namespace

QString imageMarkup(const ImageElement &image)
{
    return u"<img border=%1 src=%2 align=%3 width=%4 height=%5 Alt=%6>"_s.arg(
        quotedAttribute(u"0"_s), quotedAttribute(fileUrl(image.source)), quotedAttribute(u"texttop"_s),
        quotedAttribute(pagePixels(image.width, image.dotsPerInch)),
        quotedAttribute(pagePixels(image.height, image.dotsPerInch)), quotedAttribute(image.alt));
}

} // namespace office::page
