#pragma once

#include "HostProcedures.h"
#include "office/CommandBarControl.h"

#include <array>
#include <functional>
#include <memory>

namespace office {
class Application;
}

namespace glyphoffice {

// Receives the clicks of the fourteen controls: the five Tools items and the
// nine symbol buttons. Each click runs the procedure of the host the add-in is
// connected to, chosen by the host's application name.
class cmdBarEvents {
public:
    // `hostApp` gives the connected host (null when none).
    cmdBarEvents(std::function<office::Application*()> hostApp, AddinProcedures procedures);

    // Binds Tools item `index` (1 to 5) or symbol button `index` (1 to 9).
    void bindToolBtn(int index, std::shared_ptr<office::CommandBarControl> control);
    void bindOperatorBtn(int index, std::shared_ptr<office::CommandBarControl> control);
    // Sets all fourteen members to nothing.
    void release();

    const std::shared_ptr<office::CommandBarControl>& ToolBtn(int index) const;
    const std::shared_ptr<office::CommandBarControl>& OperatorBtn(int index) const;

    void ToolBtn1_Click();
    void ToolBtn2_Click();
    void ToolBtn3_Click();
    void ToolBtn4_Click();
    void ToolBtn5_Click();
    void OperatorBtn_Click(int index);

private:
    struct Member {
        std::shared_ptr<office::CommandBarControl> control;
        std::unique_ptr<office::ClickBinding> binding;
    };

    struct Host {
        office::Application* application;
        const HostProcedures* procedures; // null for a host of another name
    };

    Host connectedHost() const;
    void bind(Member& member, std::shared_ptr<office::CommandBarControl> control, std::function<void()> click);
    // Runs the command of the connected host; a host without it gets nothing.
    void run(std::function<void(office::Application&)> HostProcedures::*command);

    std::function<office::Application*()> hostApp_;
    AddinProcedures procedures_;
    std::array<Member, 5> toolBtns_;
    std::array<Member, 9> operatorBtns_;
};

} // namespace glyphoffice
