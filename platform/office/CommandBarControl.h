#pragma once

#include <QString>
#include <functional>
#include <memory>

namespace office {

// Identifier of every control a program adds; built-in controls have others.
inline constexpr int CustomControlId = 1;
inline constexpr int ButtonControlType = 1;
inline constexpr int CaptionOnlyStyle = 2;

// Unbinds its click handler when destroyed.
class ClickBinding {
public:
    virtual ~ClickBinding() = default;
};

// A button or menu item of a command bar. Controls are permanent members of
// their bar: they keep caption, tag, on-action text and visibility between
// office sessions.
class CommandBarControl {
public:
    virtual ~CommandBarControl() = default;

    virtual int Id() const = 0;
    virtual int Type() const = 0;
    virtual QString Tag() const = 0;
    virtual void SetTag(const QString& tag) = 0;
    virtual QString Caption() const = 0;
    virtual void SetCaption(const QString& caption) = 0;
    virtual QString OnAction() const = 0;
    virtual void SetOnAction(const QString& onAction) = 0;
    virtual bool Visible() const = 0;
    virtual void SetVisible(bool visible) = 0;
    virtual bool BeginGroup() const = 0;
    virtual void SetBeginGroup(bool beginGroup) = 0;
    virtual int Style() const = 0;
    virtual void SetStyle(int style) = 0;
    // The name of the bar the control belongs to.
    virtual QString BarName() const = 0;
    virtual void Delete() = 0;

    // Runs the handler when the user clicks this control, until the binding
    // is destroyed. A click on a control reaches every handler bound to a
    // control of the same bar and tag.
    virtual std::unique_ptr<ClickBinding> BindClick(std::function<void()> handler) = 0;
    // Clicks the control as the user would.
    virtual void Execute() = 0;
};

} // namespace office
