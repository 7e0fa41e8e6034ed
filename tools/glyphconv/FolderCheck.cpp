/*
 * Decides whether two folder paths are the same folder, first by their text and then by asking the
 * file system.
 */
#include "FolderCheck.h"

#include "RememberedSource.h"

#include <filesystem>
#include <system_error>

bool sameFolder(const QString &a, const QString &b)
{
    if (withoutTrailingSeparator(a).toUpper() == withoutTrailingSeparator(b).toUpper())
        return true;
    std::error_code error;
    return std::filesystem::equivalent(a.toStdU16String(), b.toStdU16String(), error);
}
