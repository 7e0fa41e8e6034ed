#pragma once

#include <QSet>
#include <QString>
#include <QStringList>

#include <filesystem>

// The missing-character log of one conversion run: the entries of the log file
// as last loaded, plus the formulas that the run could not resolve, so that
// each is reported once and never asked about again.
//
// The run's driver calls startRun() first and SaveMissingLog() at its end
// when changed(); a caller looks an item up only after ensureLoaded().
class MissingCharacterLog {
public:
    explicit MissingCharacterLog(std::filesystem::path windowsDir);

    // Forgets the list and clears the loaded and changed flags.
    void startRun();

    // Reads the log into the list: the entries of the log file, then those of
    // its companion (missing files are an empty log). False when a file exists
    // but cannot be read: the list is then empty.
    bool LoadMissingLog();

    // LoadMissingLog() unless the list was loaded in this run; marks it loaded.
    bool ensureLoaded();

    // Whether the item equals an entry, exactly (code unit by code unit). On
    // a hit the caller writes nothing for the item and does not ask again.
    bool IsInMissingLog(const QString &item) const;

    // Adds an item that the run could not resolve, and marks the log changed.
    void add(const QString &item);

    struct SaveResult {
        bool saved = false;  // false: the file could not be read or written
        int unwritable = 0;  // added items neither log file can hold, not written
    };

    // Adds to the log the items added in this run that it can hold and does
    // not hold yet (see missinglog::appendEntries), then empties
    // the list and clears both flags. When the file cannot be read or written
    // it is left as it was and the list is kept.
    SaveResult SaveMissingLog();

    const QStringList &items() const { return entries; } // file order, then additions
    qsizetype count() const { return entries.size(); }
    bool loaded() const { return isLoaded; }
    bool changed() const { return isChanged; }
    std::filesystem::path file() const;

private:
    std::filesystem::path windowsDir;
    QStringList entries;
    QSet<QString> lookup;
    QStringList added;
    bool isLoaded = false;
    bool isChanged = false;
};
