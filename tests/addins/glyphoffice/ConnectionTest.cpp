/*
 * Checks how CmdBarInit connects to and disconnects from an in-memory host: a connection adds five
 * items at the end of the Tools menu and a hidden nine-button operator toolbar, then binds them so
 * that a click reaches the add-in's procedures. The fixture replaces every procedure with a
 * recorder, so the lists of clicks show which control reached which procedure. Disconnecting at
 * host shutdown releases the bindings but leaves the controls, which the next connection finds by
 * tag and binds again without adding any. A user unload removes the add-in's controls and its
 * toolbar, so the next connection builds everything anew.
 */
#include "glyphoffice/ButtonTables.h"
#include "glyphoffice/CmdBarInit.h"
#include "office/OfficeError.h"
#include "office/memory/MemoryApplication.h"
#include "office/memory/MemoryCommandBarControl.h"

#include "CustomControls.h"

#include <gtest/gtest.h>

using namespace office;
using namespace office::memory;
using glyphoffice::CmdBarInit;
using glyphoffice::OperatorBarName;
using glyphoffice::ToolItems;

namespace {

// Passed to disconnection to stand for host shutdown; the tests expect the controls to stay after
// it, unlike with UserUnload.
constexpr int HostShutdown = 0;

// An add-in whose every command counts its clicks.
class Connection : public testing::Test {
protected:
    // Built from countingProcedures, whose lambdas capture this and write to the two click lists.
    Connection() : addin(countingProcedures()) {}

    glyphoffice::AddinProcedures countingProcedures()
    {
        glyphoffice::AddinProcedures procedures;
        for (const office::HostDescription& row : office::hostTable()) {
            glyphoffice::HostProcedures* host = &procedures.hosts[row.kind];
            // Every host kind gets the same recorders; InsertOperator records the index it is
            // given, and the other commands push a fixed number from 1 to 5, so the order of
            // toolClicks shows which item reached which command.
            host->InsertOperator = [this](Application&, int k) { symbolClicks.push_back(k); };
            host->ConvertExpToGlyph = [this](Application&) { toolClicks.push_back(1); };
            host->ConvertExpToImg = [this](Application&) { toolClicks.push_back(2); };
            host->ConvertImgToExp = [this](Application&) { toolClicks.push_back(3); };
        }
        procedures.startMainProgram = [this] { toolClicks.push_back(4); };
        procedures.openHelp = [this] { toolClicks.push_back(5); };
        return procedures;
    }

    // Item throws OfficeError when no bar has the name, so these helpers throw once a bar is gone.
    std::shared_ptr<CommandBar> tools(Application& host) { return host.CommandBars().Item(QStringLiteral("Tools")); }
    std::shared_ptr<CommandBar> operatorBar(Application& host) { return host.CommandBars().Item(OperatorBarName); }

    // Clicks every control of the two bars that carries a tag of the add-in.
    void clickAll(Application& host)
    {
        // Tools first, then the operator bar, so the clicks follow item order and then button
        // order.
        for (const auto& bar : {tools(host), operatorBar(host)})
            for (const auto& control : customControls(*bar))
                control->Execute();
    }

    std::vector<int> symbolClicks;
    std::vector<int> toolClicks;
    CmdBarInit addin;
};

// One host's expected menu: the on-action text, whether each of the five items is visible, and the
// caption of the second item.
struct HostCase {
    const char* name;
    const char* onAction;
    std::vector<bool> toolVisible;
    const char* item2Caption;
};

class FirstConnection : public Connection, public testing::WithParamInterface<HostCase> {};

TEST_P(FirstConnection, AddsTheToolsItemsAndAHiddenToolbar)
{
    const HostCase& c = GetParam();
    MemoryApplication host(QString::fromUtf8(c.name));
    // Counted before connecting, so the check below can see that the first item lands right after
    // the host's own controls.
    const int builtIn = tools(host)->ControlCount();
    addin.AddinInstance_OnConnection(host);

    auto items = customControls(*tools(host));
    ASSERT_EQ(items.size(), 5u);
    // Control is 1-based: with 3 built-ins, Control(4) must be the first added item.
    EXPECT_EQ(tools(host)->Control(builtIn + 1), items[0]) << "the items go at the end of the menu";
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i + 1);
        EXPECT_EQ(items[i]->Tag(), ToolItems[i].tag);
        EXPECT_EQ(items[i]->Caption(), i == 1 ? QString::fromUtf8(c.item2Caption) : ToolItems[i].caption);
        EXPECT_EQ(items[i]->OnAction(), QString::fromUtf8(c.onAction));
        EXPECT_EQ(items[i]->Visible(), c.toolVisible[i]);
        EXPECT_EQ(items[i]->BeginGroup(), i == 0);
        // ToolBtn is 1-based, so item i is bound as ToolBtn(i + 1).
        EXPECT_EQ(addin.BarEvents().ToolBtn(i + 1), items[i]);
    }

    auto bar = operatorBar(host);
    EXPECT_FALSE(bar->Visible());
    auto buttons = customControls(*bar);
    ASSERT_EQ(buttons.size(), 9u);
    // The nine expected captions in button order, one code unit per button.
    const QString captions = QString::fromUtf16(u"\uF6A4\uF6A3\uF6A5\uF6AE\uF6AF\uF6A7\uF6A6\uF6A8\uF6AB");
    for (int i = 0; i < 9; ++i) {
        SCOPED_TRACE(i + 1);
        EXPECT_EQ(buttons[i]->Caption(), captions.mid(i, 1));
        EXPECT_EQ(buttons[i]->Style(), CaptionOnlyStyle);
        EXPECT_EQ(buttons[i]->Type(), ButtonControlType);
        EXPECT_TRUE(buttons[i]->Visible());
        EXPECT_EQ(buttons[i]->BeginGroup(), i == 0);
        EXPECT_EQ(buttons[i]->OnAction(), QString::fromUtf8(c.onAction));
    }

    clickAll(host);
    EXPECT_EQ(toolClicks, (std::vector<int>{1, 2, 3, 4, 5}));
    // InsertOperator receives the button's 1-based position, so the nine clicks must read 1 to 9.
    EXPECT_EQ(symbolClicks, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
}

