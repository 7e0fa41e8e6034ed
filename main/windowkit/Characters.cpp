#include "Characters.h"

namespace characters {
namespace {

// Code units of the character that starts at `at`: 2 for a whole surrogate
// pair, else 1 (a lone half counts as a character of its own).
qsizetype lengthAt(const QString &text, qsizetype at)
{
    const bool pair = text[at].isHighSurrogate() && at + 1 < text.size() && text[at + 1].isLowSurrogate();
    return pair ? 2 : 1;
}

} // namespace

QStringList split(const QString &text)
{
    QStringList result;
    for (qsizetype at = 0; at < text.size();) {
        const qsizetype length = lengthAt(text, at);
        result.append(text.mid(at, length));
        at += length;
    }
    return result;
}

qsizetype count(const QString &text)
{
    qsizetype result = 0;
    for (qsizetype at = 0; at < text.size(); at += lengthAt(text, at))
        ++result;
    return result;
}

} // namespace characters
