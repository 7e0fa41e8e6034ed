#pragma once

#include "CommandBarControl.h"

#include <QString>
#include <memory>

namespace office {

// A toolbar or menu of the host. Controls are numbered from 1.
class CommandBar {
public:
    virtual ~CommandBar() = default;

    virtual QString Name() const = 0;
    virtual bool Visible() const = 0;
    virtual void SetVisible(bool visible) = 0;

    virtual int ControlCount() const = 0;
    // Throws OfficeError for a position outside 1..ControlCount().
    virtual std::shared_ptr<CommandBarControl> Control(int position) = 0;
    // Adds a permanent control of the type at the end of the bar.
    virtual std::shared_ptr<CommandBarControl> AddControl(int type = ButtonControlType) = 0;
    virtual void Delete() = 0;
};

} // namespace office