INSTANTIATE_TEST_SUITE_P(
    Hosts, FirstConnection,
    testing::Values(
        HostCase{"Microsoft Word", "!<GlyphOfficeAddin.ConnectWord>", {true, true, true, true, true}, "構字式轉成圖片★(預覽)"},
        HostCase{"Microsoft Excel", "!<glyphofficeaddin.ConnectExcel>", {true, false, false, true, true}, "構字式轉成圖片★(預覽)"},
        HostCase{"Microsoft PowerPoint", "!<glyphofficeaddin.ConnectPowerPoint>", {true, false, false, true, true},
                 "構字式轉成圖片★(預覽)"},
        HostCase{"Microsoft FrontPage", "!<glyphofficeaddin.ConnectFrontPage>", {false, true, true, true, true}, "構字式轉成圖片"}),
    [](const auto& info) { return std::string(info.param.name).substr(10); });

TEST_F(Connection, ReconnectionAfterShutdownAddsNothingAndBindsWhatIsThere)
{
    MemoryApplication host(QStringLiteral("Microsoft Word"));
    addin.AddinInstance_OnConnection(host);
    // Both user changes are made before shutdown, so the reconnection below must keep them instead
    // of rebuilding.
    operatorBar(host)->SetVisible(true); // the user shows the toolbar
    customControls(*tools(host))[2]->SetCaption(QStringLiteral("renamed"));
    addin.AddinInstance_OnDisconnection(HostShutdown);
    EXPECT_EQ(addin.HostApp(), nullptr);
    EXPECT_EQ(addin.BarEvents().ToolBtn(1), nullptr);
    clickAll(host);
    // Execute on controls that are no longer bound must reach none of the recorders.
    EXPECT_TRUE(toolClicks.empty()) << "released controls reach nothing";

    // Counted after shutdown, so equal counts after reconnection mean nothing was added.
    const int toolCount = tools(host)->ControlCount();
    const int barCount = host.CommandBars().Count();
    addin.AddinInstance_OnConnection(host);
    EXPECT_EQ(tools(host)->ControlCount(), toolCount);
    EXPECT_EQ(host.CommandBars().Count(), barCount);
    EXPECT_EQ(operatorBar(host)->ControlCount(), 9);
    EXPECT_TRUE(operatorBar(host)->Visible()) << "the host keeps the toolbar's visibility";
    EXPECT_EQ(customControls(*tools(host))[2]->Caption(), QStringLiteral("renamed")) << "found controls keep their caption";
    clickAll(host);
    EXPECT_EQ(toolClicks.size(), 5u);
    EXPECT_EQ(symbolClicks.size(), 9u);
}

TEST_F(Connection, AnItemDeletedByHandIsAddedAgainAlone)
{
    MemoryApplication host(QStringLiteral("Microsoft Excel"));
    addin.AddinInstance_OnConnection(host);
    addin.AddinInstance_OnDisconnection(HostShutdown);
    // The second Tools item and the seventh operator button are deleted while disconnected;
    // reconnection must add exactly these two and nothing else.
    customControls(*tools(host))[1]->Delete();
    customControls(*operatorBar(host))[6]->Delete();
    addin.AddinInstance_OnConnection(host);

    auto items = customControls(*tools(host));
    ASSERT_EQ(items.size(), 5u);
    EXPECT_EQ(items.back()->Tag(), ToolItems[1].tag) << "added at the end";
    // Excel's second item is hidden in the host table above, and the re-added one keeps that.
    EXPECT_FALSE(items.back()->Visible()) << "added hidden in Excel, as the first time";
    EXPECT_EQ(customControls(*operatorBar(host)).back()->Tag(), QStringLiteral("gkpOperator2V"));
    EXPECT_EQ(customControls(*operatorBar(host)).size(), 9u);
    clickAll(host);
    EXPECT_EQ(symbolClicks.size(), 9u);
}

