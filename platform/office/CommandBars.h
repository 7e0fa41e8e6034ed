#pragma once

#include "CommandBar.h"

#include <QString>
#include <memory>

namespace office {

// The host's bars. The Tools menu is the bar named "Tools".
class CommandBars {
public:
    virtual ~CommandBars() = default;

    virtual int Count() const = 0;
    // By position from 1; throws OfficeError outside 1..Count().
    virtual std::shared_ptr<CommandBar> Bar(int position) = 0;
    // By exact name; throws OfficeError when no bar has it.
    virtual std::shared_ptr<CommandBar> Item(const QString& name) = 0;
    // A new permanent toolbar of the name, visible until told otherwise.
    virtual std::shared_ptr<CommandBar> Add(const QString& name) = 0;
    // The first control of any bar that carries the tag, or null.
    virtual std::shared_ptr<CommandBarControl> FindControl(const QString& tag) = 0;
};

} // namespace office
