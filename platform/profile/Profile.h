#pragma once

#include <QString>

#include <filesystem>
#include <span>

// The Windows profile functions on settings files in code page 950, with the
// behaviours callers of the platform rely on. The line syntax (sections, keys,
// blanks, name matching, NUL bytes, line breaks) is ProfileFile's. A missing
// or unreadable file reads like an empty one. Files are read afresh on every
// call and never locked: another program may write the same file in between.
namespace profile {

// The whole number at the start of the value: an optional sign, then decimal
// digits; what follows them ("abc", a fraction, blanks) is ignored, so "0x1F"
// reads as 0. The value is the one GetPrivateProfileString gives: "\"12\""
// reads as 12. A number beyond the range of int clamps to INT_MIN or INT_MAX.
// A missing file, section or key, an empty value, and a value that does not
// begin with a number ("x1", "- 5") give `defaultValue`.
int GetPrivateProfileInt(const QString &section, const QString &key, int defaultValue,
                         const std::filesystem::path &file);

// The value without the blanks around it, and without one pair of matching
// quotes (" or ') that enclose it whole; an empty value gives "". When the
// file, the section or the key is missing it gives `defaultValue` without its
// trailing blanks. Either is cut to fit a platform buffer of `bufferSize`
// bytes with its closing NUL: at most bufferSize - 1 bytes of code page 950,
// never half of a double-byte character (bufferSize below 2 gives "").
QString GetPrivateProfileString(const QString &section, const QString &key,
                                const QString &defaultValue, int bufferSize,
                                const std::filesystem::path &file);

// Sets `key` in `section` to `value` (written as given, blanks included) as
// ProfileFile::setValue edits the file, and creates the file when it is
// missing (never its folder). The file is replaced through a temporary file in
// its folder and a rename (replaceFile), so it is never left half written. What
// ProfileFile::readsBack turns down (a CR, LF or NUL anywhere, "]" in the
// section, "=" in the key, a key beginning with "[") is refused: false, and
// the file is not touched. A write that fails (read-only file or folder, full
// disk) returns false and leaves the file as it was.
bool WritePrivateProfileString(const QString &section, const QString &key, const QString &value,
                               const std::filesystem::path &file);

struct ProfileEdit {
    QString section;
    QString key;
    QString value;
};

// The edits, in order, as that many WritePrivateProfileString calls would
// make them, in one replacement of the file: it ends with exactly the bytes
// those calls would leave, or, after a crash or a failure, as it was before.
// An edit that WritePrivateProfileString would refuse is left out and the
// others are made; false then, as when the write fails. When every edit is
// refused the file is not touched.
bool WritePrivateProfileStrings(std::span<const ProfileEdit> edits, const std::filesystem::path &file);

} // namespace profile
