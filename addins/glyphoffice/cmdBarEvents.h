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
// connected to, chosen once at the connection.
class cmdBarEvents {
public:
    explicit cmdBarEvents(AddinProcedures procedures);

    // The clicks go to the host's procedures in `application` (none for a
    // host without procedures) until release().
    void connect(office::Application& application, office::HostKind host);
    // Binds Tools item `index` (1 to 5) or symbol button `index` (1 to 9).
    void bindToolBtn(int index, std::shared_ptr<office::CommandBarControl> control);
    void bindOperatorBtn(int index, std::shared_ptr<office::CommandBarControl> control);
    // Sets all fourteen members, and the connected host, to nothing.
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

    void bind(Member& member, std::shared_ptr<office::CommandBarControl> control, std::function<void()> click);
    office::Application& connectedApplication() const;
    // Runs the conversion of Tools item `toolItem` (1 to 3) in the connected
    // host; a host without it gets nothing.
    void runConversion(int toolItem);

    AddinProcedures procedures_;
    office::Application* application_ = nullptr;
    const HostProcedures* hostProcedures_ = nullptr; // null for a host without procedures
    std::array<Member, 5> toolBtns_;
    std::array<Member, 9> operatorBtns_;
};

} // namespace glyphoffice
