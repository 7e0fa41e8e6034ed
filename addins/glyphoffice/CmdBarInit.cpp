/*
 * Finds or adds the add-in's Tools items and its operator toolbar in the connected host, and binds
 * each to the events object. Connection records the application, its host kind and its command
 * bars, then binds controls already present by tag and adds only those still unflagged.
 * Disconnection on a user unload deletes the Tools items and the toolbar; in every mode it then
 * drops all references so HostApp is null afterwards. The found flags are cleared before each
 * search and set as controls are bound.
 */
#include "CmdBarInit.h"

#include "ButtonTables.h"
#include "office/Application.h"
#include "office/CommandBars.h"
#include "office/HostTable.h"
#include "office/OfficeError.h"

namespace glyphoffice {

CmdBarInit::CmdBarInit(AddinProcedures procedures) : barEvents_(std::move(procedures)) {}

void CmdBarInit::AddinInstance_OnConnection(office::Application& application)
{
    hostApp_ = &application;
    // The host kind drives the caption, on-action text and hidden state of every control added
    // later.
    host_ = office::hostKindOf(application.Name());
    // Connected before any control is bound, since binding goes through barEvents_.
    barEvents_.connect(application, host_);
    InitCommandBars();
}

void CmdBarInit::AddinInstance_OnDisconnection(int removeMode)
{
    if (removeMode == UserUnload) {
        // The toolbar goes and the references are released even when the
        // Tools menu cannot be cleaned (for instance when it was never found).
        try {
            RemoveToolButtons();
        } catch (...) {
        }
        DeleteOperatorBar();
    }
    // Runs for every remove mode, so a host shutdown leaves the controls in place for the next
    // connection.
    ReleaseCommandBars();
}

void CmdBarInit::InitCommandBars()
{
    // Must come first: every search and add below goes through hostCommandBars_.
    GetCommandBars();
    // A failing Tools menu leaves its items out; the toolbar is still made.
    try {
        // If the Tools bar lookup throws, toolsBar_ stays null and the later RemoveToolButtons
        // throws, which the disconnection catches.
        FindToolButtons();
    } catch (...) {
    }
    // The bar must exist before its buttons are searched or added.
    FindOperatorBar();
    FindOperatorButtons();
}

void CmdBarInit::GetCommandBars()
{
    hostCommandBars_ = &hostApp_->CommandBars();
}

void CmdBarInit::InitToolButtonTable()
{
    toolFound_.fill(false);
}

void CmdBarInit::InitOperatorButtonTable()
{
    operatorFound_.fill(false);
}

void CmdBarInit::FindToolButtons()
{
    toolsBar_ = hostCommandBars_->Item(ToolsBarName);
    InitToolButtonTable();
    bindCustomControls(*toolsBar_, toolTags(), toolFound_.data(),
                       [this](int item, auto control) { barEvents_.bindToolBtn(item, std::move(control)); });
    // Items are numbered 1 to 5 while the flags are 0-based; only items no tagged control was
    // found for are added.
    for (int item = 1; item <= int(ToolItems.size()); ++item)
        if (!toolFound_[item - 1])
            AddToolButton(item);
}

void CmdBarInit::FindOperatorBar()
{
    // Looked up by name and made only when missing, hidden at first.
    for (int position = 1; position <= hostCommandBars_->Count(); ++position)
        if (auto bar = hostCommandBars_->Bar(position); bar->Name() == OperatorBarName) {
            operatorBar_ = bar;
            return;
        }
    operatorBar_ = hostCommandBars_->Add(OperatorBarName);
    // A newly made bar starts hidden.
    operatorBar_->SetVisible(false);
}

void CmdBarInit::FindOperatorButtons()
{
    InitOperatorButtonTable();
    bindCustomControls(*operatorBar_, operatorTags(), operatorFound_.data(),
                       [this](int button, auto control) { barEvents_.bindOperatorBtn(button, std::move(control)); });
    for (int button = 1; button <= int(OperatorButtons.size()); ++button)
        if (!operatorFound_[button - 1])
            AddOperatorButton(button);
}

void CmdBarInit::bindCustomControls(office::CommandBar& bar, const QStringList& tags, bool* found,
                                    const std::function<void(int, std::shared_ptr<office::CommandBarControl>)>& bind)
{
    // The count is read once; a later control with a tag replaces the earlier binding.
    const int count = bar.ControlCount();
    for (int position = 1; position <= count; ++position) {
        auto control = bar.Control(position);
        // Only custom controls count, so a built-in control carrying the same tag is never bound
        // or deleted.
        if (control->Id() != office::CustomControlId)
            continue;
        const auto index = tags.indexOf(control->Tag());
        if (index < 0)
            continue;
        // Example: a control tagged gkpOperatorV has index 1 among the operator tags, so it is
        // bound as button 2 and sets found[1].
        bind(int(index) + 1, control);
        found[index] = true;
    }
}

void CmdBarInit::AddToolButton(int index)
{
    // Looks the Tools bar up by name again instead of using toolsBar_.
    auto control = hostCommandBars_->Item(ToolsBarName)->AddControl();
    // Item 1 starts a group, separating the add-in's items from the host's own.
    if (index == 1)
        control->SetBeginGroup(true);
    control->SetCaption(toolItemCaption(host_, index));
    control->SetOnAction(onActionText(host_));
    // A hidden item is still added and tagged, so the next connection finds it and does not add it
    // again.
    if (toolItemHidden(host_, index))
        control->SetVisible(false);
    control->SetTag(ToolItems[index - 1].tag);
    barEvents_.bindToolBtn(index, control);
}

void CmdBarInit::AddOperatorButton(int index)
{
    auto control = operatorBar_->AddControl(office::ButtonControlType);
    control->SetStyle(office::CaptionOnlyStyle);
    if (index == 1)
        control->SetBeginGroup(true);
    control->SetCaption(OperatorButtons[index - 1].symbol);
    control->SetOnAction(onActionText(host_));
    control->SetTag(OperatorButtons[index - 1].tag);
    barEvents_.bindOperatorBtn(index, control);
}

void CmdBarInit::RemoveToolButtons()
{
    if (!toolsBar_)
        throw office::OfficeError(QStringLiteral("the Tools menu was not found"));
    int position = 1;
    // The count is read each pass because deleting a control moves the next one into the same
    // position; the position advances only when nothing was deleted.
    while (position <= toolsBar_->ControlCount()) {
        auto control = toolsBar_->Control(position);
        const auto item = control->Id() == office::CustomControlId ? toolTags().indexOf(control->Tag()) : -1;
        if (item >= 0) {
            toolFound_[item] = false;
            control->Delete();
        } else {
            ++position;
        }
    }
}

void CmdBarInit::DeleteOperatorBar()
{
    // Null before a connection or after a release.
    if (!hostCommandBars_)
        return;
    // The user may have deleted the toolbar already.
    try {
        hostCommandBars_->Item(OperatorBarName)->Delete();
    } catch (...) {
    }
}

void CmdBarInit::ReleaseCommandBars()
{
    // Everything is reset, so a later disconnection finds nothing left to clean.
    hostApp_ = nullptr;
    host_ = office::HostKind::Other;
    hostCommandBars_ = nullptr;
    toolsBar_.reset();
    operatorBar_.reset();
    barEvents_.release();
}

} // namespace glyphoffice
