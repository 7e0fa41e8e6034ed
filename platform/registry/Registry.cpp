/*
 * Implements the registry calls over hive files. An HKEY points at a RegistryKey that holds a root
 * and a path below it. placesOf maps that pair to one or two hive files. Reads go through readHive
 * on each place in turn. Writes go through changeHive, which parses, edits and reserializes the
 * first place's hive inside lockedfile::update. Handles from RegOpenKeyA and RegCreateKeyA are
 * heap objects freed by RegCloseKey; the three predefined ones are static.
 */
#include "Registry.h"

#include "HiveFiles.h"
#include "LockedFile.h"
#include "RegistryHive.h"

#include <cstring>
#include <optional>
#include <vector>

using namespace Qt::StringLiterals;

namespace registry {

// Picks which hive file or files a key lives in.
enum class Root { ClassesRoot, CurrentUser, LocalMachine };

struct RegistryKey {
    Root root;
    QStringList path; // below the root
};

namespace {

// The predefined handles point at these objects. Their empty paths make `key->path + sub-key` the
// full path, and isPredefined compares addresses so that RegCloseKey never deletes them.
RegistryKey classesRoot{Root::ClassesRoot, {}};
RegistryKey currentUser{Root::CurrentUser, {}};
RegistryKey localMachine{Root::LocalMachine, {}};

bool isPredefined(HKEY key)
{
    return key == &classesRoot || key == &currentUser || key == &localMachine;
}

// One hive file and the path of a key in it.
struct Place {
    std::filesystem::path file;
    QStringList path;
};

// The places that make up a key, the one that reads win first: one for a
// key of the user or the machine, the user's and then the machine's
// Software\Classes for a key of HKEY_CLASSES_ROOT.
std::vector<Place> placesOf(Root root, const QStringList &path)
{
    switch (root) {
    case Root::CurrentUser:
        return {{currentUserHiveFile(), path}};
    case Root::LocalMachine:
        return {{localMachineHiveFile(), path}};
    case Root::ClassesRoot:
        break;
    }
    // A class key {".txt"} becomes Software\Classes\.txt, looked up in the user's hive first and
    // then in the machine's.
    const QStringList classes = QStringList{u"Software"_s, u"Classes"_s} + path;
    return {{currentUserHiveFile(), classes}, {localMachineHiveFile(), classes}};
}

// Where a change to the key goes: the first place.
Place writePlace(Root root, const QStringList &path)
{
    // For HKEY_CLASSES_ROOT the first place is the user's hive, so writes never touch the
    // machine's Software\Classes.
    return placesOf(root, path).front();
}

struct HiveRead {
    LONG error = ERROR_SUCCESS;
    RegistryHive hive;
};

// A failed read and bytes that are not a hive both give ERROR_BADDB with an empty hive, so callers
// must check `error` before using `hive`.
HiveRead readHive(const std::filesystem::path &file)
{
    const std::optional<QByteArray> bytes = lockedfile::read(file);
    if (!bytes)
        return {ERROR_BADDB, {}};
    std::optional<RegistryHive> hive = RegistryHive::parse(*bytes);
    if (!hive)
        return {ERROR_BADDB, {}};
    return {ERROR_SUCCESS, std::move(*hive)};
}

// Applies `change` to the hive of `place` under the writers' lock. `change`
// returns ERROR_SUCCESS to have the hive written, -1 to leave it as it is with
// success, or an error code to leave it as it is with that error.
template <class Change>
LONG changeHive(const Place &place, Change change)
{
    // Set by the lambda only when it declines to write. After an Unchanged update it carries the
    // change's own outcome, and after Written it stays ERROR_SUCCESS.
    LONG result = ERROR_SUCCESS;
    const lockedfile::Update update =
        lockedfile::update(place.file, [&](QByteArray &bytes) {
            std::optional<RegistryHive> hive = RegistryHive::parse(bytes);
            if (!hive) {
                result = ERROR_BADDB;
                return false;
            }
            const LONG outcome = change(*hive);
            if (outcome != ERROR_SUCCESS) {
                // -1 becomes success without a write, for example when the key a create wants
                // already exists.
                result = outcome == -1 ? ERROR_SUCCESS : outcome;
                return false;
            }
            // The edited hive replaces the file's bytes, and returning true asks update to write
            // them.
            bytes = hive->serialize();
            return true;
        });
    switch (update) {
    case lockedfile::Update::Written:
    case lockedfile::Update::Unchanged:
        return result;
    case lockedfile::Update::ReadFailed:
        return ERROR_BADDB;
    case lockedfile::Update::LockFailed:
    case lockedfile::Update::WriteFailed:
        break;
    }
    return ERROR_CANTWRITE;
}

QStringList splitPath(const QString &subKey)
{
    // "Software\\\\Classes\\" gives {"Software", "Classes"}, and "" gives an empty list, meaning
    // the key itself.
    return subKey.split(u'\\', Qt::SkipEmptyParts);
}

// Whether the key exists in any of its places; an unreadable hive is an error.
LONG findKey(Root root, const QStringList &path)
{
    // The places are tried in order, and the first hive that has the key decides. An unreadable
    // hive ends the search with ERROR_BADDB even if a later hive holds the key.
    for (const Place &place : placesOf(root, path)) {
        const HiveRead read = readHive(place.file);
        if (read.error != ERROR_SUCCESS)
            return read.error;
        if (read.hive.hasKey(place.path))
            return ERROR_SUCCESS;
    }
    return ERROR_FILE_NOT_FOUND;
}

struct ValueRead {
    LONG error = ERROR_SUCCESS;
    RegistryHive::Value value;
};

ValueRead findValue(Root root, const QStringList &path, const QString &name)
{
    // A user value hides the machine's value of the same name. A user key that lacks the value
    // falls through to the machine's key.
    for (const Place &place : placesOf(root, path)) {
        const HiveRead read = readHive(place.file);
        if (read.error != ERROR_SUCCESS)
            return {read.error, {}};
        if (const RegistryHive::Value *value = read.hive.value(place.path, name))
            return {ERROR_SUCCESS, *value};
    }
    return {ERROR_FILE_NOT_FOUND, {}};
}

HKEY newHandle(Root root, QStringList path)
{
    // The caller owns the new handle and must release it with RegCloseKey.
    return new RegistryKey{root, std::move(path)};
}

// Copies the bytes into a caller's buffer of *size bytes, as the platform does.
template <class Size>
LONG copyOut(const QByteArray &bytes, void *data, Size *size)
{
    // Without a size pointer the call succeeds only when there is no buffer either.
    if (!size)
        return data ? ERROR_INVALID_PARAMETER : ERROR_SUCCESS;
    const auto needed = static_cast<Size>(bytes.size());
    // With an 8-byte value and *size 4, *size becomes 8, the result is ERROR_MORE_DATA and the
    // buffer is left untouched. With a null buffer, the call just reports 8.
    if (data && *size < needed) {
        *size = needed;
        return ERROR_MORE_DATA;
    }
    if (data && !bytes.isEmpty())
        std::memcpy(data, bytes.constData(), static_cast<size_t>(bytes.size()));
    *size = needed;
    return ERROR_SUCCESS;
}

} // namespace

const HKEY HKEY_CLASSES_ROOT = &classesRoot;
const HKEY HKEY_CURRENT_USER = &currentUser;
const HKEY HKEY_LOCAL_MACHINE = &localMachine;

LONG RegOpenKeyA(HKEY key, const QString &subKey, HKEY *result)
{
    if (!key)
        return ERROR_INVALID_HANDLE;
    if (!result)
        return ERROR_INVALID_PARAMETER;
    const QStringList path = key->path + splitPath(subKey);
    if (const LONG error = findKey(key->root, path); error != ERROR_SUCCESS)
        return error;
    *result = newHandle(key->root, path);
    return ERROR_SUCCESS;
}

LONG RegCreateKeyA(HKEY key, const QString &subKey, HKEY *result)
{
    if (!key)
        return ERROR_INVALID_HANDLE;
    if (!result)
        return ERROR_INVALID_PARAMETER;
    const QStringList path = key->path + splitPath(subKey);
    // A key found in any place is success with no write. Only a missing key leads to a create in
    // the write place, and other errors are returned as they are.
    LONG error = findKey(key->root, path);
    if (error == ERROR_FILE_NOT_FOUND) {
        const Place place = writePlace(key->root, path);
        error = changeHive(place, [&](RegistryHive &hive) -> LONG {
            // This check repeats under the lock because another program may have created the key
            // since findKey looked.
            if (hive.hasKey(place.path))
                return -1;
            hive.createKey(place.path);
            return ERROR_SUCCESS;
        });
    }
    if (error != ERROR_SUCCESS)
        return error;
    *result = newHandle(key->root, path);
    return ERROR_SUCCESS;
}

LONG RegQueryValueA(HKEY key, const QString &subKey, char *data, LONG *size)
{
    if (!key)
        return ERROR_INVALID_HANDLE;
    // A negative *size is turned down before copyOut compares it with the length.
    if (size && *size < 0)
        return ERROR_INVALID_PARAMETER;
    // The empty name selects the key's default value.
    const ValueRead read = findValue(key->root, key->path + splitPath(subKey), QString());
    if (read.error != ERROR_SUCCESS)
        return read.error;
    return copyOut(read.value.data, data, size);
}

LONG RegQueryValueExA(HKEY key, const QString &valueName, DWORD *type, unsigned char *data,
                      DWORD *size)
{
    if (!key)
        return ERROR_INVALID_HANDLE;
    const ValueRead read = findValue(key->root, key->path, valueName);
    if (read.error != ERROR_SUCCESS)
        return read.error;
    if (type)
        *type = read.value.type;
    return copyOut(read.value.data, data, size);
}

LONG RegSetValueExA(HKEY key, const QString &valueName, DWORD type, const unsigned char *data,
                    DWORD size)
{
    if (!key)
        return ERROR_INVALID_HANDLE;
    // A null buffer is allowed only with size 0, which sets an empty value.
    if (!data && size > 0)
        return ERROR_INVALID_PARAMETER;
    const QStringList path = key->path;
    const Place place = writePlace(key->root, path);
    const RegistryHive::Value value{
        valueName, type,
        QByteArray(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size))};
    // A class key may exist only in the machine's hive. findKey first makes sure it exists
    // somewhere (else 2), and the lambda then creates the user's copy of its path before setting
    // the value. For user and machine keys, a missing key gives 2 and nothing is created.
    const bool overlay = key->root == Root::ClassesRoot;
    if (overlay) {
        // A class key that only the machine has gets a user key of its path.
        if (const LONG error = findKey(key->root, path); error != ERROR_SUCCESS)
            return error;
    }
    return changeHive(place, [&](RegistryHive &hive) -> LONG {
        if (!hive.hasKey(place.path)) {
            if (!overlay)
                return ERROR_FILE_NOT_FOUND;
            hive.createKey(place.path);
        }
        hive.setValue(place.path, value);
        return ERROR_SUCCESS;
    });
}

LONG RegDeleteValueA(HKEY key, const QString &valueName)
{
    if (!key)
        return ERROR_INVALID_HANDLE;
    // Only the write place is searched, so for HKEY_CLASSES_ROOT a value that only the machine's
    // Software\Classes holds gives 2.
    const Place place = writePlace(key->root, key->path);
    return changeHive(place, [&](RegistryHive &hive) -> LONG {
        return hive.deleteValue(place.path, valueName) ? ERROR_SUCCESS : ERROR_FILE_NOT_FOUND;
    });
}

LONG RegCloseKey(HKEY key)
{
    if (!key)
        return ERROR_INVALID_HANDLE;
    // Closing a predefined key deletes nothing and still returns success.
    if (!isPredefined(key))
        delete key;
    return ERROR_SUCCESS;
}

} // namespace registry
