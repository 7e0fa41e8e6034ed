// The office extension of the add-in: its connection to Writer, Calc and
// Impress (as Word, Excel and PowerPoint), its Tools items and toolbar, and
// the commands that run inside the office. The conversion items run in the
// program glyphoffice of the program folder, which the office hands the
// command's document to, so that their dialog is one of our own.

#include "AddinComponent.h"
#include "AddinSession.h"
#include "AppPaths.h"
#include "OutsideProgram.h"
#include "Uno.h"
#include "glyphoffice/ButtonTables.h"
#include "glyphoffice/CmdBarInit.h"
#include "glyphoffice/ConvertedCopy.h"
#include "glyphoffice/InOfficeProcedures.h"
#include "glyphoffice/ToolItemCommand.h"
#include "office/Application.h"

#include <QFileInfo>
#include <QUrl>

#include <memory>
#include <vector>

#include <sal/types.h>
#include <uno/environment.h>
#include <uno/lbnames.h>

namespace {

using addinextension::AddinSession;
using addinextension::OutsideProgram;

// The runs of glyphoffice that the items started, one per document at a time.
class Runs {
public:
    // Starts glyphoffice on the document of the command, unless a run on that
    // document, or on the document it is a converted copy of, is still going:
    // then that run's window comes to the front. Says so in the office when it
    // cannot start the program.
    void start(AddinSession& session, office::Application& application, int toolItem)
    {
        const css::uno::Reference<css::frame::XModel> document = session.commandDocument();
        std::erase_if(runs_, [](const Run& run) { return !run.program->running(); });
        for (const Run& run : runs_)
            if (run.document == document || IsConvertedCopyOf(fileOf(document), fileOf(run.document)))
                return run.program->callToFront();

        const auto folder = registry::mainProgramFolder();
        const QString program = folder ? *folder + glyphoffice::OutsideProgramName : glyphoffice::OutsideProgramName;
        if (folder && QFileInfo(program).isExecutable()) {
            if (const auto offer = session.offerCommandFrame()) {
                const glyphoffice::ToolItemCommand command{offer->socket, offer->frameName, toolItem};
                if (auto started = OutsideProgram::start(program, command.arguments())) {
                    runs_.push_back({document, std::move(started)});
                    return;
                }
            }
        }
        application.MessageBox(QStringLiteral("無法啟動轉換程式 %1").arg(program), glyphoffice::ToolItems[toolItem - 1].caption);
    }

private:
    // The document's file; "" while it has none, or once it is closed.
    static QString fileOf(const css::uno::Reference<css::frame::XModel>& document)
    {
        try {
            return document.is() ? QUrl(office::libreoffice::toQString(document->getURL())).toLocalFile() : QString();
        } catch (const css::uno::RuntimeException&) {
            return {};
        }
    }

    struct Run {
        css::uno::Reference<css::frame::XModel> document;
        std::unique_ptr<OutsideProgram> program;
    };
    std::vector<Run> runs_;
};

class GlyphOfficeConnection : public addinextension::AddinConnection {
public:
    explicit GlyphOfficeConnection(AddinSession& session)
        : addin(glyphoffice::inOfficeProcedures(
              glyphoffice::MainProgram(registry::mainProgramPath, glyphoffice::MainProgram::startDetached),
              [this, &session](office::Application& application, int toolItem) {
                  runs.start(session, application, toolItem);
              }))
    {
    }

    void OnConnection(office::Application& application) override { addin.AddinInstance_OnConnection(application); }
    void OnDisconnection(int removeMode) override { addin.AddinInstance_OnDisconnection(removeMode); }

private:
    Runs runs;
    glyphoffice::CmdBarInit addin;
};

const addinextension::AddinDefinition definition{
    "vnd.glyphkeep.glyphoffice.Addin", "vnd.glyphkeep.glyphoffice",
    [](AddinSession& session) { return std::make_unique<GlyphOfficeConnection>(session); }};

} // namespace

extern "C" SAL_DLLPUBLIC_EXPORT void* component_getFactory(const char* implementationName, void* serviceManager, void*)
{
    return addinextension::componentFactory(implementationName, serviceManager, definition);
}

extern "C" SAL_DLLPUBLIC_EXPORT void component_getImplementationEnvironment(const char** environmentTypeName, uno_Environment**)
{
    *environmentTypeName = CPPU_CURRENT_LANGUAGE_BINDING_NAME;
}
