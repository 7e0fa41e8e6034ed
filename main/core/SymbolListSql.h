#pragma once

#include <QString>

// The SELECT of 字形 that lists the members of one symbol class of the
// component palette ("Big5字根" ... "符號"; an unknown name lists 部件外字),
// filtered by stroke count and first stroke where the class has them (a
// value of 0 or less: no filter on that field). Without a filter only 符號
// and 八卦 are ordered. The numbers are the only values in the text.
QString BuildSymbolListSql(const QString &symbolClass, int strokes, int firstStroke);
