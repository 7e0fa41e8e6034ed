#include "HelperAcceptor.h"

#include "SocketConnection.h"
#include "Uno.h"

#include <com/sun/star/bridge/BridgeFactory.hpp>

#include <QString>

#include <unistd.h>

namespace addinextension {

using namespace css;
using office::libreoffice::SocketConnection;

HelperAcceptor::HelperAcceptor(const uno::Reference<uno::XComponentContext>& context, rtl::Reference<FrameOffers> offers)
    : context_(context), offers_(std::move(offers)), thread_([this] { acceptLoop(); })
{
}

HelperAcceptor::~HelperAcceptor()
{
    stopAccepting();
    thread_.join();
}

void HelperAcceptor::stopAccepting()
{
    socket_.stop();
}

void HelperAcceptor::acceptLoop()
{
    const auto factory = bridge::BridgeFactory::create(context_);
    const uno::Reference<bridge::XInstanceProvider> provider(offers_.get());
    const rtl::OUString description =
        office::libreoffice::toOUString(QStringLiteral("socket,path=%1").arg(QString::fromStdString(socket_.path().string())));
    for (int peer = socket_.accept(); peer >= 0; peer = socket_.accept()) {
        try {
            // The bridge lives as long as its connection: it ends when the
            // program does.
            factory->createBridge("", "urp", new SocketConnection(peer, description), provider);
        } catch (const uno::Exception&) {
        }
    }
}

} // namespace addinextension
