/*
 * Makes a listening Unix socket that only this user's processes can use. The constructor makes a
 * private folder, then binds and listens inside it. accept hands out only peers whose credentials
 * match the effective user, stop wakes a blocked accept, and the destructor closes the socket and
 * removes the folder. The static connect is the client side and can reach any socket path.
 */
#include "UserSocket.h"

#include "office/OfficeError.h"

#include <QString>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace office::libreoffice {

namespace {

// $XDG_RUNTIME_DIR is used only when it is set, not empty, a directory and owned by the effective
// user; in every other case the folder goes under /tmp.
std::filesystem::path socketParent()
{
    // The runtime folder is the user's alone; /tmp is shared, but the folder
    // mkdtemp makes there has mode 0700.
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    struct stat status {};
    if (runtime && *runtime && stat(runtime, &status) == 0 && S_ISDIR(status.st_mode) && status.st_uid == geteuid())
        return runtime;
    return "/tmp";
}

// The test is >= because the path's terminating zero must also fit in sun_path; a name exactly as
// long as sun_path would lose it.
bool addressOf(const std::filesystem::path& path, sockaddr_un& address)
{
    const std::string name = path.string();
    if (name.size() >= sizeof(address.sun_path))
        return false;
    address = {};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, name.c_str(), name.size() + 1);
    return true;
}

// The peer's credentials come from SO_PEERCRED; if the query fails, the peer counts as another
// user.
bool sameUser(int socket)
{
    ucred peer{};
    socklen_t size = sizeof(peer);
    return getsockopt(socket, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && peer.uid == geteuid();
}

} // namespace

UserSocket::UserSocket()
{
    // mkdtemp replaces the six X's in place and makes the folder with mode 0700, so the socket is
    // never reachable by others.
    std::string pattern = (socketParent() / "glyphkeep-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        throw OfficeError(QStringLiteral("cannot make a folder for the office's socket"));
    folder_ = pattern;
    path_ = folder_ / "office";
    sockaddr_un address{};
    listening_ = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // Any failed step, from socket to listen, ends in the same cleanup. chmod narrows the socket
    // itself to owner read and write.
    if (listening_ < 0 || !addressOf(path_, address)
        || bind(listening_, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0
        || chmod(path_.c_str(), S_IRUSR | S_IWUSR) != 0 || listen(listening_, 4) != 0) {
        // errno is read first, before close and remove_all can overwrite it.
        const QString reason = QString::fromLocal8Bit(std::strerror(errno));
        if (listening_ >= 0)
            ::close(listening_);
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
        throw OfficeError(QStringLiteral("cannot listen on %1: %2").arg(QString::fromStdString(path_.string()), reason));
    }
}

UserSocket::~UserSocket()
{
    ::close(listening_);
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
}

// The wait resumes after an interrupted call or a connection aborted before it was taken. Peers of
// another user are closed and the wait goes on.
int UserSocket::accept()
{
    for (;;) {
        const int peer = ::accept4(listening_, nullptr, nullptr, SOCK_CLOEXEC);
        if (peer < 0) {
            if (errno == EINTR || errno == ECONNABORTED)
                continue;
            return -1; // stopped (the socket was shut down) or broken
        }
        if (sameUser(peer))
            return peer;
        ::close(peer);
    }
}

void UserSocket::stop()
{
    // Shutting the listening socket down makes a blocked accept4 fail, so accept returns -1. The
    // descriptor stays open until the destructor.
    shutdown(listening_, SHUT_RDWR);
}

int UserSocket::connect(const std::filesystem::path& path)
{
    sockaddr_un address{};
    if (!addressOf(path, address))
        return -1;
    const int peer = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (peer < 0)
        return -1;
    if (::connect(peer, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0) {
        ::close(peer);
        return -1;
    }
    return peer;
}

} // namespace office::libreoffice
