#include "RunToolItem.h"

#include "AppPaths.h"
#include "CandidateChooser.h"
#include "LoApplication.h"
#include "MissingCharacterLog.h"
#include "OfficeCalls.h"
#include "SocketBridge.h"
#include "Uno.h"
#include "glyphoffice/ConversionRoad.h"
#include "glyphoffice/StandardProcedures.h"
#include "glyphoffice/cmdBarEvents.h"
#include "office/OfficeError.h"

#include <com/sun/star/awt/XWindow2.hpp>
#include <com/sun/star/frame/XController.hpp>
#include <com/sun/star/frame/XFrame.hpp>
#include <com/sun/star/lang/XComponent.hpp>
#include <com/sun/star/lang/XSingleServiceFactory.hpp>
#include <cppuhelper/implbase1.hxx>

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
           const ToolItemCommand& command, const ConversionEnvironment& environment)
{
    const uno::Reference<frame::XFrame> frame = offeredFrame(bridge, command.frameName);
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
    cmdBarEvents events([&application] { return &application; },
                        standardProcedures(MainProgram(registry::mainProgramPath, MainProgram::startDetached), environment));
    switch (command.toolItem) {
    case 1:
        events.ToolBtn1_Click();
        break;
    case 2:
        events.ToolBtn2_Click();
        break;
    case 3:
        events.ToolBtn3_Click();
        break;
    }
}

} // namespace

// A bridge ends by itself once nothing of the office is held over it: the
// office's context is held between runs.
struct ToolItemRunner::Connection {
    uno::Reference<bridge::XBridge> bridge;
    uno::Reference<uno::XComponentContext> context;
    ~Connection()
    {
        context.clear();
        closeBridge(bridge);
    }
};

ToolItemRunner::ToolItemRunner(const QString& socket, std::function<void()> lost)
    : connection_(new Connection{
          officeCalls("connecting to the office", [&] { return bridgeToSocket(socket.toStdString(), ConnectPatience); })})
{
    if (!connection_->bridge.is())
        throw OfficeError(QStringLiteral("cannot connect to the office at %1").arg(socket));
    officeCalls("connecting to the office", [&] {
        connection_->context.set(connection_->bridge->getInstance("StarOffice.ComponentContext"), uno::UNO_QUERY);
    });
    const uno::Reference<lang::XComponent> component(connection_->bridge, uno::UNO_QUERY);
    if (lost && component.is())
        officeCalls("connecting to the office", [&] { component->addEventListener(new BridgeEnd(std::move(lost))); });
}

ToolItemRunner::~ToolItemRunner() = default;

void ToolItemRunner::run(const ToolItemCommand& command, const ConversionEnvironment& environment)
{
    // The office may close the document, or end, while the item runs.
    officeCalls("running the item", [&] { runOn(connection_->bridge, connection_->context, command, environment); });
}

void ToolItemRunner::prepare(const ConversionEnvironment& environment)
{
    environment.chooser().prepare();
    // The road opened and closed: the database's first pages are read.
    MissingCharacterLog log(environment.windowsDir().value_or(std::filesystem::path()));
    environment.openRoad(log);
}

void runToolItem(const ToolItemCommand& command, const ConversionEnvironment& environment)
{
    ToolItemRunner(command.socket).run(command, environment);
}

} // namespace glyphoffice
