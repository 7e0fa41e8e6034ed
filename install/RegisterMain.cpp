// The install step: registers the glyphkeep executable of a program folder as
// the main program (the App Paths value under HKEY_LOCAL_MACHINE) that the
// office add-in, the document tools and the installer read.
//
//   glyphkeep_register PROGRAM_FOLDER
//
// Exits 0 when the value names that executable (written, or already so), 1
// when it cannot be written (for the machine's hive, run it as root), 2 on a
// wrong command line.

#include "AppPaths.h"

#include <QCoreApplication>
#include <QDir>

#include <cstdio>
#include <filesystem>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    if (arguments.size() != 2) {
        std::fprintf(stderr, "usage: glyphkeep_register PROGRAM_FOLDER\n");
        return 2;
    }
    std::error_code error;
    const std::filesystem::path folder = std::filesystem::absolute(
        std::filesystem::path(arguments.at(1).toStdU16String()), error);
    const QString executable =
        QDir::cleanPath(QString::fromStdU16String((folder / "glyphkeep").u16string()));
    if (registry::mainProgramPath() == executable)
        return 0;
    const registry::LONG result = registry::registerMainProgram(executable);
    if (result != registry::ERROR_SUCCESS) {
        std::fprintf(stderr, "glyphkeep_register: cannot register %s (error %d)\n",
                     qPrintable(executable), static_cast<int>(result));
        return 1;
    }
    return 0;
}
