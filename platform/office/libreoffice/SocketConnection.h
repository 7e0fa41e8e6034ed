#pragma once

#include <com/sun/star/connection/XConnection.hpp>
#include <cppuhelper/implbase1.hxx>

#include <atomic>
#include <filesystem>

namespace office::libreoffice {

// A UNO connection over a connected Unix socket, which it owns: what a bridge
// between the office and a program of ours runs on. The bridge reads on a
// thread of its own while other threads write and close.
class SocketConnection : public cppu::WeakImplHelper1<css::connection::XConnection> {
public:
    // Described as "socket,path=" and the path of the socket it came from.
    SocketConnection(int socket, const std::filesystem::path& path);
    ~SocketConnection() override;

    // Reads `count` bytes; fewer only at the end of the stream.
    sal_Int32 SAL_CALL read(css::uno::Sequence<sal_Int8>& bytes, sal_Int32 count) override;
    void SAL_CALL write(const css::uno::Sequence<sal_Int8>& bytes) override;
    void SAL_CALL flush() override {}
    // Ends the stream in both directions; the descriptor is closed with the
    // object, so a read still waiting never sees another file take its number.
    void SAL_CALL close() override;
    rtl::OUString SAL_CALL getDescription() override { return description_; }

private:
    int socket_;
    std::atomic<bool> closed_{false};
    rtl::OUString description_;
};

} // namespace office::libreoffice
