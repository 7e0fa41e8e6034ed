/*
 * Carries a UNO bridge's bytes over a connected Unix socket. read() and write() loop until the
 * whole request is done, close() shuts the socket down, and the destructor closes the descriptor.
 */
#include "SocketConnection.h"

#include "Uno.h"

#include <com/sun/star/io/IOException.hpp>

#include <QString>

#include <cerrno>
#include <sys/socket.h>
#include <unistd.h>

namespace office::libreoffice {

using namespace css;

SocketConnection::SocketConnection(int socket, const std::filesystem::path& path)
    : socket_(socket), description_(toOUString(QStringLiteral("socket,path=%1").arg(QString::fromStdString(path.string()))))
{
}

SocketConnection::~SocketConnection()
{
    ::close(socket_);
}

sal_Int32 SocketConnection::read(uno::Sequence<sal_Int8>& bytes, sal_Int32 count)
{
    if (closed_)
        throw io::IOException("the connection is closed");
    bytes.realloc(count);
    sal_Int32 done = 0;
    while (done < count) {
        const ssize_t got = ::recv(socket_, bytes.getArray() + done, size_t(count - done), 0);
        // A signal that interrupts recv is not an error, so the read is simply retried.
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            throw io::IOException("cannot read from the connection");
        if (got == 0)
            break;
        done += sal_Int32(got);
    }
    // recv returns 0 at end of stream, and the sequence shrinks to the bytes actually read.
    bytes.realloc(done);
    return done;
}

void SocketConnection::write(const uno::Sequence<sal_Int8>& bytes)
{
    if (closed_)
        throw io::IOException("the connection is closed");
    sal_Int32 done = 0;
    while (done < bytes.getLength()) {
        // MSG_NOSIGNAL makes a write to a peer that has gone away fail with an error instead of
        // raising SIGPIPE.
        const ssize_t sent = ::send(socket_, bytes.getConstArray() + done, size_t(bytes.getLength() - done), MSG_NOSIGNAL);
        if (sent < 0 && errno == EINTR)
            continue;
        if (sent <= 0)
            throw io::IOException("cannot write to the connection");
        done += sal_Int32(sent);
    }
}

void SocketConnection::close()
{
    // exchange lets only the first close shut the socket down; shutdown wakes a read waiting in
    // recv, which then sees end of stream.
    if (!closed_.exchange(true))
        ::shutdown(socket_, SHUT_RDWR);
}

} // namespace office::libreoffice
