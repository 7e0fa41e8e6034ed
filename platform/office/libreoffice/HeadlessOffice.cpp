#include "HeadlessOffice.h"

#include "OfficeFolders.h"
#include "OfficeProcess.h"
#include "SocketBridge.h"
#include "SocketConnection.h"
#include "Uno.h"
#include "UserSocket.h"
#include "office/OfficeError.h"

#include <com/sun/star/bridge/BridgeFactory.hpp>
#include <com/sun/star/frame/Desktop.hpp>
#include <cppuhelper/bootstrap.hxx>

#include <QRandomGenerator>
#include <QUrl>
#include <chrono>
#include <cstdlib>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace office::libreoffice {

using namespace css;

namespace {

const char* const ProgramFolder = "/usr/lib/libreoffice/program";
constexpr auto StartTimeout = std::chrono::seconds(60);
constexpr int StopPatienceMs = 10000;

// Runs a program with an argument list and waits for it; its exit code.
int run(const std::vector<std::string>& arguments)
{
    std::vector<char*> argv;
    for (const auto& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    pid_t pid = -1;
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0)
        throw OfficeError(QStringLiteral("cannot start %1").arg(QString::fromStdString(arguments[0])));
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string fileUrl(const std::filesystem::path& path)
{
    return QUrl::fromLocalFile(QString::fromStdString(path.string())).toString(QUrl::FullyEncoded).toStdString();
}

// A name nobody can guess: the office's command line shows it only once the
// office runs, by which time the name is ours.
QString newPipeName()
{
    auto* random = QRandomGenerator::system();
    return QStringLiteral("gk_office_%1%2").arg(random->generate64(), 16, 16, QChar(u'0')).arg(random->generate64(), 16, 16, QChar(u'0'));
}

bool ownSocket(const std::filesystem::path& path)
{
    struct stat status {};
    return ::lstat(path.c_str(), &status) == 0 && S_ISSOCK(status.st_mode) && status.st_uid == geteuid();
}

// Claims the pipe's name before the office runs: a socket of ours that
// nobody listens on, which the office replaces when it starts accepting
// (another user cannot remove it from the sticky /tmp, nor put one of
// theirs there first).
void claim(const std::filesystem::path& path)
{
    struct stat status {};
    if (::lstat(path.c_str(), &status) == 0) {
        if (!ownSocket(path))
            throw OfficeError(QStringLiteral("the office's pipe %1 is held by another user").arg(QString::fromStdString(path.string())));
        ::unlink(path.c_str());
    }
    sockaddr_un address{};
    const std::string name = path.string();
    if (name.size() >= sizeof(address.sun_path))
        throw OfficeError(QStringLiteral("the office's pipe name is too long"));
    address.sun_family = AF_UNIX;
    name.copy(address.sun_path, name.size());
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const bool bound = fd >= 0 && ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0;
    if (fd >= 0)
        ::close(fd);
    if (!bound)
        throw OfficeError(QStringLiteral("cannot claim the office's pipe %1").arg(QString::fromStdString(name)));
}

// Whether the peer of a connected socket is the process `pid` of this user.
bool peerIs(int socket, pid_t pid)
{
    ucred peer{};
    socklen_t size = sizeof(peer);
    return getsockopt(socket, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && peer.uid == geteuid() && peer.pid == pid;
}

} // namespace

uno::Reference<uno::XComponentContext> localContext()
{
    static const uno::Reference<uno::XComponentContext> context = [] {
        setenv("URE_BOOTSTRAP", ureBootstrap, 0);
        return cppu::defaultBootstrap_InitialComponentContext();
    }();
    return context;
}

std::filesystem::path pipePath(const QString& pipeName)
{
    return std::filesystem::path("/tmp") / ("OSL_PIPE_" + std::to_string(geteuid()) + "_" + pipeName.toStdString());
}

HeadlessOffice::HeadlessOffice(std::vector<std::filesystem::path> extensions)
    : extensions_(std::move(extensions))
    , folders_(std::make_unique<OfficeFolders>())
    , pipeName_(newPipeName())
{
    try {
        const bool prepared = folders_->takePreparedProfile();
        installExtensions();
        if (!prepared) {
            start();
        } else if (!startOnce() && !startOnce()) {
            // The prepared profile is unusable: made again from a fresh one.
            folders_->dropPreparedProfile();
            installExtensions();
            start();
        }
        if (extensions_.empty())
            folders_->keepAsPrepared();
    } catch (...) {
        stop();
        throw;
    }
}

HeadlessOffice::~HeadlessOffice()
{
    stop();
}

QString HeadlessOffice::profileUrl() const
{
    return QString::fromStdString(fileUrl(folders_->profile()));
}

QString HeadlessOffice::cacheUrl() const
{
    return QString::fromStdString(fileUrl(folders_->folder() / "shared"));
}

void HeadlessOffice::installExtensions() const
{
    for (const auto& extension : extensions_) {
        // unopkg refuses a per-user install as root: the extension goes into a
        // shared cache of this office's own.
        if (run({std::string(ProgramFolder) + "/unopkg", "add", "--shared", "-f", extension.string(),
                 "-env:UserInstallation=" + profileUrl().toStdString(),
                 "-env:UNO_SHARED_PACKAGES_CACHE=" + cacheUrl().toStdString()})
            != 0)
            throw OfficeError(QStringLiteral("cannot install %1").arg(QString::fromStdString(extension.string())));
    }
}

void HeadlessOffice::start()
{
    // A fresh profile makes the office end with this code once, asking to be
    // started again (its launcher would do that).
    if (!startOnce() && !startOnce())
        throw OfficeError(QStringLiteral("the office ended before it accepted a connection"));
}

// False when the office ended before it accepted a connection.
bool HeadlessOffice::startOnce()
{
    spawnOffice();
    return connect() < 0;
}

void HeadlessOffice::spawnOffice()
{
    claim(pipePath(pipeName_));
    pid_ = officeProcess::start({std::string(ProgramFolder) + "/soffice.bin", "--headless", "--invisible", "--norestore",
                                 "--nologo", "--nodefault", "--accept=pipe,name=" + pipeName_.toStdString() + ";urp;",
                                 "-env:UserInstallation=" + profileUrl().toStdString(),
                                 "-env:UNO_SHARED_PACKAGES_CACHE=" + cacheUrl().toStdString()});
    if (pid_ <= 0)
        throw OfficeError(QStringLiteral("cannot start the office"));
}

int HeadlessOffice::connect()
{
    const auto deadline = std::chrono::steady_clock::now() + StartTimeout;
    while (std::chrono::steady_clock::now() < deadline) {
        if (connectOnce())
            return -1;
        const int ended = officeProcess::exitCodeIfEnded(pid_);
        if (ended >= 0) {
            pid_ = -1;
            return ended;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    throw OfficeError(QStringLiteral("the office did not accept a connection in time"));
}

// Connects to the pipe once the office listens on it; a listener there that
// is not the office is refused.
bool HeadlessOffice::connectOnce()
{
    const std::filesystem::path path = pipePath(pipeName_);
    const int peer = UserSocket::connect(path);
    if (peer < 0)
        return false;
    if (!ownSocket(path) || !peerIs(peer, pid_)) {
        ::close(peer);
        throw OfficeError(QStringLiteral("refused a peer on the office's pipe %1 that is not the office")
                              .arg(QString::fromStdString(path.string())));
    }
    uno::Reference<connection::XConnection> connection(new SocketConnection(peer, path));
    bridge_ = bridge::BridgeFactory::create(localContext())->createBridge("", "urp", connection, {});
    context_.set(bridge_->getInstance("StarOffice.ComponentContext"), uno::UNO_QUERY);
    return context_.is();
}

uno::Reference<frame::XDesktop2> HeadlessOffice::desktop() const
{
    return frame::Desktop::create(context_);
}

void HeadlessOffice::stop()
{
    context_.clear();
    if (bridge_.is()) {
        closeBridge(bridge_);
        bridge_.clear();
    }
    officeProcess::end(pid_, StopPatienceMs);
    pid_ = -1;
    if (ownSocket(pipePath(pipeName_)))
        ::unlink(pipePath(pipeName_).c_str());
}

void HeadlessOffice::restart()
{
    stop();
    start();
}

} // namespace office::libreoffice
