// The batch converter. The main program's folder, found through the App
// Paths value, holds the mapping databases and the settings file; Word
// documents and presentations are converted in a headless office of the
// batch's own.
#include "AppPath.h"
#include "BatchOffice.h"
#include "GuardedApplication.h"
#include "ProgramName.h"
#include "frmGlyphConv.h"

int main(int argc, char *argv[])
{
    GuardedApplication app(argc, argv);
    nameProgram(QStringLiteral("GlyphConverter"));
    frmGlyphConv window(&appPath::GetAppPath, batchOfficeStarter());
    window.show();
    return app.exec();
}
