// The office extension of the trigram toolbar: the toolbar "八卦符號" in
// Writer, Calc and Impress, and its eight trigram commands.

#include "AddinComponent.h"
#include "trigrambar/TrigramTable.h"
#include "trigrambar/TrigramToolbar.h"

#include <sal/types.h>
#include <uno/environment.h>
#include <uno/lbnames.h>

namespace {

// Adapts the extension's connection callbacks to the add-in class. Each connection object owns one
// TrigramToolbar and forwards every call unchanged.
class TrigramBarConnection : public addinextension::AddinConnection {
public:
    void OnConnection(office::Application& application) override { addin.AddinInstance_OnConnection(application); }
    void OnDisconnection(int removeMode) override { addin.AddinInstance_OnDisconnection(removeMode); }

private:
    trigrambar::TrigramToolbar addin;
};

// Gives the implementation name and the command scheme, and makes a fresh TrigramBarConnection for
// each session. The session argument is not used.
const addinextension::AddinDefinition definition{
    "vnd.glyphkeep.trigrambar.Addin", trigrambar::CommandScheme,
    [](addinextension::AddinSession&) { return std::make_unique<TrigramBarConnection>(); }};

} // namespace

// The exported entry point through which the UNO runtime asks for a factory. It defers to
// componentFactory with this file's definition.
extern "C" SAL_DLLPUBLIC_EXPORT void* component_getFactory(const char* implementationName, void* serviceManager, void*)
{
    return addinextension::componentFactory(implementationName, serviceManager, definition);
}

// Reports the current C++ language binding as the component's environment. The environment pointer
// is ignored.
extern "C" SAL_DLLPUBLIC_EXPORT void component_getImplementationEnvironment(const char** environmentTypeName, uno_Environment**)
{
    *environmentTypeName = CPPU_CURRENT_LANGUAGE_BINDING_NAME;
}
