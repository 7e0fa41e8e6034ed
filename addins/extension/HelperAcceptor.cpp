#include "HelperAcceptor.h"

#include "SocketConnection.h"

#include <com/sun/star/bridge/BridgeFactory.hpp>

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
    uno::Reference<bridge::XBridgeFactory2> factory;
    try {
        factory = bridge::BridgeFactory::create(context_);
    } catch (const uno::Exception&) {
        return; // no bridges: programs of ours find nobody at the socket
    }
    const uno::Reference<bridge::XInstanceProvider> provider(offers_.get());
    for (int peer = socket_.accept(); peer >= 0; peer = socket_.accept()) {
        try {
            // The bridge lives as long as its connection: it ends when the
            // program does.
            factory->createBridge("", "urp", new SocketConnection(peer, socket_.path()), provider);
        } catch (const uno::Exception&) {
        }
    }
}

} // namespace addinextension
