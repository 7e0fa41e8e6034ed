/*
 * Connects to an office's socket, retrying until a deadline, and builds a URP bridge over a
 * SocketConnection that takes the socket. closeBridge() disposes such a bridge.
 */
#include "SocketBridge.h"

#include "HeadlessOffice.h"
#include "SocketConnection.h"
#include "UserSocket.h"
#include "Uno.h"

#include <com/sun/star/bridge/BridgeFactory.hpp>
#include <com/sun/star/lang/XComponent.hpp>

#include <QString>
#include <thread>

namespace office::libreoffice {

using namespace css;

uno::Reference<bridge::XBridge> bridgeToSocket(const std::filesystem::path& socket, std::chrono::milliseconds patience)
{
    const auto deadline = std::chrono::steady_clock::now() + patience;
    int peer = UserSocket::connect(socket);
    // The first attempt is made even with zero patience; later attempts follow every 50 ms until
    // the deadline.
    while (peer < 0 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        peer = UserSocket::connect(socket);
    }
    // A negative descriptor after the deadline means nobody accepted, which gives a null bridge.
    if (peer < 0)
        return {};
    uno::Reference<connection::XConnection> connection(new SocketConnection(peer, socket));
    return bridge::BridgeFactory::create(localContext())->createBridge("", "urp", connection, {});
}

void closeBridge(const uno::Reference<bridge::XBridge>& bridge)
{
    // A plain query, so a null bridge or one without XComponent is left alone.
    uno::Reference<lang::XComponent> component(bridge, uno::UNO_QUERY);
    if (component.is())
        component->dispose();
}

} // namespace office::libreoffice
