/*
 * Builds 21 strings: sixteen even sizes from 10 to 40, then five larger sizes.
 */
#include "FontSizes.h"

QStringList fontSizeItems()
{
    QStringList sizes;
    for (int size = 10; size <= 40; size += 2)
        sizes.append(QString::number(size));
    for (int size : {44, 48, 52, 60, 72})
        sizes.append(QString::number(size));
    return sizes;
}
