// The main program. Its folder (the folder of the executable) holds the glyph
// databases and the settings file.
#include "EngineError.h"
#include "GuardedApplication.h"
#include "ProgramName.h"
#include "SharedState.h"
#include "StructureWindows.h"
#include "VariantWindows.h"
#include "mdi漢字字形.h"

#include <filesystem>

int main(int argc, char *argv[])
{
    GuardedApplication app(argc, argv);
    nameProgram(QStringLiteral("glyphkeep"));
    const std::filesystem::path programFolder = GuardedApplication::applicationDirPath().toStdU16String();

    SharedState state;
    mdi漢字字形 mainWindow(state, programFolder);
    installStructureWindows(mainWindow);
    installVariantWindows(mainWindow);
    try {
        mainWindow.MDIForm_Load();
    } catch (const dao::EngineError &error) {
        app.reportFatalError(error);
        return EXIT_FAILURE;
    }
    return app.exec();
}
