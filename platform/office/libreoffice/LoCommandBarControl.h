#pragma once

#include "LoCommandBars.h"
#include "office/CommandBarControl.h"

#include <com/sun/star/beans/PropertyValue.hpp>

namespace office::libreoffice {

// The vendor prefix every command scheme of our programs' controls lies
// under ("vnd.glyphkeep.<name>"), which tells their controls from the
// office's own (".uno:", "macro:", ...).
inline const QString OwnCommandPrefix = QStringLiteral("vnd.glyphkeep.");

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

    // The command URL of a control added under the scheme (which lies under
    // OwnCommandPrefix): "<scheme>:<bar>/<tag>", bar and tag percent-encoded.
    static QString commandUrl(const QString& scheme, const QString& bar, const QString& tag);
    // Whether the command is one of a control that a program of ours added,
    // not one of the office's own.
    static bool isOwnCommand(const QString& commandUrl);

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
