#pragma once

#include "office/CommandBarControl.h"

#include <array>
#include <memory>

namespace office {
class Application;
class CommandBar;
class CommandBars;
}

namespace trigrambar {

inline constexpr int UserUnload = 1;

// The trigram add-in in a host: the toolbar "八卦符號" found by its name or
// made hidden, its eight buttons found by their tags or added, and a click on
// button n types trigram n where the user types. A user unload deletes the
// toolbar; a host shutting down changes nothing.
class TrigramToolbar {
public:
    void AddinInstance_OnConnection(office::Application& application);
    void AddinInstance_OnDisconnection(int removeMode);

    office::Application* HostApp() const { return hostApp_; }
    const std::shared_ptr<office::CommandBar>& TrigramBar() const { return trigramBar_; }
    const std::shared_ptr<office::CommandBarControl>& Operator1Btn(int index) const;

    void Operator1Btn_Click(int index);
    void InsertTrigram(int index);

private:
    struct Member {
        std::shared_ptr<office::CommandBarControl> control;
        std::unique_ptr<office::ClickBinding> binding;
    };

    void BuildToolbar();
    void GetCommandBars();
    void CreateButton(int index);
    void RemoveToolbar();
    void bind(int index, std::shared_ptr<office::CommandBarControl> control);
    std::shared_ptr<office::CommandBarControl> findButton(const QString& tag) const;

    office::Application* hostApp_ = nullptr;
    office::CommandBars* hostCommandBars_ = nullptr;
    std::shared_ptr<office::CommandBar> trigramBar_;
    std::array<Member, 8> barEvents_;
};

} // namespace trigrambar
