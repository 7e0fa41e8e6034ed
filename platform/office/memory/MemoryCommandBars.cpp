/*
 * Keeps an ordered, in-memory list of command bars that can be found by 1-based position or by
 * name, plus a search for a control by its tag across every bar. Add creates each bar hidden and
 * gives it a reference to this collection. remove lets a bar take itself out again, matched by
 * identity.
 */
#include "MemoryCommandBars.h"

#include "MemoryCommandBarControl.h"
#include "office/OfficeError.h"

namespace office::memory {

// Positions are 1-based, so the valid range is 1 to Count(). For example, with two bars, Bar(2)
// returns bars_[1] and Bar(0) throws.
std::shared_ptr<CommandBar> MemoryCommandBars::Bar(int position)
{
    if (position < 1 || position > Count())
        throw OfficeError(QStringLiteral("no command bar %1").arg(position));
    return bars_[position - 1];
}

// Returns the first bar whose name matches exactly, or null. Add refuses duplicate names, so bars
// added through it are unique here.
std::shared_ptr<MemoryCommandBar> MemoryCommandBars::bar(const QString& name) const
{
    for (const auto& bar : bars_)
        if (bar->Name() == name)
            return bar;
    return nullptr;
}

// Works like bar(), but a missing name throws instead of returning null.
std::shared_ptr<CommandBar> MemoryCommandBars::Item(const QString& name)
{
    if (auto found = bar(name))
        return found;
    throw OfficeError(QStringLiteral("no command bar %1").arg(name));
}

std::shared_ptr<CommandBar> MemoryCommandBars::Add(const QString& name)
{
    // A bar with the same name makes Add throw, and the list stays unchanged.
    if (bar(name))
        throw OfficeError(QStringLiteral("a command bar %1 exists").arg(name));
    bars_.push_back(std::make_shared<MemoryCommandBar>(*this, name));
    bars_.back()->SetVisible(false); // a new bar starts hidden, as in the office
    return bars_.back();
}

// Walks the bars in list order and each bar's controls from 1 to ControlCount(). The first tag
// match wins; if nothing matches, the result is null.
std::shared_ptr<CommandBarControl> MemoryCommandBars::FindControl(const QString& tag)
{
    for (const auto& bar : bars_)
        for (int i = 1; i <= bar->ControlCount(); ++i)
            if (auto control = bar->Control(i); control->Tag() == tag)
                return control;
    return nullptr;
}

void MemoryCommandBars::remove(const MemoryCommandBar& bar)
{
    // Erases by address, not by name, so only that exact bar object leaves the list.
    std::erase_if(bars_, [&](const auto& b) { return b.get() == &bar; });
}

} // namespace office::memory
