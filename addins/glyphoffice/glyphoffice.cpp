// The office add-in's commands outside the office. On Linux no page editor
// hosts the add-in, so its FrontPage commands run on a page file:
//
//   glyphoffice page to-image FILE     formulas and lone private-use characters
//                                      become glyph pictures
//   glyphoffice page to-formula FILE   such pictures become their text again
//
// A changed page is written back through a temporary file and a rename, its
// previous version kept as FILE~; an unchanged page is not written. A page
// that could not be written is found out before the command changes anything:
// then no picture is drawn and nothing goes to the log. A command ended by a
// signal (Ctrl+C, kill, a closed terminal) leaves the page as it was and
// removes the temporary files made for its save and the pictures drawn for
// the page. FILE is used as the system names it, whatever its encoding. A
// formula whose text the page cannot replace is passed over and named on
// stderr; so is a page read as Big5 only because it is not UTF-8.
//
//   glyphoffice office SOCKET FRAME ITEM
//
// runs a conversion item for the add-in inside LibreOffice: on the document
// the office offers (see ToolItemCommand.h).
//
//   glyphoffice serve SOCKET
//
// is how the add-in starts it: connected to the office for the office's
// lifetime, it runs the items the office hands it one after another.
//
//   glyphoffice help FILE
//
// shows the help document for the add-in's help item: in the desktop's
// viewer, else in a window of its own until that is closed.
//
// The candidate dialog asks when a formula matches only by its components;
// with no display to show it on, such formulas stay as they are.
//
// The page commands without a display run in this program, which loads no
// window or office library; every other command goes to glyphoffice-desktop
// beside it, which runs in this program's place.
#include "ConversionEnvironment.h"
#include "PageCommand.h"
#include "RemovedOnSignal.h"

#include <QCoreApplication>
#include <QStringList>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <unistd.h>

namespace {

bool hasDisplay()
{
    return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
        || !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
}

bool isPageCommand(int argc, char *argv[])
{
    return argc == 4 && std::strcmp(argv[1], "page") == 0
        && (std::strcmp(argv[2], "to-image") == 0 || std::strcmp(argv[2], "to-formula") == 0);
}

// Runs glyphoffice-desktop in this process's place with the same arguments;
// returns only when it cannot be started.
int runDesktopProgram(char *argv[])
{
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    const std::filesystem::path desktop = self.parent_path() / "glyphoffice-desktop";
    if (!error)
        ::execv(desktop.c_str(), argv);
    std::fprintf(stderr, "cannot start %s: %s\n", desktop.c_str(),
                 error ? error.message().c_str() : std::strerror(errno));
    return 1;
}

} // namespace

int main(int argc, char *argv[])
{
    if (!isPageCommand(argc, argv) || hasDisplay())
        return runDesktopProgram(argv);
    lockedfile::removeFilesOnSignal();
    const QCoreApplication app(argc, argv);
    return pageCommand::run(QCoreApplication::arguments().mid(1), std::filesystem::path(argv[argc - 1]),
                            ConversionEnvironment::unattended());
}
