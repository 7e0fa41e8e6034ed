#pragma once

#include "office/CommandBarControl.h"

#include <QString>
#include <functional>
#include <map>
#include <memory>

namespace office::libreoffice {

// The click handlers bound in this process, by the key of a control's
// command (its bar's name and tag): the office dispatches a click to the
// protocol handler of the control's command scheme, which hands it on here.
class ClickRegistry : public std::enable_shared_from_this<ClickRegistry> {
public:
    std::unique_ptr<ClickBinding> bind(const QString& key, std::function<void()> handler);
    // Runs every handler of the key; false when none is bound.
    bool click(const QString& key);

private:
    void unbind(int binding) { handlers_.erase(binding); }

    struct Handler {
        QString key;
        std::function<void()> run;
    };
    std::map<int, Handler> handlers_;
    int next_ = 1;
};

} // namespace office::libreoffice
