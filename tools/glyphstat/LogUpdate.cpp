/*
 * Reads the log's entries through missinglog, asks a caller-given lookup about each one, and
 * rewrites the file without the entries it resolved. The count comes from reading the file again.
 * A read that fails raises path/file access. So does a rewrite that neither writes nor leaves the
 * file unchanged.
 */
#include "LogUpdate.h"

#include "MissingLogFile.h"
#include "RuntimeErrors.h"

#include <QSet>

namespace logUpdate {
namespace {

QStringList LoadEntries(const std::filesystem::path &log)
{
    std::optional<QStringList> entries = missinglog::readEntries(log);
    if (!entries)
        throw runtimeError::pathFileAccess();
    return *std::move(entries);
}

QSet<QString> MarkFound(const QStringList &entries, const std::function<bool(const QString &)> &EntryInDatabase)
{
    QSet<QString> found;
    // Duplicate entries collapse into one set member, and the rewrite then drops every line equal
    // to it.
    for (const QString &entry : entries) {
        if (EntryInDatabase(entry))
            found.insert(entry);
    }
    return found;
}

void RewriteLog(const std::filesystem::path &log, const QSet<QString> &found)
{
    if (found.isEmpty())
        return;
    // The predicate keeps whatever was not resolved, so lines added after LoadEntries stay.
    const lockedfile::Update update =
        missinglog::removeEntries(log, [&](const QString &entry) { return !found.contains(entry); });
    if (update != lockedfile::Update::Written && update != lockedfile::Update::Unchanged)
        throw runtimeError::pathFileAccess();
}

} // namespace

int CountEntries(const std::filesystem::path &log)
{
    return int(LoadEntries(log).size());
}

int updateLog(const std::filesystem::path &log, const std::function<bool(const QString &)> &EntryInDatabase)
{
    RewriteLog(log, MarkFound(LoadEntries(log), EntryInDatabase));
    // Counted from the rewritten file rather than from the set, so entries added meanwhile are
    // included.
    return CountEntries(log);
}

} // namespace logUpdate
