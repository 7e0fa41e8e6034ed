/*
 * Works out the two hive file paths. When GLYPHKEEP_REGISTRY_DIR is set, both hives live in that
 * folder.
 */
#include "HiveFiles.h"

#include <QDir>
#include <QString>

namespace registry {
namespace {

std::filesystem::path environmentFolder(const char *name)
{
    // An unset variable and an empty one both give an empty path, which callers treat as "not
    // set". The UTF-16 conversion keeps non-ASCII folder names intact.
    const QString value = qEnvironmentVariable(name);
    if (value.isEmpty())
        return {};
    return std::filesystem::path(value.toStdU16String());
}

std::filesystem::path registryFolder()
{
    return environmentFolder("GLYPHKEEP_REGISTRY_DIR");
}

} // namespace

std::filesystem::path currentUserHiveFile()
{
    if (const auto folder = registryFolder(); !folder.empty())
        return folder / "HKEY_CURRENT_USER.hive";
    std::filesystem::path config = environmentFolder("XDG_CONFIG_HOME");
    // An unset or empty XDG_CONFIG_HOME falls back to the home folder's .config.
    if (config.empty())
        config = std::filesystem::path(QDir::homePath().toStdU16String()) / ".config";
    return config / "glyphkeep" / "HKEY_CURRENT_USER.hive";
}

std::filesystem::path localMachineHiveFile()
{
    if (const auto folder = registryFolder(); !folder.empty())
        return folder / "HKEY_LOCAL_MACHINE.hive";
    return "/etc/glyphkeep/HKEY_LOCAL_MACHINE.hive";
}

} // namespace registry
