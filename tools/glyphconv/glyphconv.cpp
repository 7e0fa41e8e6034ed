// The batch converter. The main program's folder, found through the App
// Paths value, holds the mapping databases and the settings file.
#include "AppPath.h"
#include "GuardedApplication.h"
#include "frmGlyphConv.h"

int main(int argc, char *argv[])
{
    GuardedApplication app(argc, argv);
    GuardedApplication::setApplicationDisplayName(QStringLiteral("GlyphConverter"));
    // No office host can be started by this program yet: Word documents and
    // presentations end a batch with error 429.
    frmGlyphConv window(&appPath::GetAppPath, nullptr);
    window.show();
    return app.exec();
}
