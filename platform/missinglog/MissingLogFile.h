#pragma once

#include "LockedFile.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <filesystem>
#include <functional>
#include <optional>

// The missing-character log file "usrglyf.txt" of the Windows folder, which the
// office add-in adds to and the log viewer cleans, and its companion
// "usrglyf.utf8.txt" beside it, which holds the entries that code page 950
// cannot: the components beyond Big5 (丨, 亻, 冖, ...) and beyond the BMP.
// Both are one log: an entry is in one of them, read, written and cleaned by
// the same rules under the same writers' lock.
//
// Text in code page 950 (the companion in UTF-8), one entry a line: a double
// quote, the entry, a double quote, CR LF; nothing escaped. Reading takes one
// field after another to the end of the file: blanks before a field are
// skipped; a line that starts and ends with a quote is one field, everything
// between its first and its last quote (so an entry that holds a quote or a
// comma is read whole); any other quoted field runs to the next quote (or the
// end of its line) and whatever follows it up to the next comma or line break
// is dropped; a field without quotes ends at a comma or a line break and loses
// its trailing blanks. Lines may end in CR LF, LF or CR, the last one in
// nothing. Empty fields (blank lines among them) are no entries.
namespace missinglog {

// The encodings of the log file and of its companion, in that order.
enum class Encoding { Codepage950, Utf8 };

std::filesystem::path missingLogFile(const std::filesystem::path &windowsDir);
// The companion of a log file: "usrglyf.utf8.txt" beside "usrglyf.txt".
std::filesystem::path companionFile(const std::filesystem::path &log);

QStringList parseEntries(const QByteArray &bytes, Encoding encoding = Encoding::Codepage950);

// Whether the entry reads back as itself from its line in the file of that
// encoding: not empty, no double quote, CR or LF, and every character in the
// encoding (code page 950 would write "?" for the others).
bool fits(const QString &entry, Encoding encoding = Encoding::Codepage950);
// The file an entry goes to: the log when code page 950 holds it, else the
// companion; nullopt when neither can (a quote, a line break, a lone
// surrogate, nothing at all).
std::optional<Encoding> encodingFor(const QString &entry);

// The entry's line (the entry must fit).
QByteArray entryLine(const QString &entry, Encoding encoding = Encoding::Codepage950);

// The log's entries, those of the file then those of its companion: none when
// both are missing, nullopt when one exists but cannot be read.
std::optional<QStringList> readEntries(const std::filesystem::path &log);

// Adds the entries that fit and are not yet in the log, in their order, at the
// end of the file that holds them (the files' own bytes stay as they are),
// under the writers' lock, so that entries that another program added or
// removed meanwhile stay so. A file is not touched when nothing is added to it.
lockedfile::Update appendEntries(const std::filesystem::path &log, const QStringList &entries);

// Rewrites the log with the entries now in it for which `keep` is true, in
// their order, under the writers' lock; a file is not touched when every entry
// of it is kept. A line whose entries all stay keeps its bytes (with CR LF
// added when it is the last line and has no line break); an entry that stays
// from a line that loses another goes on a line of its own, in quotes, its
// bytes as they were; blank lines go.
lockedfile::Update removeEntries(const std::filesystem::path &log,
                                 const std::function<bool(const QString &)> &keep);

} // namespace missinglog
