/*
 * Adds two SQL functions to a connection. like replaces SQLite's LIKE with JetLikePattern matching
 * and keeps the compiled pattern while a statement's pattern stays the same. First is an aggregate
 * that returns the first value of each group, copied when the group's first row arrives and freed
 * in the final step. registerJetFunctions must run on a connection before its SQL can use either
 * function.
 */
#include "SqlFunctions.h"

#include "JetLikePattern.h"
#include "SqliteHandle.h"

#include <sqlite3.h>

#include <memory>

namespace dao {
namespace {

QStringView textOf(sqlite3_value *value)
{
    // sqlite3_value_text16 is called before sqlite3_value_bytes16 so the length in bytes refers to
    // that UTF-16 text, and halving it gives the character count.
    const auto *text = static_cast<const char16_t *>(sqlite3_value_text16(value));
    return QStringView(text, sqlite3_value_bytes16(value) / qsizetype(sizeof(char16_t)));
}

void deletePattern(void *pattern)
{
    delete static_cast<JetLikePattern *>(pattern);
}

// A statement calls like() once per row with the same pattern: the compiled
// pattern is kept as SQLite's auxiliary data of argument 0.
void jetLike(sqlite3_context *context, int, sqlite3_value **arguments)
{
    // A Null pattern or Null text gives Null, not false.
    if (sqlite3_value_type(arguments[0]) == SQLITE_NULL || sqlite3_value_type(arguments[1]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    try {
        // SQLite drops the auxiliary data of argument 0 when that argument's value changes, so a
        // kept pattern is always the current one.
        if (const auto *kept = static_cast<const JetLikePattern *>(sqlite3_get_auxdata(context, 0))) {
            sqlite3_result_int(context, kept->matches(textOf(arguments[1])));
            return;
        }
        auto pattern = std::make_unique<JetLikePattern>(textOf(arguments[0]));
        sqlite3_result_int(context, pattern->matches(textOf(arguments[1])));
        // SQLite may free the pattern at once, so it is handed over last.
        sqlite3_set_auxdata(context, 0, pattern.release(), deletePattern);
    } catch (const std::bad_alloc &) {
        // An allocation failure becomes SQLite's out-of-memory error instead of leaving the
        // callback.
        sqlite3_result_error_nomem(context);
    }
}

struct FirstOfGroup {
    sqlite3_value *value; // a copy of the first row's argument; null before it
};

void firstStep(sqlite3_context *context, int, sqlite3_value **arguments)
{
    // The aggregate context is zero-filled when first allocated, so value stays null until the
    // group's first row.
    auto *first = static_cast<FirstOfGroup *>(sqlite3_aggregate_context(context, sizeof(FirstOfGroup)));
    if (!first) {
        sqlite3_result_error_nomem(context);
        return;
    }
    // Only the first row's value is copied; later rows leave it as it is.
    if (!first->value && !(first->value = sqlite3_value_dup(arguments[0])))
        sqlite3_result_error_nomem(context);
}

void firstFinal(sqlite3_context *context)
{
    // Size 0 allocates nothing, so a group with no rows gets a null context and returns Null.
    auto *first = static_cast<FirstOfGroup *>(sqlite3_aggregate_context(context, 0));
    if (!first || !first->value) {
        sqlite3_result_null(context);
        return;
    }
    // sqlite3_result_value copies the value, so the copy kept in the context can be freed next.
    sqlite3_result_value(context, first->value);
    sqlite3_value_free(first->value);
}

} // namespace

void registerJetFunctions(sqlite3 *db)
{
    // SQLite runs "x LIKE y" as like(y, x), so argument 0 is the pattern. UTF-16 matches the text
    // that textOf reads.
    const bool registered =
        sqlite3_create_function_v2(db, "like", 2, SQLITE_UTF16 | SQLITE_DETERMINISTIC, nullptr, jetLike,
                                   nullptr, nullptr, nullptr) == SQLITE_OK
        && sqlite3_create_function_v2(db, "First", 1, SQLITE_UTF8, nullptr, nullptr, firstStep, firstFinal,
                                      nullptr) == SQLITE_OK;
    // If either function fails to register, the connection's SQLite error is raised.
    if (!registered)
        throw sqliteError(db);
}

} // namespace dao
