#include "HeadlessOffice.h"

#include "OfficeFolders.h"
#include "OfficePipe.h"
#include "OfficeProcess.h"
#include "OfficeSettings.h"
#include "SocketBridge.h"
#include "SocketConnection.h"
#include "Uno.h"
#include "Utf8Locale.h"
#include "office/OfficeError.h"

#include <com/sun/star/bridge/BridgeFactory.hpp>
#include <com/sun/star/frame/Desktop.hpp>
#include <cppuhelper/bootstrap.hxx>

#include <QUrl>
#include <chrono>
#include <cstdlib>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace office::libreoffice {

using namespace css;

namespace {

const char* const ProgramFolder = "/usr/lib/libreoffice/program";
// A busy machine (other offices starting, builds) has taken more than a
// minute to start one.
constexpr auto StartTimeout = std::chrono::seconds(180);
// An office whose documents are saved and closed ends at once on SIGTERM;
// one that does not is killed soon after, losing nothing.
constexpr int StopGraceMs = 1000;

// Runs a program with an argument list and the settings in its environment
// and waits for it; its exit code.
int run(const std::vector<std::string>& arguments, const std::vector<std::string>& settings)
{
    std::vector<char*> argv = officeProcess::execList(arguments);
    const std::vector<std::string> environment = officeProcess::environmentWith(settings);
    std::vector<char*> envp = officeProcess::execList(environment);
    pid_t pid = -1;
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), envp.data()) != 0)
        throw OfficeError(QStringLiteral("cannot start %1").arg(QString::fromStdString(arguments[0])));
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

HeadlessOffice::HeadlessOffice(std::vector<std::filesystem::path> extensions, Windows windows, Locale locale)
    : extensions_(std::move(extensions))
    , windows_(windows)
    , locale_(locale)
    , folders_(std::make_unique<OfficeFolders>())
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
        const bool versionRecorded = recordVersion();
        if (extensions_.empty() && versionRecorded)
            folders_->replacePrepared();
        else if (extensions_.empty())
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

std::vector<std::string> HeadlessOffice::settings() const
{
    return {"UserInstallation=" + profileUrl().toStdString(), "UNO_SHARED_PACKAGES_CACHE=" + cacheUrl().toStdString()};
}

void HeadlessOffice::installExtensions() const
{
    for (const auto& extension : extensions_) {
        // unopkg refuses a per-user install as root: the extension goes into a
        // shared cache of this office's own.
        if (run({std::string(ProgramFolder) + "/unopkg", "add", "--shared", "-f", extension.string()}, settings()) != 0)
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

// False when the office ended before it accepted a connection. Its profile
// then moves: the office's own pipe in /tmp is named after the profile's
// path, and anyone saw that name while the office ran.
bool HeadlessOffice::startOnce()
{
    spawnOffice();
    if (connect() < 0)
        return true;
    folders_->moveProfile();
    return false;
}

void HeadlessOffice::spawnOffice()
{
    std::vector<std::string> arguments{std::string(ProgramFolder) + "/soffice.bin"};
    if (windows_ == Windows::None)
        arguments.insert(arguments.end(), {"--headless", "--invisible"});
    arguments.insert(arguments.end(), {"--norestore", "--nologo", "--nodefault",
                                       "--accept=pipe,name=" + pipe_.pipeName().toStdString() + ";urp;"});
    std::vector<std::string> environment = officeProcess::environmentWith(settings());
    if (locale_ == Locale::Utf8)
        environment = withUtf8Locale(std::move(environment));
    pid_ = officeProcess::start(arguments, environment);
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
    const std::filesystem::path path = pipe_.pipePath();
    const int peer = officePipe::connect(path, pid_);
    if (peer < 0)
        return false;
    uno::Reference<connection::XConnection> connection(new SocketConnection(peer, path));
    bridge_ = bridge::BridgeFactory::create(localContext())->createBridge("", "urp", connection, {});
    context_.set(bridge_->getInstance("StarOffice.ComponentContext"), uno::UNO_QUERY);
    return context_.is();
}

// A headless office runs its graphics tests again (for seconds) at every
// start of a profile that does not name the office's version as the last one
// that ran in it, and only a windowed office records it: recorded here, in
// the office's own words.
bool HeadlessOffice::recordVersion() const
{
    const char* const product = "/org.openoffice.Setup/Product";
    const uno::Any version = officeSettings::read(context_, product, "ooSetupVersion");
    if (officeSettings::read(context_, product, "ooSetupLastVersion") == version)
        return false;
    officeSettings::change(context_, product, "ooSetupLastVersion", version);
    officeSettings::flush(context_);
    return true;
}

uno::Reference<frame::XDesktop2> HeadlessOffice::desktop() const
{
    return frame::Desktop::create(context_);
}

void HeadlessOffice::stop()
{
    // The office ends before the bridge: closing the bridge first would have
    // it release, from a thread of the bridge, whatever this process still
    // holds while it ends (the office leaves at once on SIGTERM).
    context_.clear();
    officeProcess::end(pid_, StopGraceMs);
    if (bridge_.is()) {
        closeBridge(bridge_);
        bridge_.clear();
    }
    pid_ = -1;
}

void HeadlessOffice::restart()
{
    stop();
    start();
}

} // namespace office::libreoffice
