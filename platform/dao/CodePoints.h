#pragma once

#include <QStringView>

namespace dao {

// The code point at pos, and pos moved past it: a surrogate pair is one code
// point, a lone surrogate stands for itself. The engine's Like patterns and
// the character index read text so.
inline char32_t nextCodePoint(QStringView text, qsizetype &pos)
{
    const QChar first = text[pos++];
    if (first.isHighSurrogate() && pos < text.size() && text[pos].isLowSurrogate())
        return QChar::surrogateToUcs4(first, text[pos++]);
    return first.unicode();
}

} // namespace dao
