#pragma once

#include "LockedFile.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <filesystem>
#include <functional>
#include <optional>

// The missing-character log file "usrglyf.txt" of the Windows folder, which the
// office add-in adds to and the log viewer cleans.
//
// Text in code page 950, one entry a line: a double quote, the entry, a double
// quote, CR LF; nothing escaped. Reading takes one field after another to the
// end of the file: blanks before a field are skipped; a line that starts and
// ends with a quote is one field, everything between its first and its last
// quote (so an entry that holds a quote or a comma is read whole); any other
// quoted field runs to the next quote (or the end of its line) and whatever
// follows it up to the next comma or line break is dropped; a field without
// quotes ends at a comma or a line break and loses its trailing blanks. Lines
// may end in CR LF, LF or CR, the last one in nothing. Empty fields (blank
// lines among them) are no entries.
namespace missinglog {

std::filesystem::path missingLogFile(const std::filesystem::path &windowsDir);

QStringList parseEntries(const QByteArray &bytes);

// Whether the entry reads back as itself from its line: not empty, no double
// quote, CR or LF, and every character in code page 950 (which would write
// "?" for the others).
bool fits(const QString &entry);

// The entry's line (the entry must fit).
QByteArray entryLine(const QString &entry);

// The file's entries: none when it is missing, nullopt when it cannot be read.
std::optional<QStringList> readEntries(const std::filesystem::path &file);

// Adds the entries that fit and are not yet in the file, in their order, at
// its end (the file's own bytes stay as they are), under the writers' lock, so
// that entries that another program added or removed meanwhile stay so. The
// file is not touched when there is nothing to add.
lockedfile::Update appendEntries(const std::filesystem::path &file, const QStringList &entries);

// Rewrites the file with the entries now in it for which `keep` is true, in
// their order, under the writers' lock; not touched when every entry is kept.
// A line whose entries all stay keeps its bytes (with CR LF added when it is
// the last line and has no line break); blank lines go.
lockedfile::Update removeEntries(const std::filesystem::path &file,
                                 const std::function<bool(const QString &)> &keep);

} // namespace missinglog
