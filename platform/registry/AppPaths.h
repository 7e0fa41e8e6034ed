#pragma once

#include "Registry.h"

#include <QString>

#include <optional>

// The main program's registration: the default value of the App Paths key, a
// code page 950 string with its terminating NUL naming the glyphkeep
// executable of the program folder. The key keeps the name it has on Windows.
// As on Windows, the current user's hive (HKEY_CURRENT_USER) is read before
// the machine's (HKEY_LOCAL_MACHINE): a user registers a program folder of
// their own without root.
namespace registry {

inline const QString appPathsKey =
    QStringLiteral("Software\\Microsoft\\Windows\\CurrentVersion\\App Paths\\glyphkeep.exe");

// What a message about a missing registration adds: what to run.
inline const QString notRegisteredText = QStringLiteral(
    "the main program glyphkeep is not registered: run scripts/run.sh in the glyphkeep source folder, "
    "or build/install/glyphkeep_register --user PROGRAM_FOLDER");

// The path that one hive (HKEY_CURRENT_USER or HKEY_LOCAL_MACHINE)
// registers, cut before its first NUL; nullopt when the key or its default
// value is missing or the hive cannot be read.
std::optional<QString> registeredPath(HKEY hive);

// The registered path the programs go by: the current user's, else the
// machine's.
std::optional<QString> mainProgramPath();

// The program folder: the registered path up to and including its last "/"
// (so "/opt/glyphkeep/glyphkeep" gives "/opt/glyphkeep/"); nullopt when there
// is no path or it holds no "/".
std::optional<QString> mainProgramFolder();

// Writes the registration into a hive (the install step). 87 when the path is
// not an absolute path that code page 950 holds unchanged; otherwise a result
// of RegCreateKeyA or RegSetValueExA.
LONG registerMainProgram(const QString &executable, HKEY hive = HKEY_LOCAL_MACHINE);

} // namespace registry
