#include "cmdBarEvents.h"

#include "office/Application.h"
#include "office/HostNames.h"
#include "office/OfficeError.h"

namespace glyphoffice {

cmdBarEvents::cmdBarEvents(std::function<office::Application*()> hostApp, AddinProcedures procedures)
    : hostApp_(std::move(hostApp)), procedures_(std::move(procedures))
{
}

void cmdBarEvents::bind(Member& member, std::shared_ptr<office::CommandBarControl> control, std::function<void()> click)
{
    member.binding.reset();
    member.binding = control->BindClick(std::move(click));
    member.control = std::move(control);
}

void cmdBarEvents::bindToolBtn(int index, std::shared_ptr<office::CommandBarControl> control)
{
    static const std::array<void (cmdBarEvents::*)(), 5> clicks = {
        &cmdBarEvents::ToolBtn1_Click, &cmdBarEvents::ToolBtn2_Click, &cmdBarEvents::ToolBtn3_Click,
        &cmdBarEvents::ToolBtn4_Click, &cmdBarEvents::ToolBtn5_Click};
    const auto click = clicks.at(index - 1);
    bind(toolBtns_.at(index - 1), std::move(control), [this, click] { (this->*click)(); });
}

void cmdBarEvents::bindOperatorBtn(int index, std::shared_ptr<office::CommandBarControl> control)
{
    bind(operatorBtns_.at(index - 1), std::move(control), [this, index] { OperatorBtn_Click(index); });
}

void cmdBarEvents::release()
{
    for (auto& member : toolBtns_)
        member = Member{};
    for (auto& member : operatorBtns_)
        member = Member{};
}

const std::shared_ptr<office::CommandBarControl>& cmdBarEvents::ToolBtn(int index) const
{
    return toolBtns_.at(index - 1).control;
}

const std::shared_ptr<office::CommandBarControl>& cmdBarEvents::OperatorBtn(int index) const
{
    return operatorBtns_.at(index - 1).control;
}

cmdBarEvents::Host cmdBarEvents::connectedHost() const
{
    office::Application* application = hostApp_();
    if (!application)
        throw office::OfficeError(QStringLiteral("the add-in is not connected"));
    const auto procedures = procedures_.hosts.find(office::hostKindOf(application->Name()));
    return {application, procedures == procedures_.hosts.end() ? nullptr : &procedures->second};
}

void cmdBarEvents::run(std::function<void(office::Application&)> HostProcedures::*command)
{
    const Host host = connectedHost();
    if (host.procedures && host.procedures->*command)
        (host.procedures->*command)(*host.application);
}

void cmdBarEvents::ToolBtn1_Click()
{
    run(&HostProcedures::ConvertExpToGlyph);
}

void cmdBarEvents::ToolBtn2_Click()
{
    run(&HostProcedures::ConvertExpToImg);
}

void cmdBarEvents::ToolBtn3_Click()
{
    run(&HostProcedures::ConvertImgToExp);
}

void cmdBarEvents::ToolBtn4_Click()
{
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
    const Host host = connectedHost();
    if (host.procedures && host.procedures->InsertOperator)
        host.procedures->InsertOperator(*host.application, index);
}

} // namespace glyphoffice
