/*
 * Lowers A-Z in each UTF-16 unit of a text and leaves every other unit unchanged.
 */
#include "AsciiCase.h"

namespace dao {

QString foldAscii(QStringView text)
{
    QString folded(text.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i)
        folded[i] = QChar(char16_t(foldAscii(text[i].unicode())));
    return folded;
}

} // namespace dao
