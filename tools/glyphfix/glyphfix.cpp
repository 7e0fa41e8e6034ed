// The Word repair tool. The main program's folder, found through the App
// Paths value, holds the settings file; documents are repaired in a headless
// office of the batch's own.
#include "AppPath.h"
#include "BatchOffice.h"
#include "GuardedApplication.h"
#include "ProgramName.h"
#include "frmGlyphFix.h"

int main(int argc, char *argv[])
{
    GuardedApplication app(argc, argv);
    nameProgram(QStringLiteral("GlyphFixer"));
    frmGlyphFix window(&appPath::GetAppPath, batchOfficeStarter());
    window.show();
    return app.exec();
}
