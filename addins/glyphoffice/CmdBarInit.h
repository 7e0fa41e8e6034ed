#pragma once

#include "HostProcedures.h"
#include "cmdBarEvents.h"
#include "office/HostTable.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <array>
#include <memory>

namespace office {
class Application;
class CommandBar;
class CommandBars;
}

namespace glyphoffice {

// What a user unload passes to the disconnection; any other mode is a host
// shutting down.
inline constexpr int UserUnload = 1;

// The add-in's connection to a host: on connection the five items of the
// host's Tools menu and the toolbar "構字符號" with its nine symbol buttons
// are found by their tags, or added when missing, and bound to the one
// events object; a user unload removes them again; a host shutting down only
// releases them, so the next connection finds them in the host's bars.
//
// Every host connects through the same steps (Word, Excel, PowerPoint and
// FrontPage each load the add-in through a connection of their own).
class CmdBarInit {
public:
    explicit CmdBarInit(AddinProcedures procedures);

    void AddinInstance_OnConnection(office::Application& application);
    void AddinInstance_OnDisconnection(int removeMode);

    office::Application* HostApp() const { return hostApp_; }
    cmdBarEvents& BarEvents() { return barEvents_; }
    bool ToolFound(int index) const { return toolFound_.at(index - 1); }
    bool OperatorFound(int index) const { return operatorFound_.at(index - 1); }

private:
    void InitCommandBars();
    void GetCommandBars();
    void InitToolButtonTable();
    void InitOperatorButtonTable();
    void FindToolButtons();
    void FindOperatorBar();
    void FindOperatorButtons();
    // Binds the bar's custom controls that carry one of the tags and sets their flags.
    static void bindCustomControls(office::CommandBar& bar, const QStringList& tags, bool* found,
                                   const std::function<void(int, std::shared_ptr<office::CommandBarControl>)>& bind);
    void AddToolButton(int index);
    void AddOperatorButton(int index);
    void RemoveToolButtons();
    void DeleteOperatorBar();
    void ReleaseCommandBars();
    office::Application* hostApp_ = nullptr;
    office::HostKind host_ = office::HostKind::Other; // the connected host's, read at the connection
    office::CommandBars* hostCommandBars_ = nullptr;
    std::shared_ptr<office::CommandBar> toolsBar_;
    std::shared_ptr<office::CommandBar> operatorBar_;
    cmdBarEvents barEvents_;
    std::array<bool, 5> toolFound_{};
    std::array<bool, 9> operatorFound_{};
};

} // namespace glyphoffice
