#pragma once

#include "ClickRegistry.h"
#include "office/CommandBars.h"

#include <com/sun/star/container/XIndexContainer.hpp>
#include <com/sun/star/ui/XUIConfigurationManager.hpp>
#include <com/sun/star/uno/XComponentContext.hpp>

#include <QString>
#include <memory>
#include <vector>

namespace office::libreoffice {

// The bars of one office module (Writer, Calc or Impress), kept in its UI
// configuration so that they persist between office sessions: the bar
// "Tools" is the Tools menu of the menu bar, the others are toolbars by
// their UI names. A toolbar's visibility is its window state, which a change
// also applies to the module's open windows; a new toolbar starts hidden.
//
// A control added through these bars carries its tag and bar in its command
// URL ("<scheme>:<bar>/<tag>", both percent-encoded), under the command
// scheme of whoever adds it, which the office dispatches to the protocol
// handler registered for that scheme on a click; its on-action text is kept
// in its help URL.
class LoCommandBars : public CommandBars {
public:
    struct BarPlace {
        QString resource; // the UI configuration's resource URL
        QString name;
        bool toolsMenu = false;
    };
    // A writable copy of a bar's items; `root` is what is written back.
    struct Items {
        css::uno::Reference<css::container::XIndexContainer> root;
        css::uno::Reference<css::container::XIndexContainer> list;
    };

    // `bridged`: this process reaches the office over a bridge.
    // `commandScheme`: the scheme of the controls added here (see
    // LoCommandBarControl::commandUrl); empty, no control can be added.
    LoCommandBars(css::uno::Reference<css::uno::XComponentContext> context, const QString& moduleId, bool bridged,
                  QString commandScheme);

    int Count() const override;
    std::shared_ptr<CommandBar> Bar(int position) override;
    std::shared_ptr<CommandBar> Item(const QString& name) override;
    std::shared_ptr<CommandBar> Add(const QString& name) override;
    std::shared_ptr<CommandBarControl> FindControl(const QString& tag) override;

    // A click dispatched by the office; false when no handler took it.
    bool click(const QString& commandUrl);
    // The key of a control's clicks, from its command URL.
    static QString clickKey(const QString& commandUrl);

    std::vector<BarPlace> places() const;
    Items items(const BarPlace& bar) const;
    void write(const BarPlace& bar, const Items& items);
    bool visible(const BarPlace& bar) const;
    void setVisible(const BarPlace& bar, bool visible);
    void remove(const BarPlace& bar);
    const std::shared_ptr<ClickRegistry>& clicks() const { return clicks_; }
    const QString& commandScheme() const { return commandScheme_; }

private:
    // Inserts an empty, hidden toolbar of that name and stores it; its resource.
    QString insertToolbar(const QString& name);
    // The toolbar's window state, which the module's next windows follow.
    void writeState(const BarPlace& bar, bool visible);
    // Shows or hides the toolbar in the module's windows that are open.
    void showInWindows(const BarPlace& bar, bool visible);

    css::uno::Reference<css::uno::XComponentContext> context_;
    QString moduleId_;
    QString commandScheme_;
    css::uno::Reference<css::ui::XUIConfigurationManager> manager_;
    std::shared_ptr<ClickRegistry> clicks_ = std::make_shared<ClickRegistry>();
};

} // namespace office::libreoffice
