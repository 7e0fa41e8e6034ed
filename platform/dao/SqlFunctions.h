#pragma once

struct sqlite3;

namespace dao {

// Registers on a connection the SQL functions of the Jet dialect:
//   like(pattern, value)  what "value LIKE pattern" calls: JetLikePattern rules;
//                         NULL when either is NULL
//   First(x)              aggregate: x of the first row of the group (which may
//                         be NULL); NULL for a group of no rows
void registerJetFunctions(sqlite3 *db);

} // namespace dao
