/*
 * Finds, reads and writes the main program's registration through the registry calls of
 * Registry.h. registeredPath reads one hive, mainProgramPath tries the user's hive before the
 * machine's, and mainProgramFolder trims that path to its folder. registerMainProgram writes the
 * path as a code page 950 string with a terminating NUL, and the readers cut it at that NUL.
 */
#include "AppPaths.h"

#include "Codepage950.h"

#include <QByteArray>

namespace registry {
namespace {

constexpr qsizetype pathBufferBytes = 260;

} // namespace

std::optional<QString> registeredPath(HKEY hive)
{
    // The key's default value in one read of the hive: most paths fit the
    // first buffer, a longer one is asked for again at its size.
    QByteArray value(pathBufferBytes, '\0');
    // On ERROR_MORE_DATA, RegQueryValueA leaves `size` at the length the value needs, so the
    // second read gets a buffer exactly that long.
    LONG size = LONG(value.size());
    LONG result = RegQueryValueA(hive, appPathsKey, value.data(), &size);
    if (result == ERROR_MORE_DATA) {
        value.resize(static_cast<qsizetype>(size));
        result = RegQueryValueA(hive, appPathsKey, value.data(), &size);
    }
    if (result != ERROR_SUCCESS)
        return std::nullopt;
    // A stored "/opt/glyphkeep/glyphkeep" plus its NUL gives size 25; the cut at the NUL then
    // leaves the 24 path bytes.
    value.truncate(static_cast<qsizetype>(size)); // the bytes the value holds
    if (const qsizetype nul = value.indexOf('\0'); nul >= 0)
        value.truncate(nul);
    return codepage950::toUnicode(value);
}

std::optional<QString> mainProgramPath()
{
    if (std::optional<QString> path = registeredPath(HKEY_CURRENT_USER))
        return path;
    return registeredPath(HKEY_LOCAL_MACHINE);
}

std::optional<QString> mainProgramFolder()
{
    const std::optional<QString> path = mainProgramPath();
    if (!path)
        return std::nullopt;
    const qsizetype slash = path->lastIndexOf(u'/');
    if (slash < 0)
        return std::nullopt;
    return path->left(slash + 1);
}

LONG registerMainProgram(const QString &executable, HKEY hive)
{
    QByteArray value = codepage950::fromUnicode(executable);
    // The round trip rejects any character that code page 950 would not give back unchanged. An
    // embedded NUL is rejected too, because registeredPath would cut the path there.
    if (!executable.startsWith(u'/') || codepage950::toUnicode(value) != executable
        || value.contains('\0'))
        return ERROR_INVALID_PARAMETER;
    // The stored string keeps its terminating NUL, since the registry calls add none.
    value.append('\0');
    HKEY key = nullptr;
    if (const LONG result = RegCreateKeyA(hive, appPathsKey, &key);
        result != ERROR_SUCCESS)
        return result;
    const LONG result = RegSetValueExA(key, QString(), REG_SZ,
                                       reinterpret_cast<const unsigned char *>(value.constData()),
                                       static_cast<DWORD>(value.size()));
    // The handle is closed whether or not the write succeeded, and the write's result is what gets
    // returned.
    RegCloseKey(key);
    return result;
}

} // namespace registry
