#include "RunToolItem.h"

#include "CandidateChooser.h"
#include "LoApplication.h"
#include "MissingCharacterLog.h"
#include "OfficeCalls.h"
#include "SocketBridge.h"
#include "Uno.h"
#include "glyphoffice/FormulaResolver.h"
#include "glyphoffice/ConversionDrivers.h"
#include "office/OfficeError.h"

#include <com/sun/star/awt/XWindow2.hpp>
#include <com/sun/star/frame/XController.hpp>
#include <com/sun/star/frame/XFrame.hpp>
#include <com/sun/star/lang/DisposedException.hpp>
#include <com/sun/star/lang/XComponent.hpp>
#include <com/sun/star/lang/XSingleServiceFactory.hpp>
#include <cppuhelper/implbase1.hxx>

#include <QScopeGuard>

#include <atomic>
#include <memory>

namespace glyphoffice {

using namespace css;
using office::OfficeError;
using namespace office::libreoffice;

namespace {

// The office accepts before it starts us: a short wait covers a busy machine.
constexpr std::chrono::milliseconds ConnectPatience{3000};

// Tells of the bridge's end.
class BridgeEnd : public cppu::WeakImplHelper1<lang::XEventListener> {
public:
    explicit BridgeEnd(std::function<void()> ended) : ended_(std::move(ended)) {}
    void SAL_CALL disposing(const lang::EventObject&) override { ended_(); }

private:
    std::function<void()> ended_;
};

uno::Reference<frame::XFrame> offeredFrame(const uno::Reference<bridge::XBridge>& bridge, const QString& frameName)
{
    try {
        uno::Reference<frame::XFrame> frame(bridge->getInstance(toOUString(frameName)), uno::UNO_QUERY);
        if (frame.is() && frame->getController().is() && frame->getController()->getModel().is())
            return frame;
    } catch (const lang::DisposedException&) {
        throw;
    } catch (const uno::Exception&) {
    }
    throw OfficeError(QStringLiteral("the office offers no document under %1").arg(frameName));
}

// The status lines the office holds for us; none where the office offers none
// (then the texts go with this process).
uno::Reference<lang::XSingleServiceFactory> heldStatusLines(const uno::Reference<bridge::XBridge>& bridge)
{
    try {
        return uno::Reference<lang::XSingleServiceFactory>(bridge->getInstance("StatusLines"), uno::UNO_QUERY);
    } catch (const uno::Exception&) {
        return {};
    }
}

bool shown(const uno::Reference<frame::XFrame>& frame)
{
    const uno::Reference<awt::XWindow2> window(frame->getContainerWindow(), uno::UNO_QUERY);
    return window.is() && window->isVisible();
}

void runOn(const uno::Reference<bridge::XBridge>& bridge, const uno::Reference<uno::XComponentContext>& context,
           const uno::Reference<frame::XFrame>& frame, const ToolItemCommand& command,
           const ConversionEnvironment& environment)
{
    const uno::Reference<frame::XModel> model = frame->getController()->getModel();
    const office::HostKind host = LoApplication::hostOf(model);
    if (!context.is() || host == office::HostKind::Other)
        throw OfficeError(QStringLiteral("the office offers no Writer, Calc or Impress document"));

    // The copy opens as the source is shown (a batch office keeps its documents hidden).
    LoApplication application(context, host);
    application.SetVisible(shown(frame));
    // The last status text stays after this process ends.
    application.holdStatusIn(heldStatusLines(bridge));
    application.Activate(model);
    // The item runs on the host's driver, built for this run.
    const HostProcedures commands = conversionCommands(driverOf(host), environment);
    if (const auto& conversion = commands.conversion(command.toolItem))
        conversion(application);
}

// Called in a handler: whether the exception in flight tells of a bridge
// that was disposed.
bool disposed()
{
    try {
        throw;
    } catch (const lang::DisposedException&) {
        return true;
    } catch (...) {
        return false;
    }
}

// Makes a call; when it meets a bridge the office has disposed (as the office
// has been seen to do to a new bridge at its first call under load),
// connects again and makes it once more.
template <class Call, class Connect>
auto onceMoreWhenDisposed(Call call, Connect connectAgain) -> decltype(call())
{
    try {
        return call();
    } catch (...) {
        if (!disposed())
            throw;
    }
    connectAgain();
    return call();
}

} // namespace

// A bridge ends by itself once nothing of the office is held over it: the
// office's context is held between runs. Its end is a state of the
// connection, which the next run finds.
struct ToolItemRunner::Connection {
    uno::Reference<bridge::XBridge> bridge;
    uno::Reference<uno::XComponentContext> context;
    std::shared_ptr<std::atomic<bool>> ended = std::make_shared<std::atomic<bool>>(false);
    ~Connection()
    {
        *ended = true; // let go here, not lost
        context.clear();
        closeBridge(bridge);
    }
};

ToolItemRunner::ToolItemRunner(const QString& socket, std::function<void()> lost)
    : socket_(socket), lost_(std::move(lost))
{
    officeCalls("connecting to the office", [&] {
        onceMoreWhenDisposed([&] { connection_ = connect(); }, [] {});
    });
}

ToolItemRunner::~ToolItemRunner() = default;

std::unique_ptr<ToolItemRunner::Connection> ToolItemRunner::connect() const
{
    auto connection = std::make_unique<Connection>();
    connection->bridge =
        officeCalls("connecting to the office", [&] { return bridgeToSocket(socket_.toStdString(), ConnectPatience); });
    if (!connection->bridge.is())
        throw OfficeError(QStringLiteral("cannot connect to the office at %1").arg(socket_));
    connection->context.set(connection->bridge->getInstance("StarOffice.ComponentContext"), uno::UNO_QUERY);
    const uno::Reference<lang::XComponent> component(connection->bridge, uno::UNO_QUERY);
    if (component.is())
        component->addEventListener(new BridgeEnd([ended = connection->ended, running = running_, lost = lost_] {
            if (ended->exchange(true))
                return;
            // A dialog that waits for an answer ends with the connection;
            // between runs the next run connects again.
            if (*running && lost)
                lost();
        }));
    return connection;
}

void ToolItemRunner::run(const ToolItemCommand& command, const ConversionEnvironment& environment)
{
    *running_ = true;
    const auto done = qScopeGuard([this] { *running_ = false; });
    // The office may close the document, or end, while the item runs.
    officeCalls("running the item", [&] {
        if (*connection_->ended)
            connection_ = connect();
        const uno::Reference<frame::XFrame> frame = onceMoreWhenDisposed(
            [&] { return offeredFrame(connection_->bridge, command.frameName); }, [&] { connection_ = connect(); });
        runOn(connection_->bridge, connection_->context, frame, command, environment);
    });
}

void ToolItemRunner::prepare(const ConversionEnvironment& environment)
{
    environment.chooser().prepare();
    // The resolver opened and closed: the database's first pages are read.
    MissingCharacterLog log(environment.windowsDir().value_or(std::filesystem::path()));
    environment.openResolver(log);
}

void runToolItem(const ToolItemCommand& command, const ConversionEnvironment& environment)
{
    ToolItemRunner(command.socket).run(command, environment);
}

} // namespace glyphoffice
