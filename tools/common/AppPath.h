#pragma once

#include <QString>

#include <optional>

// The main program's folder as the document tools find it: the default value
// of the App Paths key of glyphkeep under HKEY_LOCAL_MACHINE, which names the
// main program's executable.
namespace appPath {

// The value's text up to and including its last "/" (the folder keeps its
// trailing separator). No value, or a value without "/", fails with the
// invalid-argument error (5); nothing is shown to the user.
QString programFolderOf(const std::optional<QString> &appPathsValue);

// programFolderOf the value as it stands now.
QString GetAppPath();

} // namespace appPath
