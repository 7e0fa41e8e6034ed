/*
 * Connects the trigram add-in to a host. On connection it keeps the host, caches its command bars,
 * finds the bar named TrigramBarName or adds a hidden one, and for each of the eight buttons
 * reuses the control on that bar with the matching tag or adds a new one. Each button's click is
 * bound to its 1-based index. A click on button n checks that a host is set and inserts caption n
 * at the selection. hostApp_ must be set before BuildToolbar runs, and hostCommandBars_ is used
 * again when a user unload removes the bar.
 */
#include "TrigramToolbar.h"

#include "TrigramTable.h"
#include "common/InsertAtSelection.h"
#include "office/Application.h"
#include "office/CommandBars.h"
#include "office/HostTable.h"
#include "office/OfficeError.h"

namespace trigrambar {

void TrigramToolbar::AddinInstance_OnConnection(office::Application& application)
{
    hostApp_ = &application;
    BuildToolbar();
}

void TrigramToolbar::AddinInstance_OnDisconnection(int removeMode)
{
    // Only removeMode 1 deletes the bar. Any other mode leaves it, so the next connection finds it
    // by name and rebinds its tagged buttons.
    if (removeMode == UserUnload)
        RemoveToolbar();
}

void TrigramToolbar::GetCommandBars()
{
    hostCommandBars_ = &hostApp_->CommandBars();
}

void TrigramToolbar::BuildToolbar()
{
    GetCommandBars();
    // The reset drops a bar kept from an earlier connection. The loop stops at the first bar,
    // counting positions from 1, whose name matches.
    trigramBar_.reset();
    for (int position = 1; position <= hostCommandBars_->Count() && !trigramBar_; ++position)
        if (auto bar = hostCommandBars_->Bar(position); bar->Name() == TrigramBarName)
            trigramBar_ = bar;
    if (!trigramBar_) {
        trigramBar_ = hostCommandBars_->Add(TrigramBarName);
        trigramBar_->SetVisible(false);
    }
    for (int index = 1; index <= int(TrigramButtons.size()); ++index) {
        if (auto found = findButton(TrigramButtons[index - 1].tag))
            bind(index, found);
        else
            CreateButton(index);
    }
}

std::shared_ptr<office::CommandBarControl> TrigramToolbar::findButton(const QString& tag) const
{
    // Only the add-in's own bar: a control of another bar that happens to
    // carry a trigram's name is not ours.
    for (int position = 1; position <= trigramBar_->ControlCount(); ++position)
        if (auto control = trigramBar_->Control(position); control->Tag() == tag) {
            // A tagged control that is not a button aborts the whole build with OfficeError
            // instead of being replaced.
            if (control->Type() != office::ButtonControlType)
                throw office::OfficeError(QStringLiteral("the control %1 is not a button").arg(tag));
            return control;
        }
    return nullptr;
}

void TrigramToolbar::CreateButton(int index)
{
    auto control = trigramBar_->AddControl(office::ButtonControlType);
    control->SetStyle(office::CaptionOnlyStyle);
    // Only the first button starts a group.
    if (index == 1)
        control->SetBeginGroup(true);
    control->SetCaption(TrigramButtons[index - 1].caption);
    control->SetOnAction(onActionText(office::hostKindOf(hostApp_->Name())));
    control->SetTag(TrigramButtons[index - 1].tag);
    bind(index, control);
}

void TrigramToolbar::bind(int index, std::shared_ptr<office::CommandBarControl> control)
{
    Member& member = barEvents_.at(index - 1);
    // The previous click binding for this index is released before the new one is made.
    member.binding.reset();
    member.binding = control->BindClick([this, index] { Operator1Btn_Click(index); });
    member.control = std::move(control);
}

void TrigramToolbar::RemoveToolbar()
{
    if (!hostCommandBars_)
        return;
    // The user may have deleted the toolbar already.
    try {
        // Any exception from the lookup or from Delete is swallowed, so a disconnection never
        // fails here.
        hostCommandBars_->Item(TrigramBarName)->Delete();
    } catch (...) {
    }
}

const std::shared_ptr<office::CommandBarControl>& TrigramToolbar::Operator1Btn(int index) const
{
    return barEvents_.at(index - 1).control;
}

void TrigramToolbar::Operator1Btn_Click(int index)
{
    if (!hostApp_)
        throw office::OfficeError(QStringLiteral("the add-in is not connected"));
    InsertTrigram(index);
}

void TrigramToolbar::InsertTrigram(int index)
{
    // at() throws std::out_of_range for an index outside 1 to 8.
    addins::insertAtSelection(*hostApp_, TrigramButtons.at(index - 1).caption);
}

} // namespace trigrambar
