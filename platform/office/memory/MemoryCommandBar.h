/*
 * Declares the in-memory command bar. It must be owned by a shared_ptr, since its controls and
 * click bindings point back to it weakly.
 */
#pragma once

#include "office/CommandBar.h"

#include <QString>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace office::memory {

class MemoryCommandBarControl;
class MemoryCommandBars;

class MemoryCommandBar : public CommandBar, public std::enable_shared_from_this<MemoryCommandBar> {
public:
    MemoryCommandBar(MemoryCommandBars& owner, QString name);

    QString Name() const override { return name_; }
    bool Visible() const override { return visible_; }
    void SetVisible(bool visible) override { visible_ = visible; }
    int ControlCount() const override { return int(controls_.size()); }
    std::shared_ptr<CommandBarControl> Control(int position) override;
    std::shared_ptr<CommandBarControl> AddControl(int type) override;
    void Delete() override;

    // A control as the host's own (a built-in command, not a custom one).
    std::shared_ptr<MemoryCommandBarControl> addBuiltIn(int id, const QString& caption);
    // Both compare controls by address; holds tells a control whether this bar still lists it.
    void remove(const MemoryCommandBarControl& control);
    bool holds(const MemoryCommandBarControl& control) const;

    // Click handlers by tag.
    int bind(const QString& tag, std::function<void()> handler);
    void unbind(int binding);
    void click(const QString& tag);

private:
    // Null once the bar is deleted.
    MemoryCommandBars* owner_;
    QString name_;
    bool visible_ = true;
    std::vector<std::shared_ptr<MemoryCommandBarControl>> controls_;
    struct Handler {
        QString tag;
        std::function<void()> run;
    };
    std::map<int, Handler> handlers_;
    int nextBinding_ = 1;
};

} // namespace office::memory
