#include "AddinSession.h"

namespace addinextension {

using namespace css;
using office::libreoffice::LoApplication;

AddinSession::AddinSession(uno::Reference<uno::XComponentContext> context, AddinDefinition definition)
    : context_(std::move(context)), definition_(std::move(definition))
{
}

AddinSession::Module* AddinSession::moduleOf(const uno::Reference<frame::XModel>& document)
{
    const office::HostKind host = LoApplication::hostOf(document);
    if (host == office::HostKind::Other)
        return nullptr;
    Module& module = modules_[host];
    if (!module.connection) {
        module.application = std::make_unique<LoApplication>(context_, host, LoApplication::Connection::InOffice);
        module.connection = definition_.connection();
        module.connection->OnConnection(*module.application);
    }
    return &module;
}

void AddinSession::connect(const uno::Reference<frame::XModel>& document)
{
    moduleOf(document);
}

void AddinSession::dispatch(const uno::Reference<frame::XModel>& document, const QString& commandUrl)
{
    Module* module = moduleOf(document);
    if (!module)
        return;
    if (commandUrl == QString::fromLatin1(definition_.scheme) + QStringLiteral(":Unload")) {
        module->connection->OnDisconnection(1);
        module->connection.reset();
        return;
    }
    module->application->bars().click(commandUrl);
}

void AddinSession::shutDown()
{
    for (auto& [host, module] : modules_)
        if (module.connection)
            module.connection->OnDisconnection(0);
    modules_.clear();
}

} // namespace addinextension
