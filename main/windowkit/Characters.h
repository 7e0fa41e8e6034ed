#pragma once

#include <QString>
#include <QStringList>

// The characters of a text for the component search: a surrogate pair (a
// character outside the BMP, such as CJK Ext B) is one character, never two
// halves, so that a search neither looks up nor sorts half a character.
namespace characters {

QStringList split(const QString &text);
qsizetype count(const QString &text);
inline bool isOne(const QString &text)
{
    return count(text) == 1;
}

} // namespace characters
