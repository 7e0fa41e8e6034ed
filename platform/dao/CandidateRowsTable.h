#pragma once

struct sqlite3;

namespace dao {

class CharacterIndexStore;

// Registers on a connection the table-valued function
//   jet_candidates(table, column, pattern)
// whose one column `row` lists, ascending, the rowids of the table's rows
// whose column holds every character that the Like pattern requires
// (CharacterIndexStore). A query narrows "column LIKE pattern" to those rows
// with "rowid IN (SELECT row FROM jet_candidates(...))". The store must
// outlive the connection's statements.
void registerCandidateRowsTable(sqlite3 *db, CharacterIndexStore *store);

} // namespace dao
