/*
 * Writes a character format into a picture name and reads it back: key=value fields after a
 * prefix, bare flag names, and the tag last.
 */
#include "PictureFormat.h"

#include <QUrl>

using namespace Qt::StringLiterals;

namespace pictureFormat {

namespace {

const QString prefix = u"glyphkeep-format:"_s;

struct Flag {
    const char16_t *name;
    bool office::CharFormat::*member;
};

constexpr Flag flags[] = {{u"bold", &office::CharFormat::bold},
                          {u"italic", &office::CharFormat::italic},
                          {u"underline", &office::CharFormat::underline},
                          {u"strikeout", &office::CharFormat::strikeOut}};

} // namespace

QString nameOf(const office::CharFormat &format, const QString &tag)
{
    // Percent-encoding the font name keeps ';' and '=' out of it. Only the low 24 bits of color
    // are written, as six upper-case hex digits: 0xFF gives 0000FF.
    QString name = prefix + u"font="_s + QString::fromLatin1(QUrl::toPercentEncoding(format.fontName))
                    + u";size="_s + QString::number(format.size) + u";color="_s
                    + QString::number(format.color & 0xFFFFFFu, 16).rightJustified(6, u'0').toUpper();
    for (const Flag &flag : flags)
        if (format.*flag.member)
            name += u';' + QString::fromUtf16(flag.name);
    return name + u';' + tag;
}

std::optional<office::CharFormat> formatOf(const QString &name)
{
    if (!name.startsWith(prefix))
        return std::nullopt;
    office::CharFormat format;
    bool font = false;
    bool size = false;
    bool color = false;
    for (const QString &field : name.mid(prefix.size()).split(u';')) {
        const qsizetype equals = field.indexOf(u'=');
        const QString key = field.left(equals);
        // A field without '=' has an empty value and can only be a flag.
        const QString value = equals < 0 ? QString() : field.mid(equals + 1);
        if (key == u"font"_s) {
            format.fontName = QUrl::fromPercentEncoding(value.toLatin1());
            font = !format.fontName.isEmpty();
        } else if (key == u"size"_s) {
            format.size = value.toDouble(&size);
        } else if (key == u"color"_s) {
            format.color = value.toUInt(&color, 16);
        } else {
            for (const Flag &flag : flags)
                if (equals < 0 && key == QString::fromUtf16(flag.name))
                    format.*flag.member = true;
        }
    }
    // The font must be non-empty and size and color must parse, else the name is treated as not a
    // format name.
    if (!font || !size || !color)
        return std::nullopt;
    return format;
}

} // namespace pictureFormat
