// The log viewer. The Windows folder holds the missing-character log; the
// main program's folder, found through the App Paths value, holds the main
// database that an update asks.
#include "AppPath.h"
#include "GuardedApplication.h"
#include "WindowsDirectory.h"
#include "frmGlyphCounter.h"

#include <QProcess>

int main(int argc, char *argv[])
{
    GuardedApplication app(argc, argv);
    GuardedApplication::setApplicationDisplayName(QStringLiteral("GlyphCounter"));
    frmGlyphCounter window({&appPath::GetAppPath, &windowsdir::GetWindowsDirectory, [](const ProgramCall &call) {
                                return QProcess::startDetached(call.program, call.arguments);
                            }});
    window.show();
    return app.exec();
}
