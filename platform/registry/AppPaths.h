#pragma once

#include "Registry.h"

#include <QString>

#include <optional>

// The main program's registration: the default value of the App Paths key
// under HKEY_LOCAL_MACHINE, a code page 950 string with its terminating NUL
// naming the glyphkeep executable of the program folder. The key keeps the
// name it has on Windows.
namespace registry {

inline const QString appPathsKey =
    QStringLiteral("Software\\Microsoft\\Windows\\CurrentVersion\\App Paths\\glyphkeep.exe");

// The registered path, cut before its first NUL; nullopt when the key or its
// default value is missing or the hive cannot be read.
std::optional<QString> mainProgramPath();

// The program folder: the registered path up to and including its last "/"
// (so "/opt/glyphkeep/glyphkeep" gives "/opt/glyphkeep/"); nullopt when there
// is no path or it holds no "/".
std::optional<QString> mainProgramFolder();

// Writes the registration (the install step). 87 when the path is not an
// absolute path that code page 950 holds unchanged; otherwise a result of
// RegCreateKeyA or RegSetValueExA.
LONG registerMainProgram(const QString &executable);

} // namespace registry
