// The log viewer. The Windows folder holds the missing-character log; the
// main program's folder, found through the App Paths value, holds the main
// database that an update asks.
#include "AppPath.h"
#include "EngineError.h"
#include "GuardedApplication.h"
#include "ProgramName.h"
#include "WindowsDirectory.h"
#include "frmGlyphCounter.h"

#include <QProcess>

#include <memory>

int main(int argc, char *argv[])
{
    GuardedApplication app(argc, argv);
    nameProgram(QStringLiteral("GlyphCounter"));
    std::unique_ptr<frmGlyphCounter> window;
    try {
        // The window counts the log as it opens: a log that cannot be read
        // ends the program with its error.
        window = std::make_unique<frmGlyphCounter>(frmGlyphCounter::Services{
            &appPath::GetAppPath, &windowsdir::GetWindowsDirectory,
            [](const ProgramCall &call) { return QProcess::startDetached(call.program, call.arguments); }});
    } catch (const dao::EngineError &error) {
        app.reportFatalError(error);
        return EXIT_FAILURE;
    }
    window->show();
    return app.exec();
}
