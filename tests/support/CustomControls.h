#pragma once

#include "office/CommandBar.h"

#include <memory>
#include <vector>

// The controls of a bar that an add-in added (not the host's own), in order.
inline std::vector<std::shared_ptr<office::CommandBarControl>> customControls(office::CommandBar& bar)
{
    std::vector<std::shared_ptr<office::CommandBarControl>> controls;
    for (int i = 1; i <= bar.ControlCount(); ++i)
        if (auto control = bar.Control(i); control->Id() == office::CustomControlId)
            controls.push_back(control);
    return controls;
}
