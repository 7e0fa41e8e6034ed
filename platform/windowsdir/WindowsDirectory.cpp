/*
 * Finds the folder from the environment and creates it, together with its Temp subfolder, before
 * returning it.
 */
#include "WindowsDirectory.h"

#include <QDir>
#include <QString>

namespace windowsdir {
namespace {

std::filesystem::path fromQt(const QString &path)
{
    // Going through UTF-16 keeps non-ASCII folder names intact in the path.
    return std::filesystem::path(path.toStdU16String());
}

std::filesystem::path windowsFolder()
{
    // An empty variable counts as unset.
    if (const QString folder = qEnvironmentVariable("GLYPHKEEP_WINDOWS_DIR"); !folder.isEmpty())
        return fromQt(folder);
    QString data = qEnvironmentVariable("XDG_DATA_HOME");
    if (data.isEmpty())
        data = QDir::homePath() + QStringLiteral("/.local/share");
    return fromQt(data) / "glyphkeep";
}

} // namespace

std::optional<std::filesystem::path> GetWindowsDirectory()
{
    const std::filesystem::path folder = windowsFolder();
    // No error: the folders were made, or were folders already.
    std::error_code error;
    // The error_code overload reports a failure instead of throwing, and creating Temp also
    // creates the folder above it.
    std::filesystem::create_directories(folder / "Temp", error);
    if (error)
        return std::nullopt;
    return folder;
}

} // namespace windowsdir
