/*
 * Implements jet_candidates as an eponymous SQLite virtual table whose client data is the
 * CharacterIndexStore, which connect copies into each table. bestIndex accepts only plans that
 * give table, column and pattern by equality. filter then asks the store for the matching rowids
 * and keeps them in the cursor, and next, eof and column walk that list by position. Errors from
 * the store become SQLite result codes.
 */
#include "CandidateRowsTable.h"

#include "CharacterIndexStore.h"
#include "EngineError.h"
#include "SqliteHandle.h"

#include <sqlite3.h>

#include <vector>

namespace dao {
namespace {

enum Column { rowColumn, tableColumn, columnColumn, patternColumn, columnCount };

struct CandidateTable {
    sqlite3_vtab base; // first: SQLite hands back a pointer to it
    CharacterIndexStore *store;
};

struct CandidateCursor {
    sqlite3_vtab_cursor base; // first: SQLite hands back a pointer to it
    // The rowids that the last filter returned, ascending; next is the position of the current
    // one.
    std::vector<qint64> rows;
    size_t next = 0;
};

QString textOf(sqlite3_value *value)
{
    const auto *text = static_cast<const char16_t *>(sqlite3_value_text16(value));
    return QString::fromUtf16(text, sqlite3_value_bytes16(value) / qsizetype(sizeof(char16_t)));
}

int connect(sqlite3 *db, void *store, int, const char *const *, sqlite3_vtab **table, char **)
{
    const int rc = sqlite3_declare_vtab(db, "CREATE TABLE x(row INTEGER, tbl HIDDEN, col HIDDEN, pattern HIDDEN)");
    if (rc != SQLITE_OK)
        return rc;
    auto *candidates = new (std::nothrow) CandidateTable{};
    if (!candidates)
        return SQLITE_NOMEM;
    candidates->store = static_cast<CharacterIndexStore *>(store);
    *table = &candidates->base;
    return SQLITE_OK;
}

int disconnect(sqlite3_vtab *table)
{
    delete reinterpret_cast<CandidateTable *>(table);
    return SQLITE_OK;
}

// Usable only with all three arguments given: then it yields few rows, in
// rowid order.
int bestIndex(sqlite3_vtab *, sqlite3_index_info *info)
{
    int given = 0;
    for (int i = 0; i < info->nConstraint; ++i) {
        const auto &constraint = info->aConstraint[i];
        // Constraints on row (0) or on the rowid (-1), and any that are not equality, are left for
        // SQLite to check.
        if (constraint.iColumn <= rowColumn || constraint.op != SQLITE_INDEX_CONSTRAINT_EQ)
            continue;
        // An equality on a hidden column that this plan cannot supply rejects the plan, so SQLite
        // tries one where it can.
        if (!constraint.usable)
            return SQLITE_CONSTRAINT;
        // Column numbers double as argument positions: table (1), column (2) and pattern (3)
        // arrive as argv[0], argv[1] and argv[2] in filter. omit tells SQLite not to test them
        // again, and column's Nulls depend on that.
        info->aConstraintUsage[i].argvIndex = constraint.iColumn;
        info->aConstraintUsage[i].omit = 1;
        given |= 1 << constraint.iColumn;
    }
    if (given != ((1 << tableColumn) | (1 << columnColumn) | (1 << patternColumn)))
        return SQLITE_CONSTRAINT;
    info->estimatedRows = 10;
    info->estimatedCost = 10;
    // The rows come out ascending, so a single ascending ORDER BY row needs no sort.
    info->orderByConsumed = info->nOrderBy == 1 && info->aOrderBy[0].iColumn == rowColumn && !info->aOrderBy[0].desc;
    return SQLITE_OK;
}

int open(sqlite3_vtab *, sqlite3_vtab_cursor **cursor)
{
    auto *opened = new (std::nothrow) CandidateCursor{};
    if (!opened)
        return SQLITE_NOMEM;
    *cursor = &opened->base;
    return SQLITE_OK;
}

int close(sqlite3_vtab_cursor *cursor)
{
    delete reinterpret_cast<CandidateCursor *>(cursor);
    return SQLITE_OK;
}

int filter(sqlite3_vtab_cursor *cursor, int, const char *, int argc, sqlite3_value **argv)
{
    auto *candidates = reinterpret_cast<CandidateCursor *>(cursor);
    auto *table = reinterpret_cast<CandidateTable *>(cursor->pVtab);
    candidates->rows.clear();
    candidates->next = 0;
    if (argc != 3 || sqlite3_value_type(argv[2]) == SQLITE_NULL)
        return SQLITE_OK; // a Null pattern matches no row
    try {
        candidates->rows = table->store->rowsHolding(textOf(argv[0]), textOf(argv[1]), textOf(argv[2]));
        return SQLITE_OK;
    } catch (const EngineError &error) {
        // The old message is freed before the new one is set; SQLite reports zErrMsg along with
        // SQLITE_ERROR.
        sqlite3_free(table->base.zErrMsg);
        table->base.zErrMsg = sqlite3_mprintf("%s", error.Description().toUtf8().constData());
        return SQLITE_ERROR;
    } catch (const std::bad_alloc &) {
        return SQLITE_NOMEM;
    }
}

int next(sqlite3_vtab_cursor *cursor)
{
    ++reinterpret_cast<CandidateCursor *>(cursor)->next;
    return SQLITE_OK;
}

int eof(sqlite3_vtab_cursor *cursor)
{
    const auto *candidates = reinterpret_cast<CandidateCursor *>(cursor);
    return candidates->next >= candidates->rows.size();
}

int column(sqlite3_vtab_cursor *cursor, sqlite3_context *context, int column)
{
    const auto *candidates = reinterpret_cast<CandidateCursor *>(cursor);
    // Hidden columns read as Null; SQLite does not compare them, because bestIndex marked their
    // constraints omitted.
    if (column == rowColumn)
        sqlite3_result_int64(context, candidates->rows[candidates->next]);
    else
        sqlite3_result_null(context);
    return SQLITE_OK;
}

int rowid(sqlite3_vtab_cursor *cursor, sqlite_int64 *rowid)
{
    *rowid = sqlite_int64(reinterpret_cast<CandidateCursor *>(cursor)->next);
    return SQLITE_OK;
}

sqlite3_module makeModule()
{
    sqlite3_module module{};
    module.xConnect = connect; // no xCreate: used as a function, never created
    module.xBestIndex = bestIndex;
    module.xDisconnect = disconnect;
    // Disconnect also serves as destroy, because the table keeps nothing beyond its struct.
    module.xDestroy = disconnect;
    module.xOpen = open;
    module.xClose = close;
    module.xFilter = filter;
    module.xNext = next;
    module.xEof = eof;
    module.xColumn = column;
    module.xRowid = rowid;
    return module;
}

const sqlite3_module candidateModule = makeModule();

} // namespace

void registerCandidateRowsTable(sqlite3 *db, CharacterIndexStore *store)
{
    // No destructor is passed, because the module does not own the store.
    if (sqlite3_create_module_v2(db, "jet_candidates", &candidateModule, store, nullptr) != SQLITE_OK)
        throw sqliteError(db);
}

} // namespace dao
