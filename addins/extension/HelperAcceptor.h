#pragma once

#include "FrameOffers.h"
#include "UserSocket.h"

#include <rtl/ref.hxx>

#include <filesystem>
#include <memory>
#include <thread>

namespace addinextension {

// Where programs of ours reach the office, for the office's lifetime: a
// socket only the user reaches, accepted on a thread of its own; each
// connection gets a bridge whose instances are the offers.
class HelperAcceptor {
public:
    // Listens at once, so a program started next finds the socket; throws
    // OfficeError when it cannot.
    HelperAcceptor(const css::uno::Reference<css::uno::XComponentContext>& context, rtl::Reference<FrameOffers> offers);
    ~HelperAcceptor();
    HelperAcceptor(const HelperAcceptor&) = delete;
    HelperAcceptor& operator=(const HelperAcceptor&) = delete;

    const std::filesystem::path& socket() const { return socket_.path(); }
    FrameOffers& offers() { return *offers_; }

    // Takes no more connections; bridges made already run on until their
    // program ends. Disposing them here could hang an office whose end came
    // over one of them.
    void stopAccepting();

private:
    void acceptLoop();

    css::uno::Reference<css::uno::XComponentContext> context_;
    rtl::Reference<FrameOffers> offers_;
    office::libreoffice::UserSocket socket_;
    std::thread thread_;
};

} // namespace addinextension
