#pragma once

#include "MemoryCommandBar.h"
#include "office/CommandBars.h"

#include <memory>
#include <vector>

namespace office::memory {

// The bars of an in-memory host. They outlive the connections of programs
// that add controls, as a host keeps its bars between sessions.
class MemoryCommandBars : public CommandBars {
public:
    int Count() const override { return int(bars_.size()); }
    std::shared_ptr<CommandBar> Bar(int position) override;
    std::shared_ptr<CommandBar> Item(const QString& name) override;
    std::shared_ptr<CommandBar> Add(const QString& name) override;
    std::shared_ptr<CommandBarControl> FindControl(const QString& tag) override;

    std::shared_ptr<MemoryCommandBar> bar(const QString& name) const;
    void remove(const MemoryCommandBar& bar);

private:
    std::vector<std::shared_ptr<MemoryCommandBar>> bars_;
};

} // namespace office::memory
