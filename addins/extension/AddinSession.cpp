/*
 * Keeps one connection per office module (host kind), made the first time a document, command
 * query or dispatch needs that host. Commands are routed to that module's application bars. During
 * a dispatch, the frame and hold are set for the length of the command and then restored, so
 * commandDocument, offerCommandFrame and handCommandDocument see the frame of the command in
 * progress. After shutDown, command queries are ignored and no socket is offered.
 */
#include "AddinSession.h"

#include "Uno.h"
#include "office/OfficeError.h"

#include <QScopedValueRollback>

namespace addinextension {

using namespace css;
using office::libreoffice::LoApplication;

AddinSession::AddinSession(uno::Reference<uno::XComponentContext> context, AddinDefinition definition)
    : context_(std::move(context)), definition_(std::move(definition))
{
}

AddinSession::~AddinSession() = default;

AddinSession::Module* AddinSession::moduleOf(const uno::Reference<frame::XModel>& document)
{
    const office::HostKind host = LoApplication::hostOf(document);
    if (host == office::HostKind::Other)
        return nullptr;
    return &moduleOf(host);
}

AddinSession::Module& AddinSession::moduleOf(office::HostKind host)
{
    Module& module = modules_[host];
    // A module whose connection was reset by unload is built again here with a fresh application,
    // so a later document or command reconnects it.
    if (!module.connection) {
        module.application = std::make_unique<LoApplication>(context_, host, LoApplication::Connection::InOffice,
                                                             QString::fromLatin1(definition_.scheme));
        module.connection = definition_.connection(*this);
        module.connection->OnConnection(*module.application);
        // A query recorded before the connection existed is replayed once here and then forgotten.
        if (queriedBeforeConnection_.erase(host) > 0)
            module.connection->OnCommandsQueried();
    }
    return module;
}

void AddinSession::unload(Module& module)
{
    module.connection->OnDisconnection(1);
    module.connection.reset();
}

void AddinSession::connect(const uno::Reference<frame::XModel>& document)
{
    moduleOf(document);
}

void AddinSession::commandsQueried(const uno::Reference<frame::XFrame>& frame)
{
    if (shutDown_ || !frame.is() || !frame->getController().is())
        return;
    const office::HostKind host = LoApplication::hostOf(frame->getController()->getModel());
    if (host == office::HostKind::Other)
        return;
    // Connecting changes the module's menus and toolbars, which the office
    // may be building right now: a module not connected yet gets ready once
    // its connection is made.
    const auto module = modules_.find(host);
    // find rather than operator[], so a query never creates a module entry.
    if (module == modules_.end() || !module->second.connection)
        queriedBeforeConnection_.insert(host);
    else
        module->second.connection->OnCommandsQueried();
}

void AddinSession::dispatch(const uno::Reference<frame::XFrame>& frame, const QString& commandUrl, std::shared_ptr<void> hold)
{
    if (!frame.is() || !frame->getController().is())
        return;
    Module* module = moduleOf(frame->getController()->getModel());
    if (!module)
        return;
    // When dispatch returns, even by exception, the previous frame and hold come back, and this
    // command's hold is dropped unless something else kept a copy.
    QScopedValueRollback commandFrame(commandFrame_, frame);
    QScopedValueRollback commandHold(commandHold_, std::move(hold));
    // The command made of the scheme followed by ":Unload" disconnects this module instead of
    // clicking a bar.
    if (commandUrl == QString::fromLatin1(definition_.scheme) + QStringLiteral(":Unload"))
        return unload(*module);
    module->application->bars().click(commandUrl);
}

void AddinSession::unloadEverywhere()
{
    // moduleOf connects each host first, so every module gets OnConnection and then
    // OnDisconnection(1), even one never connected before; one host's failure does not stop the
    // others.
    for (const office::HostKind host : LoApplication::moduleHosts()) {
        try {
            unload(moduleOf(host));
        } catch (const std::exception&) {
        } catch (const uno::Exception&) {
        }
    }
}

void AddinSession::shutDown()
{
    // Each live connection hears 0 (the host shuts down), not 1; then all modules are dropped.
    for (auto& [host, module] : modules_)
        if (module.connection)
            module.connection->OnDisconnection(0);
    modules_.clear();
    shutDown_ = true;
    if (acceptor_)
        acceptor_->stopAccepting();
}

uno::Reference<frame::XModel> AddinSession::commandDocument() const
{
    if (!commandFrame_.is() || !commandFrame_->getController().is())
        return {};
    return commandFrame_->getController()->getModel();
}

std::optional<QString> AddinSession::programSocket()
{
    if (shutDown_)
        return std::nullopt;
    try {
        // The acceptor is made once and kept; if making it fails, acceptor_ stays null and the
        // next call tries again.
        if (!acceptor_)
            acceptor_ = std::make_unique<HelperAcceptor>(context_, new FrameOffers(context_));
    } catch (const office::OfficeError&) {
        return std::nullopt;
    }
    return QString::fromStdString(acceptor_->socket().string());
}

std::optional<FrameOffer> AddinSession::offerCommandFrame()
{
    if (!commandFrame_.is())
        return std::nullopt;
    const std::optional<QString> socket = programSocket();
    if (!socket)
        return std::nullopt;
    // programSocket has succeeded at this point, so acceptor_ exists.
    return FrameOffer{*socket, office::libreoffice::toQString(acceptor_->offers().offer(commandFrame_))};
}

std::shared_ptr<HandedRun> AddinSession::handCommandDocument(HandedRun::Terms terms)
{
    // Needs a command in progress and an acceptor already made through programSocket or
    // offerCommandFrame.
    if (!commandFrame_.is() || !acceptor_)
        return nullptr;
    return std::make_shared<HandedRun>(context_, commandFrame_, std::move(terms), acceptor_->offers().statusLines());
}

} // namespace addinextension
