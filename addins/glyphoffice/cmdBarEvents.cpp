/*
 * Binds the fourteen command bar controls to click handlers and sends each click to the procedures
 * of the host chosen in connect. Tools items 1 to 3 run that host's conversions, items 4 and 5 the
 * host-independent program start and help, and the symbol buttons the host's operator insertion. A
 * conversion or symbol click before connect, or after release, throws an OfficeError. release
 * drops the controls, bindings and host.
 */
#include "cmdBarEvents.h"

#include "office/Application.h"
#include "office/OfficeError.h"

namespace glyphoffice {

cmdBarEvents::cmdBarEvents(AddinProcedures procedures) : procedures_(std::move(procedures)) {}

void cmdBarEvents::connect(office::Application& application, office::HostKind host)
{
    application_ = &application;
    const auto procedures = procedures_.hosts.find(host);
    // A host missing from the procedures leaves hostProcedures_ null, so its clicks pass the
    // connection check and then do nothing.
    hostProcedures_ = procedures == procedures_.hosts.end() ? nullptr : &procedures->second;
}

void cmdBarEvents::bind(Member& member, std::shared_ptr<office::CommandBarControl> control, std::function<void()> click)
{
    // The old binding is dropped before the new one is made, so a member never holds two click
    // handlers at once.
    member.binding.reset();
    member.binding = control->BindClick(std::move(click));
    member.control = std::move(control);
}

void cmdBarEvents::bindToolBtn(int index, std::shared_ptr<office::CommandBarControl> control)
{
    static const std::array<void (cmdBarEvents::*)(), 5> clicks = {
        &cmdBarEvents::ToolBtn1_Click, &cmdBarEvents::ToolBtn2_Click, &cmdBarEvents::ToolBtn3_Click,
        &cmdBarEvents::ToolBtn4_Click, &cmdBarEvents::ToolBtn5_Click};
    // Indices are 1-based; at() throws std::out_of_range for anything outside 1 to 5 here, or 1 to
    // 9 for the symbol buttons.
    const auto click = clicks.at(index - 1);
    // The handler captures this and goes away with its member, in release or with the object.
    bind(toolBtns_.at(index - 1), std::move(control), [this, click] { (this->*click)(); });
}

void cmdBarEvents::bindOperatorBtn(int index, std::shared_ptr<office::CommandBarControl> control)
{
    bind(operatorBtns_.at(index - 1), std::move(control), [this, index] { OperatorBtn_Click(index); });
}

void cmdBarEvents::release()
{
    // Assigning an empty Member drops both the binding and the control.
    for (auto& member : toolBtns_)
        member = Member{};
    for (auto& member : operatorBtns_)
        member = Member{};
    application_ = nullptr;
    hostProcedures_ = nullptr;
}

const std::shared_ptr<office::CommandBarControl>& cmdBarEvents::ToolBtn(int index) const
{
    return toolBtns_.at(index - 1).control;
}

const std::shared_ptr<office::CommandBarControl>& cmdBarEvents::OperatorBtn(int index) const
{
    return operatorBtns_.at(index - 1).control;
}

office::Application& cmdBarEvents::connectedApplication() const
{
    if (!application_)
        throw office::OfficeError(QStringLiteral("the add-in is not connected"));
    return *application_;
}

void cmdBarEvents::runConversion(int toolItem)
{
    office::Application& application = connectedApplication();
    // A host with no command for this item gets an empty one, and the call is skipped.
    if (hostProcedures_)
        if (const auto& command = hostProcedures_->conversion(toolItem))
            command(application);
}

void cmdBarEvents::ToolBtn1_Click()
{
    runConversion(1);
}

void cmdBarEvents::ToolBtn2_Click()
{
    runConversion(2);
}

void cmdBarEvents::ToolBtn3_Click()
{
    runConversion(3);
}

void cmdBarEvents::ToolBtn4_Click()
{
    // Items 4 and 5 need no connected host, so they work before connect and after release.
    if (procedures_.startMainProgram)
        procedures_.startMainProgram();
}

void cmdBarEvents::ToolBtn5_Click()
{
    if (procedures_.openHelp)
        procedures_.openHelp();
}

void cmdBarEvents::OperatorBtn_Click(int index)
{
    office::Application& application = connectedApplication();
    if (hostProcedures_ && hostProcedures_->InsertOperator)
        hostProcedures_->InsertOperator(application, index);
}

} // namespace glyphoffice
