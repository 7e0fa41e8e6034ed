#pragma once

#include <QString>

// The main program's folder as the document tools find it: the folder of the
// executable that the App Paths key of glyphkeep names under
// HKEY_LOCAL_MACHINE, with its trailing "/". No key, no value, or a value
// without "/" fails with the invalid-argument error (5); nothing is shown to
// the user.
namespace appPath {

QString GetAppPath();

} // namespace appPath
