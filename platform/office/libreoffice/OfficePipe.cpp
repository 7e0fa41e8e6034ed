#include "OfficePipe.h"

#include "UserSocket.h"
#include "office/OfficeError.h"

#include <QRandomGenerator>

#include <string>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace office::libreoffice::officePipe {

namespace {

bool ownSocket(const std::filesystem::path& path)
{
    struct stat status {};
    return ::lstat(path.c_str(), &status) == 0 && S_ISSOCK(status.st_mode) && status.st_uid == geteuid();
}

// Whether the peer of a connected socket is the process `pid` of this user.
bool peerIs(int socket, pid_t pid)
{
    ucred peer{};
    socklen_t size = sizeof(peer);
    return getsockopt(socket, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && peer.uid == geteuid() && peer.pid == pid;
}

QString shown(const std::filesystem::path& path)
{
    return QString::fromStdString(path.string());
}

} // namespace

QString newName()
{
    auto* random = QRandomGenerator::system();
    return QStringLiteral("gk_office_%1%2")
        .arg(random->generate64(), 16, 16, QChar(u'0'))
        .arg(random->generate64(), 16, 16, QChar(u'0'));
}

std::filesystem::path pathOf(const QString& name)
{
    return std::filesystem::path("/tmp") / ("OSL_PIPE_" + std::to_string(geteuid()) + "_" + name.toStdString());
}

void claim(const std::filesystem::path& path)
{
    struct stat status {};
    if (::lstat(path.c_str(), &status) == 0) {
        if (!ownSocket(path))
            throw OfficeError(QStringLiteral("the office's pipe %1 is held by another user").arg(shown(path)));
        ::unlink(path.c_str());
    }
    sockaddr_un address{};
    const std::string name = path.string();
    if (name.size() >= sizeof(address.sun_path))
        throw OfficeError(QStringLiteral("the office's pipe name %1 is too long").arg(shown(path)));
    address.sun_family = AF_UNIX;
    name.copy(address.sun_path, name.size());
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const bool bound = fd >= 0 && ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0;
    if (fd >= 0)
        ::close(fd);
    if (!bound)
        throw OfficeError(QStringLiteral("cannot claim the office's pipe %1").arg(shown(path)));
}

void release(const std::filesystem::path& path)
{
    if (ownSocket(path))
        ::unlink(path.c_str());
}

int connect(const std::filesystem::path& path, pid_t office)
{
    const int peer = UserSocket::connect(path);
    if (peer < 0)
        return -1;
    if (!ownSocket(path) || !peerIs(peer, office)) {
        ::close(peer);
        throw OfficeError(QStringLiteral("refused a listener on the office's pipe %1 that is not the office").arg(shown(path)));
    }
    return peer;
}

} // namespace office::libreoffice::officePipe
