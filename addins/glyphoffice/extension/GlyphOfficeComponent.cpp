// The office extension of the add-in: its connection to Writer, Calc and
// Impress (as Word, Excel and PowerPoint), its Tools items and toolbar, the
// commands that run inside the office, and the writer of a document's
// comment edits that a program of ours calls. The conversion items run in the
// program glyphoffice of the program folder, which the office hands the
// command's document to, so that their dialog is one of our own; the
// programs started for that stay for the next clicks until the office ends.

#include "AddinComponent.h"
#include "AddinSession.h"
#include "CommentWriterComponent.h"
#include "AppPaths.h"
#include "LoApplication.h"
#include "OutsideProgram.h"
#include "Uno.h"
#include "glyphoffice/ButtonTables.h"
#include "glyphoffice/CmdBarInit.h"
#include "glyphoffice/ConvertedCopy.h"
#include "glyphoffice/GuiFreeProcedures.h"
#include "glyphoffice/ToolItemCommand.h"
#include "office/Application.h"

#include <QFileInfo>

#include <memory>
#include <utility>
#include <vector>

#include <sal/types.h>
#include <uno/environment.h>
#include <uno/lbnames.h>

namespace {

using addinextension::AddinSession;
using addinextension::fileOf;
using addinextension::OutsideProgram;

// The status of a document whose run ended with its program.
const QString RunEndedText = QStringLiteral("轉換程式意外結束，構字式轉換已停止");

// The programs glyphoffice that the items started for this module, kept for
// the office's lifetime: each runs one item at a time, on one document.
class Runs {
public:
    // Starts a glyphoffice when there is none, so that it is up and connected
    // to the office when the first click comes; a click that comes while it
    // starts waits for it. Tried once: the office asks often, and a program
    // that cannot start or ends is started again by the next click.
    void prepare(AddinSession& session)
    {
        if (std::exchange(prepared_, true))
            return;
        forgetEnded();
        if (!programs_.empty())
            return;
        if (const auto path = programPath(); runnable(path))
            if (const auto socket = session.programSocket())
                startProgram(*path, *socket);
    }

    // Hands the document of the command to an idle glyphoffice, starting one
    // when every one is busy, unless a run on that document, or on the
    // document it is a converted copy of, is still going: then that run's
    // window comes to the front. Says so in the office when it cannot start
    // the program.
    void start(AddinSession& session, office::Application& application, int toolItem)
    {
        const css::uno::Reference<css::frame::XModel> document = session.commandDocument();
        forgetEnded();
        for (const Program& program : programs_)
            if (program.program->busy()
                && (program.document == document || IsConvertedCopyOf(fileOf(session.context(), document), fileOf(session.context(), program.document))))
                return program.program->callToFront();

        const auto path = programPath();
        if (runnable(path)) {
            if (const auto offer = session.offerCommandFrame()) {
                const glyphoffice::ToolItemCommand command{offer->socket, offer->frameName, toolItem};
                if (Program* program = idleProgram(*path, offer->socket); program && hand(session, *program, command)) {
                    program->document = document;
                    return;
                }
            }
        }
        QString message = QStringLiteral("無法啟動轉換程式 %1").arg(path.value_or(glyphoffice::OutsideProgramName));
        if (!path)
            message += QStringLiteral("\n\n") + registry::notRegisteredText;
        application.MessageBox(message, glyphoffice::ToolItems[toolItem - 1].caption);
    }

private:
    struct Program {
        std::unique_ptr<OutsideProgram> program;
        css::uno::Reference<css::frame::XModel> document; // of its latest run
    };

    // Hands the command's document to the program: the run's edits in it
    // are one undo step, and what the run took is given back when the
    // program ends before it answers. Whoever waits for the command hears of
    // its end after that.
    static bool hand(AddinSession& session, Program& program, const glyphoffice::ToolItemCommand& command)
    {
        const auto host = office::libreoffice::LoApplication::hostOf(session.commandDocument());
        const auto handed = session.handCommandDocument(
            {glyphoffice::toolItemCaption(host, command.toolItem), RunEndedText, IsConvertedCopyOf});
        if (!handed)
            return false;
        std::shared_ptr<void> hold(nullptr, [handed, waiting = session.commandHold()](void*) { handed->end(); });
        return program.program->request(command.requestLine(), std::move(hold), [handed] { handed->abandon(); });
    }

    void forgetEnded()
    {
        std::erase_if(programs_, [](const Program& program) { return !program.program->running(); });
    }

    // glyphoffice in the program folder; nullopt when no folder is registered.
    static std::optional<QString> programPath()
    {
        const auto folder = registry::mainProgramFolder();
        return folder ? std::optional<QString>(*folder + glyphoffice::OutsideProgramName) : std::nullopt;
    }

    static bool runnable(const std::optional<QString>& path) { return path && QFileInfo(*path).isExecutable(); }

    Program* startProgram(const QString& path, const QString& socket)
    {
        auto started = OutsideProgram::start(path, glyphoffice::ServeCommand{socket}.arguments());
        if (!started)
            return nullptr;
        return &programs_.emplace_back(Program{std::move(started), {}});
    }

    // A glyphoffice that runs nothing (it may still be starting), started
    // when there is none.
    Program* idleProgram(const QString& path, const QString& socket)
    {
        for (Program& program : programs_)
            if (!program.program->busy())
                return &program;
        return startProgram(path, socket);
    }

    std::vector<Program> programs_;
    bool prepared_ = false; // a program was started, or tried, at the office's first query
};

class GlyphOfficeConnection : public addinextension::AddinConnection {
public:
    explicit GlyphOfficeConnection(AddinSession& session)
        : session(session)
        , addin(glyphoffice::guiFreeProcedures(
              glyphoffice::MainProgram(registry::mainProgramPath, glyphoffice::MainProgram::startDetached),
              [this, &session](office::Application& application, int toolItem) {
                  runs.start(session, application, toolItem);
              }))
    {
    }

    void OnConnection(office::Application& application) override { addin.AddinInstance_OnConnection(application); }
    void OnDisconnection(int removeMode) override { addin.AddinInstance_OnDisconnection(removeMode); }
    void OnCommandsQueried() override { runs.prepare(session); }

private:
    AddinSession& session;
    Runs runs;
    glyphoffice::CmdBarInit addin;
};

const addinextension::AddinDefinition definition{
    "vnd.glyphkeep.glyphoffice.Addin", glyphoffice::CommandScheme,
    [](AddinSession& session) { return std::make_unique<GlyphOfficeConnection>(session); }};

} // namespace

extern "C" SAL_DLLPUBLIC_EXPORT void* component_getFactory(const char* implementationName, void* serviceManager, void*)
{
    if (void* writer = addinextension::commentWriterFactory(implementationName, serviceManager))
        return writer;
    return addinextension::componentFactory(implementationName, serviceManager, definition);
}

extern "C" SAL_DLLPUBLIC_EXPORT void component_getImplementationEnvironment(const char** environmentTypeName, uno_Environment**)
{
    *environmentTypeName = CPPU_CURRENT_LANGUAGE_BINDING_NAME;
}
