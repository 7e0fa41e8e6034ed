/*
 * Each action of a control other than its plain properties goes through bar(), which throws once
 * the bar is gone or no longer lists the control. Click handlers live on the bar, keyed by the
 * control's tag, and the binding object unbinds its handler when it is destroyed.
 */
#include "MemoryCommandBarControl.h"

#include "MemoryCommandBar.h"
#include "office/OfficeError.h"

namespace office::memory {

namespace {

class MemoryClickBinding : public ClickBinding {
public:
    MemoryClickBinding(std::weak_ptr<MemoryCommandBar> bar, int binding) : bar_(std::move(bar)), binding_(binding) {}
    // If the bar is already gone there is nothing to unbind.
    ~MemoryClickBinding() override
    {
        if (auto bar = bar_.lock())
            bar->unbind(binding_);
    }

private:
    std::weak_ptr<MemoryCommandBar> bar_;
    int binding_;
};

} // namespace

MemoryCommandBarControl::MemoryCommandBarControl(std::weak_ptr<MemoryCommandBar> bar, int id, int type)
    : bar_(std::move(bar)), id_(id), type_(type)
{
}

std::shared_ptr<MemoryCommandBar> MemoryCommandBarControl::bar() const
{
    auto bar = bar_.lock();
    if (!bar || !bar->holds(*this))
        throw OfficeError(QStringLiteral("the control %1 was deleted").arg(tag_));
    return bar;
}

QString MemoryCommandBarControl::BarName() const
{
    return bar()->Name();
}

void MemoryCommandBarControl::Delete()
{
    bar()->remove(*this);
}

std::unique_ptr<ClickBinding> MemoryCommandBarControl::BindClick(std::function<void()> handler)
{
    auto owner = bar();
    // The handler is bound under the tag as it is now; setting another tag later leaves it where
    // it is.
    return std::make_unique<MemoryClickBinding>(owner, owner->bind(tag_, std::move(handler)));
}

void MemoryCommandBarControl::Execute()
{
    // Fires the handlers of every control on this bar that shares this tag.
    bar()->click(tag_);
}

} // namespace office::memory
