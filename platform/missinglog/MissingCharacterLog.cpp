/*
 * Keeps one run's view of the missing-character log in memory. `entries` holds the loaded entries
 * and then this run's additions, `lookup` holds the same items as a set for exact matching, and
 * `added` holds only the additions, which SaveMissingLog appends to the file.
 */
#include "MissingCharacterLog.h"

#include "MissingLogFile.h"

#include <algorithm>

MissingCharacterLog::MissingCharacterLog(std::filesystem::path windowsDir)
    : windowsDir(std::move(windowsDir))
{
}

std::filesystem::path MissingCharacterLog::file() const
{
    return missinglog::missingLogFile(windowsDir);
}

void MissingCharacterLog::startRun()
{
    entries.clear();
    lookup.clear();
    added.clear();
    isLoaded = false;
    isChanged = false;
}

bool MissingCharacterLog::LoadMissingLog()
{
    const std::optional<QStringList> read = missinglog::readEntries(file());
    entries = read.value_or(QStringList());
    lookup = QSet<QString>(entries.cbegin(), entries.cend());
    added.clear();
    return read.has_value();
}

bool MissingCharacterLog::ensureLoaded()
{
    if (isLoaded)
        return true;
    // Set before reading, so a failed read is not retried: later calls return true with an empty
    // list.
    isLoaded = true;
    return LoadMissingLog();
}

bool MissingCharacterLog::IsInMissingLog(const QString &item) const
{
    return lookup.contains(item);
}

void MissingCharacterLog::add(const QString &item)
{
    entries.append(item);
    lookup.insert(item);
    added.append(item);
    isChanged = true;
}

MissingCharacterLog::SaveResult MissingCharacterLog::SaveMissingLog()
{
    // Counted by the same encodingFor test that appendEntries uses to skip an item.
    const auto unwritable = std::count_if(added.cbegin(), added.cend(),
                                          [](const QString &item) { return !missinglog::encodingFor(item); });
    const lockedfile::Update update = missinglog::appendEntries(file(), added);
    const bool saved =
        update == lockedfile::Update::Written || update == lockedfile::Update::Unchanged;
    // Only on success, since startRun also clears isLoaded: the next ensureLoaded rereads the
    // file, appended entries included, and a failed save keeps `added`.
    if (saved)
        startRun();
    return {saved, static_cast<int>(unwritable)};
}
