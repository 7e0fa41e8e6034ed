/*
 * Builds the escaped text, character references and <img> markup that the page host writes into a
 * page's bytes. It also checks whether new bytes would merge with a tag or reference that ends
 * just before them. imageMarkup brings the rest together: a file URL, sizes in page pixels and
 * escaped values, each in quotes. fileUrl keeps one folder's address per thread.
 */
#include "PageMarkup.h"

#include <QUrl>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace office::page {

QString escapedText(const QString &text)
{
    // Text with nothing to escape is returned as it is, so no new string is built.
    if (std::none_of(text.cbegin(), text.cend(), [](QChar c) { return c == u'&' || c == u'<' || c == u'>'; }))
        return text;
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
    // The number is always decimal: U+1F600 gives "&#128512;".
    return "&#" + QByteArray::number(uint(character)) + ';';
}

namespace {

bool isAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isAsciiAlnum(char c) { return isAsciiLetter(c) || (c >= '0' && c <= '9'); }

// Whether `before` ends in "&" and the name or number of a reference without
// its ";" (the longest reference name has 32 letters).
bool endsInOpenReference(const QByteArray &before)
{
    // At most 35 bytes are walked back, enough for "&", "#" and the longest name. Any byte that
    // cannot be part of a reference stops the walk, so "&amp;x" ends at ";" and gives false.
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
    // Only a last byte of "<" counts here: "<" followed by "b" would read as the tag "<b".
    if (before.endsWith('<'))
        return isAsciiLetter(first) || first == '/' || first == '!' || first == '?';
    // For example, after "&amp", an "x" would read as "&ampx", and a ";" would close the
    // reference.
    return (isAsciiAlnum(first) || first == '#' || first == ';') && endsInOpenReference(before);
}

QString quotedAttribute(const QString &value)
{
    QString escaped = escapedText(value);
    // Only double quotes need escaping, because the value sits between them; single quotes stay.
    if (escaped.contains(u'"'))
        escaped.replace(u'"', u"&quot;"_s);
    return u'"' + escaped + u'"';
}

QString fileUrl(const QString &path)
{
    // The pictures of a run lie in one folder under names that need no
    // encoding ("~cp12.bmp"): the folder's address is made once.
    const qsizetype slash = path.lastIndexOf(u'/');
    const QStringView name = QStringView(path).mid(slash + 1);
    // A name counts as plain when its folder is neither the root (a slash at 0) nor ends in "//",
    // and every character is URL-unreserved. "." and ".." are not plain, because a URL would
    // resolve them.
    const bool plainName = slash > 0 && path[slash - 1] != u'/' && !name.isEmpty() && name != u"." && name != u".."
        && std::all_of(name.begin(), name.end(), [](QChar c) {
               return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'-'
                   || c == u'.' || c == u'_' || c == u'~';
           });
    if (!plainName)
        return QString::fromLatin1(QUrl::fromLocalFile(path).toEncoded());
    // The cache is per thread, so threads never share it. A path in another folder replaces the
    // cached folder and its encoded address.
    static thread_local QString folder;
    static thread_local QString folderUrl;
    if (QStringView(folder) != QStringView(path).first(slash)) {
        folder = path.first(slash);
        folderUrl = QString::fromLatin1(QUrl::fromLocalFile(folder).toEncoded());
    }
    // The name's characters all stand for themselves in a URL, so it is appended without encoding.
    return QString(folderUrl).append(u'/').append(name);
}

namespace {

// A length of the picture in the page's pixels, 96 to the inch: its own
// pixels at its resolution, at least one.
QString pagePixels(int pixels, int dotsPerInch)
{
    constexpr int pagePixelsPerInch = 96;
    // A resolution of zero or below, or one already at 96, keeps the pixel count.
    if (dotsPerInch <= 0 || dotsPerInch == pagePixelsPerInch)
        return QString::number(pixels);
    // For example, 300 px at 72 dpi gives 400, while 1 px at 300 dpi rounds to 0 and is raised to
    // 1.
    return QString::number(std::max(1, int(std::lround(double(pixels) * pagePixelsPerInch / dotsPerInch))));
}

} // namespace

QString imageMarkup(const ImageElement &image)
{
    QString markup;
    // The extra 96 leaves room for the fixed attribute text and the two numbers. URL encoding or
    // escaping can still grow the string past this.
    markup.reserve(image.source.size() + image.alt.size() + 96);
    markup.append(u"<img border=\"0\" src="_s)
        .append(quotedAttribute(fileUrl(image.source)))
        .append(u" align=\"texttop\" width="_s)
        .append(quotedAttribute(pagePixels(image.width, image.dotsPerInch)))
        .append(u" height="_s)
        .append(quotedAttribute(pagePixels(image.height, image.dotsPerInch)))
        .append(u" Alt="_s)
        .append(quotedAttribute(image.alt))
        .append(u'>');
    return markup;
}

} // namespace office::page
