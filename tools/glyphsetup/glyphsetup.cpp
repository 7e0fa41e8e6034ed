// The font and input-method installer: points the current user's
// end-user-defined character font and the user tables of four input methods
// at the files of the main program's folder, or removes those settings.
#include "GuardedApplication.h"
#include "ProgramName.h"
#include "frmGlyphInstall.h"

int main(int argc, char *argv[])
{
    GuardedApplication app(argc, argv);
    nameProgram(QStringLiteral("GlyphInstaller"));
    frmGlyphInstall window;
    window.show();
    return app.exec();
}