TEST_F(Connection, DuplicateTagsBindTheLaterControlAndAllGoOnUnload)
{
    MemoryApplication host(QStringLiteral("Microsoft Word"));
    addin.AddinInstance_OnConnection(host);
    addin.AddinInstance_OnDisconnection(HostShutdown);
    // A second custom control is given item 4's tag, and a built-in control is given item 5's tag.
    auto duplicate = tools(host)->AddControl();
    duplicate->SetTag(ToolItems[3].tag);
    std::shared_ptr<CommandBarControl> builtInWithTag = host.bars().bar(QStringLiteral("Tools"))->addBuiltIn(99, QStringLiteral("host's own"));
    builtInWithTag->SetTag(ToolItems[4].tag);

    addin.AddinInstance_OnConnection(host);
    // With two custom controls sharing a tag, the one added later is bound.
    EXPECT_EQ(addin.BarEvents().ToolBtn(4), duplicate);
    EXPECT_NE(addin.BarEvents().ToolBtn(5), builtInWithTag) << "a built-in control is never taken";
    // Six: the five original items plus the duplicate, which stays as it is.
    EXPECT_EQ(customControls(*tools(host)).size(), 6u) << "nothing added";

    addin.AddinInstance_OnDisconnection(glyphoffice::UserUnload);
    // Unload removes every custom control that carries an add-in tag, the duplicate included, and
    // deletes the toolbar, so operatorBar throws.
    EXPECT_TRUE(customControls(*tools(host)).empty());
    EXPECT_EQ(tools(host)->Control(tools(host)->ControlCount()), builtInWithTag) << "the host's controls stay";
    EXPECT_THROW(operatorBar(host), OfficeError);
    EXPECT_FALSE(addin.ToolFound(4));
}

TEST_F(Connection, ToolbarDeletedBeforeUnloadIsNoFailure)
{
    MemoryApplication host(QStringLiteral("Microsoft PowerPoint"));
    addin.AddinInstance_OnConnection(host);
    operatorBar(host)->Delete();
    // The toolbar is already gone, yet unload must still remove the Tools items and release the
    // host.
    EXPECT_NO_THROW(addin.AddinInstance_OnDisconnection(glyphoffice::UserUnload));
    EXPECT_TRUE(customControls(*tools(host)).empty());
    EXPECT_EQ(addin.HostApp(), nullptr);
}

TEST_F(Connection, UnloadThenConnectionMakesEverythingAgain)
{
    MemoryApplication host(QStringLiteral("Microsoft Word"));
    addin.AddinInstance_OnConnection(host);
    operatorBar(host)->SetVisible(true);
    addin.AddinInstance_OnDisconnection(glyphoffice::UserUnload);
    addin.AddinInstance_OnConnection(host);
    EXPECT_EQ(customControls(*tools(host)).size(), 5u);
    EXPECT_FALSE(operatorBar(host)->Visible()) << "a new toolbar starts hidden";
    EXPECT_EQ(customControls(*operatorBar(host)).size(), 9u);
}

TEST_F(Connection, WithoutAToolsMenuTheToolbarIsStillMadeAndBound)
{
    MemoryApplication host(QStringLiteral("Microsoft Word"), MemoryApplication::ToolsMenu::Absent);
    EXPECT_NO_THROW(addin.AddinInstance_OnConnection(host));
    EXPECT_EQ(customControls(*operatorBar(host)).size(), 9u);
    // No Tools menu means no bound items, but the operator buttons below still reach
    // InsertOperator.
    EXPECT_EQ(addin.BarEvents().ToolBtn(1), nullptr);
    for (const auto& button : customControls(*operatorBar(host)))
        button->Execute();
    EXPECT_EQ(symbolClicks.size(), 9u);

    EXPECT_NO_THROW(addin.AddinInstance_OnDisconnection(glyphoffice::UserUnload));
    EXPECT_THROW(operatorBar(host), OfficeError) << "the toolbar goes whatever happened to the Tools items";
    EXPECT_EQ(addin.BarEvents().OperatorBtn(1), nullptr);
}

TEST_F(Connection, AnExistingToolbarOfTheNameIsUsedNotDuplicated)
{
    MemoryApplication host(QStringLiteral("Microsoft Word"));
    // A visible bar of the same name exists before the first connection.
    host.CommandBars().Add(OperatorBarName)->SetVisible(true);
    addin.AddinInstance_OnConnection(host);
    int bars = 0;
    // Bars are counted by name with a 1-based index, so a second bar of the name would make this
    // 2.
    for (int i = 1; i <= host.CommandBars().Count(); ++i)
        bars += host.CommandBars().Bar(i)->Name() == OperatorBarName;
    EXPECT_EQ(bars, 1);
    EXPECT_TRUE(operatorBar(host)->Visible()) << "a found toolbar keeps its visibility";
    EXPECT_EQ(customControls(*operatorBar(host)).size(), 9u);
}

} // namespace
