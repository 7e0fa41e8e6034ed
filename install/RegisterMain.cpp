// The install step: registers the glyphkeep executable of a program folder as
// the main program (the App Paths value) that the office add-in, the document
// tools and the installer read: for every user of the machine
// (HKEY_LOCAL_MACHINE, written as root), or with --user for the current user
// alone (HKEY_CURRENT_USER, which the programs read first).
//
//   glyphkeep_register [--user] PROGRAM_FOLDER
//   glyphkeep_register --query
//
// Exits 0 when the value names that executable (written, or already so), 1
// when it cannot be written (for the machine's hive, run it as root, or use
// --user), 2 on a wrong command line. --query prints the executable that the
// programs go by (the current user's registration, else the machine's) and
// exits 0, or exits 1 when none is registered.

#include "AppPaths.h"

#include <QCoreApplication>
#include <QDir>

#include <cstdio>
#include <filesystem>
#include <optional>

using namespace Qt::StringLiterals;

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QStringList arguments = app.arguments();
    arguments.removeFirst();
    if (arguments == QStringList{u"--query"_s}) {
        const std::optional<QString> path = registry::mainProgramPath();
        if (path)
            std::printf("%s\n", qPrintable(*path));
        return path ? 0 : 1;
    }
    const bool forUser = !arguments.isEmpty() && arguments.first() == u"--user";
    if (forUser)
        arguments.removeFirst();
    if (arguments.size() != 1) {
        std::fprintf(stderr, "usage: glyphkeep_register [--user] PROGRAM_FOLDER | --query\n");
        return 2;
    }
    const registry::HKEY hive = forUser ? registry::HKEY_CURRENT_USER : registry::HKEY_LOCAL_MACHINE;
    std::error_code error;
    const std::filesystem::path folder = std::filesystem::absolute(
        std::filesystem::path(arguments.first().toStdU16String()), error);
    const QString executable =
        QDir::cleanPath(QString::fromStdU16String((folder / "glyphkeep").u16string()));
    if (registry::registeredPath(hive) == executable)
        return 0;
    const registry::LONG result = registry::registerMainProgram(executable, hive);
    if (result != registry::ERROR_SUCCESS) {
        std::fprintf(stderr, "glyphkeep_register: cannot register %s %s (error %d)%s\n",
                     qPrintable(executable), forUser ? "for the current user" : "for the machine",
                     static_cast<int>(result),
                     forUser ? "" : "; as root it can, and --user registers it for the current user alone");
        return 1;
    }
    return 0;
}
