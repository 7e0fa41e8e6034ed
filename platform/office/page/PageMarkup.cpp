#include "PageMarkup.h"

#include <QUrl>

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

QString quotedAttribute(const QString &value)
{
    return u'"' + escapedText(value).replace(u'"', u"&quot;"_s) + u'"';
}

QString fileUrl(const QString &path)
{
    return QString::fromLatin1(QUrl::fromLocalFile(path).toEncoded());
}

QString imageMarkup(const ImageElement &image)
{
    return u"<img border=%1 src=%2 align=%3 width=%4 height=%5 Alt=%6>"_s.arg(
        quotedAttribute(u"0"_s), quotedAttribute(fileUrl(image.source)), quotedAttribute(u"texttop"_s),
        quotedAttribute(QString::number(image.width)), quotedAttribute(QString::number(image.height)),
        quotedAttribute(image.alt));
}

} // namespace office::page
