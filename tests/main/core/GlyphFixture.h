#pragma once

#include "SharedState.h"

#include <QMap>
#include <QString>
#include <QTemporaryDir>

#include <ostream>

// Failing comparisons of texts print the text itself.
void PrintTo(const QString &text, std::ostream *os);

// Formula text written with stand-ins for the composition symbols:
//   ＋ － ＊  the join operators of kinds 1, 2, 3 (U+F6A4, U+F6A3, U+F6A5)
//   ④ to ⑪   the repeat symbols of rows 4 to 11 (U+F6A6 to U+F6AD)
//   （ ）    the brackets (U+F6AE, U+F6AF)
//   〇       the last symbol (U+F6B0)
// Also usable on SQL text: the stand-ins appear nowhere else.
QString withSymbols(QString text);

// connectionSymbols as table 符號 holds them, for tests without databases.
void loadConnectionSymbols(SharedState &state);

// A shared state opened as start-up opens it, on the fixture databases of a
// temporary folder: glyphkeep.mdb with the base rows (rows/base-main.sql) and
// mainRows after them, the script databases with their rows. The symbols in
// the rows are written with the stand-ins of withSymbols.
class GlyphFixture
{
public:
    explicit GlyphFixture(const QString &mainRows = {}, const QMap<QString, QString> &scriptRows = {});

    SharedState &state() { return shared; }

private:
    QTemporaryDir dir;
    SharedState shared;
};
