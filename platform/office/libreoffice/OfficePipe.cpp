#include "OfficePipe.h"

#include "UserSocket.h"
#include "office/OfficeError.h"

#include <QRandomGenerator>

#include <cerrno>
#include <charconv>
#include <csignal>
#include <string>
#include <sys/socket.h>
#include <sys/stat.h>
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

// The start of this user's pipe folders' names in /tmp; the process that
// made a folder follows, then "_" and the random part.
std::string folderPrefix()
{
    return pathOf(QStringLiteral("gk_office_")).filename().string();
}

// The process that made a pipe folder of this user, from its name; 0 for
// any other name.
pid_t makerOf(const std::string& name)
{
    const std::string prefix = folderPrefix();
    if (!name.starts_with(prefix))
        return 0;
    pid_t pid = 0;
    const char* first = name.data() + prefix.size();
    const auto [last, error] = std::from_chars(first, name.data() + name.size(), pid);
    return error == std::errc() && last != first && *last == '_' ? pid : 0;
}

bool ownFolder(const std::filesystem::path& path)
{
    struct stat status {};
    return ::lstat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode) && status.st_uid == geteuid();
}

bool ended(pid_t pid)
{
    return ::kill(pid, 0) != 0 && errno == ESRCH;
}

// Removes the pipe folders of this user whose maker has ended without
// removing them (killed): nobody can reach the office of such a folder any
// more, and it would stay in /tmp until the machine starts again.
void removeLeftFolders()
{
    std::error_code error;
    for (std::filesystem::directory_iterator entry("/tmp", error), end; !error && entry != end; entry.increment(error)) {
        const pid_t maker = makerOf(entry->path().filename().string());
        if (maker > 0 && ended(maker) && ownFolder(entry->path())) {
            std::error_code ignored;
            std::filesystem::remove_all(entry->path(), ignored);
        }
    }
}

} // namespace

std::filesystem::path pathOf(const QString& name)
{
    return std::filesystem::path("/tmp") / ("OSL_PIPE_" + std::to_string(geteuid()) + "_" + name.toStdString());
}

PipeFolder::PipeFolder()
{
    removeLeftFolders();
    auto* random = QRandomGenerator::system();
    for (int attempt = 0; attempt < 100 && folder_.empty(); ++attempt) {
        const QString folderName = QStringLiteral("gk_office_%1_%2%3")
                                       .arg(getpid())
                                       .arg(random->generate64(), 16, 16, QChar(u'0'))
                                       .arg(random->generate64(), 16, 16, QChar(u'0'));
        const std::filesystem::path folder = pathOf(folderName);
        if (::mkdir(folder.c_str(), S_IRWXU) == 0) {
            folder_ = folder;
            pipeName_ = folderName + QStringLiteral("/office");
        } else if (errno != EEXIST) {
            break;
        }
    }
    if (folder_.empty())
        throw OfficeError(QStringLiteral("cannot make a folder for the office's pipe in /tmp"));
}

PipeFolder::~PipeFolder()
{
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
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
