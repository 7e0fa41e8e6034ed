#pragma once

#include "office/HostTable.h"

#include <functional>
#include <map>

namespace office {
class Application;
}

namespace glyphoffice {

// What the add-in's controls run in one host. An empty member is a command
// the host does not have.
struct HostProcedures {
    // Types composition symbol k (1 to 9, the toolbar's order).
    std::function<void(office::Application&, int k)> InsertOperator;
    std::function<void(office::Application&)> ConvertExpToGlyph;
    std::function<void(office::Application&)> ConvertExpToImg;
    std::function<void(office::Application&)> ConvertImgToExp;

    // The conversion command of Tools item `toolItem` (1 to 3).
    const std::function<void(office::Application&)>& conversion(int toolItem) const;
};

// The procedures of the hosts of the host table, and the two commands that
// need no host. A host without an entry has no commands.
struct AddinProcedures {
    std::map<office::HostKind, HostProcedures> hosts;
    std::function<void()> startMainProgram;
    std::function<void()> openHelp;
};

} // namespace glyphoffice
