#pragma once

#include <QString>

// The main program's folder as the document tools find it: the folder of the
// executable that the App Paths key of glyphkeep names (the current user's,
// else the machine's), with its trailing "/". No key, no value, or a value
// without "/" fails with the invalid-argument error (5), whose description
// names what to run to register the program.
namespace appPath {

QString GetAppPath();

} // namespace appPath
