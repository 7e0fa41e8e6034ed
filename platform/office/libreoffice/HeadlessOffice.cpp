#include "HeadlessOffice.h"

#include "Uno.h"
#include "office/OfficeError.h"

#include <com/sun/star/bridge/UnoUrlResolver.hpp>
#include <com/sun/star/connection/NoConnectException.hpp>
#include <com/sun/star/frame/Desktop.hpp>
#include <cppuhelper/bootstrap.hxx>

#include <QUrl>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace office::libreoffice {

using namespace css;

namespace {

const char* const ProgramFolder = "/usr/lib/libreoffice/program";
constexpr auto StartTimeout = std::chrono::seconds(60);
constexpr auto StopTimeout = std::chrono::seconds(10);

// Runs a program with an argument list; returns its pid.
pid_t spawn(const std::vector<std::string>& arguments)
{
    std::vector<char*> argv;
    for (const auto& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    pid_t pid = -1;
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0)
        throw OfficeError(QStringLiteral("cannot start %1").arg(QString::fromStdString(arguments[0])));
    return pid;
}

int waitFor(pid_t pid)
{
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string fileUrl(const std::filesystem::path& path)
{
    return QUrl::fromLocalFile(QString::fromStdString(path.string())).toString(QUrl::FullyEncoded).toStdString();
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

uno::Reference<uno::XComponentContext> connectToPipe(const QString& pipeName)
{
    auto resolver = bridge::UnoUrlResolver::create(localContext());
    try {
        auto remote = resolver->resolve(toOUString(QStringLiteral("uno:pipe,name=%1;urp;StarOffice.ComponentContext").arg(pipeName)));
        return uno::Reference<uno::XComponentContext>(remote, uno::UNO_QUERY);
    } catch (const connection::NoConnectException&) {
        return {};
    }
}

HeadlessOffice::HeadlessOffice(std::vector<std::filesystem::path> extensions, Windows windows)
    : extensions_(std::move(extensions)), windows_(windows)
{
    static std::atomic<int> serial{0};
    pipeName_ = QStringLiteral("gk_office_%1_%2").arg(getpid()).arg(serial++);
    char pattern[] = "/tmp/gk-office-XXXXXX";
    if (!mkdtemp(pattern))
        throw OfficeError(QStringLiteral("cannot make a profile folder"));
    folder_ = pattern;
    try {
        installExtensions();
        start();
    } catch (...) {
        stop();
        std::filesystem::remove_all(folder_);
        throw;
    }
}

HeadlessOffice::~HeadlessOffice()
{
    stop();
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
}

QString HeadlessOffice::profileUrl() const
{
    return QString::fromStdString(fileUrl(folder_ / "profile"));
}

QString HeadlessOffice::cacheUrl() const
{
    return QString::fromStdString(fileUrl(folder_ / "shared"));
}

void HeadlessOffice::installExtensions() const
{
    for (const auto& extension : extensions_) {
        // unopkg refuses a per-user install as root: the extension goes into a
        // shared cache of this office's own.
        const pid_t pid = spawn({std::string(ProgramFolder) + "/unopkg", "add", "--shared", "-f", extension.string(),
                                 "-env:UserInstallation=" + profileUrl().toStdString(),
                                 "-env:UNO_SHARED_PACKAGES_CACHE=" + cacheUrl().toStdString()});
        if (waitFor(pid) != 0)
            throw OfficeError(QStringLiteral("cannot install %1").arg(QString::fromStdString(extension.string())));
    }
}

void HeadlessOffice::start()
{
    // A fresh profile makes the office end with this code once, asking to be
    // started again (its launcher would do that).
    constexpr int RestartRequested = 81;
    for (int attempt = 0;; ++attempt) {
        spawnOffice();
        const int ended = connect();
        if (ended < 0)
            return;
        if (ended != RestartRequested || attempt > 0)
            throw OfficeError(QStringLiteral("the office ended before it accepted a connection"));
    }
}

void HeadlessOffice::spawnOffice()
{
    std::vector<std::string> arguments{std::string(ProgramFolder) + "/soffice.bin"};
    if (windows_ == Windows::None)
        arguments.insert(arguments.end(), {"--headless", "--invisible"});
    arguments.insert(arguments.end(), {"--norestore", "--nologo", "--nodefault",
                                       "--accept=pipe,name=" + pipeName_.toStdString() + ";urp;",
                                       "-env:UserInstallation=" + profileUrl().toStdString(),
                                       "-env:UNO_SHARED_PACKAGES_CACHE=" + cacheUrl().toStdString()});
    pid_ = spawn(arguments);
}

int HeadlessOffice::connect()
{
    const auto deadline = std::chrono::steady_clock::now() + StartTimeout;
    while (std::chrono::steady_clock::now() < deadline) {
        context_ = connectToPipe(pipeName_);
        if (context_.is())
            return -1;
        int status = 0;
        if (waitpid(pid_, &status, WNOHANG) == pid_) {
            pid_ = -1;
            return WIFEXITED(status) ? WEXITSTATUS(status) : 0;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    throw OfficeError(QStringLiteral("the office did not accept a connection in time"));
}

uno::Reference<frame::XDesktop2> HeadlessOffice::desktop() const
{
    return frame::Desktop::create(context_);
}

void HeadlessOffice::stop()
{
    context_.clear();
    if (pid_ <= 0)
        return;
    kill(pid_, SIGTERM);
    const auto deadline = std::chrono::steady_clock::now() + StopTimeout;
    int status = 0;
    while (waitpid(pid_, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(pid_, SIGKILL);
            waitpid(pid_, &status, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    pid_ = -1;
}

void HeadlessOffice::restart()
{
    stop();
    start();
}

} // namespace office::libreoffice
