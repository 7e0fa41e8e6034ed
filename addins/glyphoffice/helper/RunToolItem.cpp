#include "RunToolItem.h"

#include "AppPaths.h"
#include "LoApplication.h"
#include "OfficeCalls.h"
#include "SocketBridge.h"
#include "Uno.h"
#include "glyphoffice/StandardProcedures.h"
#include "glyphoffice/cmdBarEvents.h"
#include "office/OfficeError.h"

#include <com/sun/star/awt/XWindow2.hpp>
#include <com/sun/star/frame/XController.hpp>
#include <com/sun/star/frame/XFrame.hpp>
#include <com/sun/star/lang/XSingleServiceFactory.hpp>

#include <memory>

namespace glyphoffice {

using namespace css;
using office::OfficeError;
using namespace office::libreoffice;

namespace {

// The office accepts before it starts us: a short wait covers a busy machine.
constexpr std::chrono::milliseconds ConnectPatience{3000};

// Closes the bridge however the run ends.
struct BridgeGuard {
    uno::Reference<bridge::XBridge> bridge;
    ~BridgeGuard() { closeBridge(bridge); }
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

void runOn(const ToolItemCommand& command, const ConversionEnvironment& environment)
{
    BridgeGuard guard{bridgeToSocket(command.socket.toStdString(), ConnectPatience)};
    if (!guard.bridge.is())
        throw OfficeError(QStringLiteral("cannot connect to the office at %1").arg(command.socket));
    const uno::Reference<uno::XComponentContext> context(guard.bridge->getInstance("StarOffice.ComponentContext"), uno::UNO_QUERY);
    const uno::Reference<frame::XFrame> frame = offeredFrame(guard.bridge, command.frameName);
    const uno::Reference<frame::XModel> model = frame->getController()->getModel();
    const office::HostKind host = LoApplication::hostOf(model);
    if (!context.is() || host == office::HostKind::Other)
        throw OfficeError(QStringLiteral("the office offers no Writer, Calc or Impress document"));

    // The copy opens as the source is shown (a batch office keeps its documents hidden).
    LoApplication application(context, host);
    application.SetVisible(shown(frame));
    // The last status text stays after this process ends.
    application.holdStatusIn(heldStatusLines(guard.bridge));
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

void runToolItem(const ToolItemCommand& command, const ConversionEnvironment& environment)
{
    // The office may close the document, or end, while the item runs.
    officeCalls("running the item", [&] { runOn(command, environment); });
}

} // namespace glyphoffice
