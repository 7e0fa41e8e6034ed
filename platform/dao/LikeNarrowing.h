#pragma once

#include <QString>
#include <QStringList>
#include <QVariantList>

#include <functional>
#include <optional>

namespace dao {

// The columns of a table as the file spells them, with the table's own
// spelling; none when the file has no such table.
struct TableColumns {
    QString table;
    QStringList columns;
};
using ColumnsOf = std::function<std::optional<TableColumns>(const QString &table)>;

// The SQL text of a query over one table with each "column LIKE pattern" of
// its WHERE clause whose pattern requires a character (JetLikePattern::
// requiredCharacters) narrowed to the rows that the character index gives:
//   (column LIKE pattern AND rowid IN (SELECT row FROM jet_candidates(...)))
// so that SQLite reads those rows only, and the Like and every other
// condition are applied to them as before. The pattern is a quoted text or a
// ? parameter, whose value params gives; ? parameters become ?1, ?2, ... in
// order, which binds them as before.
//
// The WHERE clause must be conditions joined by AND, OR and parentheses
// alone: a Like there holds for a row outside the index's rows neither when
// the column is Null nor otherwise, and no NOT or other operator can turn
// its false into true, so the query selects the same rows. Anything else
// (joins, NOT, IS, functions, subqueries, named parameters) leaves the text
// as it is: none when nothing is narrowed.
std::optional<QString> narrowLikes(const QString &sql, const QVariantList &params, const ColumnsOf &columnsOf);

} // namespace dao
