#pragma once

#include <functional>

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
};

// The procedures of every host, and the two commands that need no host.
struct AddinProcedures {
    HostProcedures word;
    HostProcedures excel;
    HostProcedures powerPoint;
    HostProcedures frontPage;
    std::function<void()> startMainProgram;
    std::function<void()> openHelp;
};

} // namespace glyphoffice
