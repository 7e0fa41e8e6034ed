// The office extension of the add-in: its connection to Writer, Calc and
// Impress (as Word, Excel and PowerPoint), its Tools items and toolbar, and
// the commands that run inside the office.

#include "AddinComponent.h"
#include "AppPaths.h"
#include "glyphoffice/CmdBarInit.h"
#include "glyphoffice/InOfficeProcedures.h"

#include <sal/types.h>
#include <uno/environment.h>
#include <uno/lbnames.h>

namespace {

class GlyphOfficeConnection : public addinextension::AddinConnection {
public:
    void OnConnection(office::Application& application) override { addin.AddinInstance_OnConnection(application); }
    void OnDisconnection(int removeMode) override { addin.AddinInstance_OnDisconnection(removeMode); }

private:
    glyphoffice::CmdBarInit addin{glyphoffice::inOfficeProcedures(
        glyphoffice::MainProgram(registry::mainProgramPath, glyphoffice::MainProgram::startDetached))};
};

const addinextension::AddinDefinition definition{
    "vnd.glyphkeep.glyphoffice.Addin", "vnd.glyphkeep.glyphoffice",
    [] { return std::make_unique<GlyphOfficeConnection>(); }};

} // namespace

extern "C" SAL_DLLPUBLIC_EXPORT void* component_getFactory(const char* implementationName, void* serviceManager, void*)
{
    return addinextension::componentFactory(implementationName, serviceManager, definition);
}

extern "C" SAL_DLLPUBLIC_EXPORT void component_getImplementationEnvironment(const char** environmentTypeName, uno_Environment**)
{
    *environmentTypeName = CPPU_CURRENT_LANGUAGE_BINDING_NAME;
}
