/*
 * Converts between row and column numbers and Excel addresses; the column letters count from A as
 * 1, in base 26 with no zero.
 */
#include "CellAddress.h"

#include <QRegularExpression>

namespace office {

QString cellAddress(int row, int column)
{
    QString letters;
    for (int c = column; c > 0; c = (c - 1) / 26)
        letters.prepend(QChar(u'A' + (c - 1) % 26));
    return QStringLiteral("$%1$%2").arg(letters).arg(row);
}

std::pair<int, int> parseCellAddress(const QString& address)
{
    // At most three letters (ZZZ is 18278) and seven digits, so the column and row sums stay
    // within int.
    static const QRegularExpression form(QStringLiteral("^\\$?([A-Za-z]{1,3})\\$?([1-9][0-9]{0,6})$"));
    const auto match = form.match(address);
    if (!match.hasMatch())
        return {0, 0};
    int column = 0;
    for (QChar c : match.captured(1).toUpper())
        column = column * 26 + (c.unicode() - u'A' + 1);
    return {match.captured(2).toInt(), column};
}

} // namespace office
