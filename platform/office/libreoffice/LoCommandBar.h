#pragma once

#include "LoCommandBars.h"
#include "office/CommandBar.h"

namespace office::libreoffice {

class LoCommandBar : public CommandBar {
public:
    LoCommandBar(LoCommandBars& bars, LoCommandBars::BarPlace place);

    QString Name() const override { return place_.name; }
    bool Visible() const override { return bars_->visible(place_); }
    void SetVisible(bool visible) override { bars_->setVisible(place_, visible); }
    int ControlCount() const override;
    std::shared_ptr<CommandBarControl> Control(int position) override;
    std::shared_ptr<CommandBarControl> AddControl(int type) override;
    void Delete() override;

    // The index in the bar's items of the control at a position (from 1);
    // separators are no controls.
    static int indexOf(const css::uno::Reference<css::container::XIndexContainer>& list, int position);
    static int controlCount(const css::uno::Reference<css::container::XIndexContainer>& list);

private:
    LoCommandBars* bars_;
    LoCommandBars::BarPlace place_;
};

} // namespace office::libreoffice
