#pragma once

#include <QString>

#include <cstdint>

// The Windows registry calls the system makes, over file-backed hives
// (RegistryHive's format, files named in HiveFiles.h).
//
// - A sub-key path is split on "\" (empty names are skipped, so "" and "\"
//   name the key itself); key and value names match without case.
// - An empty value name is the key's default value.
// - Values keep their type and their exact bytes: nothing adds, checks or
//   strips a terminating NUL.
// - Every call reads the hive file afresh; a change is written through a
//   temporary file and a rename under a writers' lock, so programs that write
//   at once lose nothing. A handle names a key, it holds no data: a key removed
//   by another program after an open reads as missing.
// - HKEY_CLASSES_ROOT is HKEY_CURRENT_USER\Software\Classes laid over
//   HKEY_LOCAL_MACHINE\Software\Classes: reads take the user's key or value
//   first; writes go to the user's hive.
// - Results are Windows error codes: 0 success, 2 missing key or value,
//   234 buffer too small, 1009 a hive file that cannot be read or is not a
//   hive, 1013 a change that cannot be saved (the file is then as it was),
//   6 a null handle, 87 a bad argument.
namespace registry {

using LONG = std::int32_t;
using DWORD = std::uint32_t;

struct RegistryKey;
using HKEY = RegistryKey *;

extern const HKEY HKEY_CLASSES_ROOT;
extern const HKEY HKEY_CURRENT_USER;
extern const HKEY HKEY_LOCAL_MACHINE;

constexpr LONG ERROR_SUCCESS = 0;
constexpr LONG ERROR_FILE_NOT_FOUND = 2;
constexpr LONG ERROR_INVALID_HANDLE = 6;
constexpr LONG ERROR_INVALID_PARAMETER = 87;
constexpr LONG ERROR_MORE_DATA = 234;
constexpr LONG ERROR_BADDB = 1009;
constexpr LONG ERROR_CANTWRITE = 1013;

constexpr DWORD REG_NONE = 0;
constexpr DWORD REG_SZ = 1;
constexpr DWORD REG_EXPAND_SZ = 2;
constexpr DWORD REG_BINARY = 3;
constexpr DWORD REG_DWORD = 4;

// Opens an existing key; *result is a new handle to close with RegCloseKey.
LONG RegOpenKeyA(HKEY key, const QString &subKey, HKEY *result);

// Opens the key, creating it and the keys above it when missing.
LONG RegCreateKeyA(HKEY key, const QString &subKey, HKEY *result);

// The default value of `subKey` (of `key` itself when empty). With `data`
// null, or a buffer of *size bytes that holds it, copies it and sets *size to
// its length; a smaller buffer gives 234, *size the length needed and the
// buffer untouched.
LONG RegQueryValueA(HKEY key, const QString &subKey, char *data, LONG *size);

// The value `valueName` of `key`: its type into *type and its bytes as
// RegQueryValueA copies them (`type` and `data` may be null).
LONG RegQueryValueExA(HKEY key, const QString &valueName, DWORD *type, unsigned char *data,
                      DWORD *size);

// Sets the value to `size` bytes of `data` with the type given.
LONG RegSetValueExA(HKEY key, const QString &valueName, DWORD type, const unsigned char *data,
                    DWORD size);

// Removes the value; 2 when it is missing.
LONG RegDeleteValueA(HKEY key, const QString &valueName);

// Releases a handle from RegOpenKeyA or RegCreateKeyA; the predefined keys
// need no closing (closing one does nothing).
LONG RegCloseKey(HKEY key);

} // namespace registry
