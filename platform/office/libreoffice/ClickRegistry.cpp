/*
 * Binds click handlers to command keys: bind stores each handler under a fresh number and returns
 * a binding whose destruction removes it while the registry lives; click runs a key's handlers.
 */
#include "ClickRegistry.h"

#include <vector>

namespace office::libreoffice {

namespace {

class RegisteredClick : public ClickBinding {
public:
    RegisteredClick(std::weak_ptr<ClickRegistry> registry, std::function<void()> unbind)
        : registry_(std::move(registry)), unbind_(std::move(unbind))
    {
    }
    ~RegisteredClick() override
    {
        if (registry_.lock())
            unbind_();
    }

private:
    std::weak_ptr<ClickRegistry> registry_;
    std::function<void()> unbind_;
};

} // namespace

std::unique_ptr<ClickBinding> ClickRegistry::bind(const QString& key, std::function<void()> handler)
{
    const int binding = next_++;
    handlers_[binding] = Handler{key, std::move(handler)};
    ClickRegistry* self = this;
    // weak_from_this is empty unless a shared_ptr owns the registry, and then the binding never
    // unbinds.
    return std::make_unique<RegisteredClick>(weak_from_this(), [self, binding] { self->unbind(binding); });
}

bool ClickRegistry::click(const QString& key)
{
    // Handlers are copied first, so one that binds or unbinds cannot disturb the loop.
    std::vector<std::function<void()>> runs;
    for (const auto& [binding, handler] : handlers_)
        if (handler.key == key)
            runs.push_back(handler.run);
    for (const auto& run : runs)
        run();
    return !runs.empty();
}

} // namespace office::libreoffice
