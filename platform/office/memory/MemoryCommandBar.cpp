/*
 * A command bar in memory. It owns its controls in order and a table of click handlers keyed by
 * binding number. Controls refer back to it weakly, and Delete detaches it from the collection
 * that made it.
 */
#include "MemoryCommandBar.h"

#include "MemoryCommandBarControl.h"
#include "MemoryCommandBars.h"
#include "office/OfficeError.h"

#include <algorithm>

namespace office::memory {

MemoryCommandBar::MemoryCommandBar(MemoryCommandBars& owner, QString name) : owner_(&owner), name_(std::move(name)) {}

std::shared_ptr<CommandBarControl> MemoryCommandBar::Control(int position)
{
    // Positions are 1-based: the valid range is 1 through ControlCount.
    if (position < 1 || position > ControlCount())
        throw OfficeError(QStringLiteral("no control %1 on the bar %2").arg(position).arg(name_));
    return controls_[position - 1];
}

std::shared_ptr<CommandBarControl> MemoryCommandBar::AddControl(int type)
{
    // Controls get a weak reference to this bar, so the bar must already be held by a shared_ptr.
    // Otherwise weak_from_this is empty, and the control's operations that go through its bar
    // throw as if it were deleted.
    auto control = std::make_shared<MemoryCommandBarControl>(weak_from_this(), CustomControlId, type);
    controls_.push_back(control);
    return control;
}

std::shared_ptr<MemoryCommandBarControl> MemoryCommandBar::addBuiltIn(int id, const QString& caption)
{
    auto control = std::make_shared<MemoryCommandBarControl>(weak_from_this(), id, ButtonControlType);
    control->SetCaption(caption);
    controls_.push_back(control);
    return control;
}

void MemoryCommandBar::Delete()
{
    if (!owner_)
        throw OfficeError(QStringLiteral("the bar %1 was deleted").arg(name_));
    // keep holds this bar alive until the method returns, even if the collection drops its own
    // reference in remove.
    auto keep = shared_from_this();
    owner_->remove(*this);
    owner_ = nullptr;
    // Once owner_ is null, a second Delete throws. Cleared controls no longer pass holds, so their
    // operations that go through the bar throw.
    controls_.clear();
    handlers_.clear();
}

void MemoryCommandBar::remove(const MemoryCommandBarControl& control)
{
    std::erase_if(controls_, [&](const auto& c) { return c.get() == &control; });
}

bool MemoryCommandBar::holds(const MemoryCommandBarControl& control) const
{
    return std::any_of(controls_.begin(), controls_.end(), [&](const auto& c) { return c.get() == &control; });
}

int MemoryCommandBar::bind(const QString& tag, std::function<void()> handler)
{
    // Binding numbers start at 1 and are never reused, so unbinding an old binding cannot remove a
    // newer handler.
    const int binding = nextBinding_++;
    handlers_[binding] = Handler{tag, std::move(handler)};
    return binding;
}

void MemoryCommandBar::unbind(int binding)
{
    handlers_.erase(binding);
}

void MemoryCommandBar::click(const QString& tag)
{
    // Handlers are copied before any of them runs, so a handler that binds or unbinds during the
    // click does not disturb the loop. They run in binding order.
    std::vector<std::function<void()>> runs;
    for (const auto& [binding, handler] : handlers_)
        if (handler.tag == tag)
            runs.push_back(handler.run);
    for (const auto& run : runs)
        run();
}

} // namespace office::memory
