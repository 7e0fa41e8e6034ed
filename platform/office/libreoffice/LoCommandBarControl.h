#pragma once

#include "LoCommandBars.h"
#include "office/CommandBarControl.h"

#include <com/sun/star/beans/PropertyValue.hpp>

namespace office::libreoffice {

// A control of a bar, found again by its place and command URL at each call,
// since the office's items are values in the UI configuration.
class LoCommandBarControl : public CommandBarControl {
public:
    LoCommandBarControl(LoCommandBars& bars, LoCommandBars::BarPlace place, int index, QString commandUrl);

    int Id() const override;
    int Type() const override;
    QString Tag() const override;
    void SetTag(const QString& tag) override;
    QString Caption() const override;
    void SetCaption(const QString& caption) override;
    QString OnAction() const override;
    void SetOnAction(const QString& onAction) override;
    bool Visible() const override;
    void SetVisible(bool visible) override;
    bool BeginGroup() const override;
    void SetBeginGroup(bool beginGroup) override;
    int Style() const override;
    void SetStyle(int style) override;
    QString BarName() const override { return place_.name; }
    void Delete() override;
    std::unique_ptr<ClickBinding> BindClick(std::function<void()> handler) override;
    void Execute() override;

    // The command URL for an add-in's control (from its on-action text).
    static QString commandUrl(const QString& onAction, const QString& bar, const QString& tag);
    static bool isAddinCommand(const QString& commandUrl);

private:
    using Properties = css::uno::Sequence<css::beans::PropertyValue>;

    int locate(const LoCommandBars::Items& items) const;
    Properties properties() const;
    css::uno::Any property(const char* name) const;
    void setProperty(const char* name, const css::uno::Any& value);
    void setTagAndAction(const QString& tag, const QString& onAction);

    LoCommandBars* bars_;
    LoCommandBars::BarPlace place_;
    mutable int index_;
    QString commandUrl_;
};

} // namespace office::libreoffice
