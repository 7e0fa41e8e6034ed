/*
 * Tests of command bars on a LoApplication bridged to a live office. They cover making, reading
 * back and deleting bars and controls; adding a bar again under a deleted name; the glyphoffice
 * add-in's controls surviving an office restart and being removed on user unload; and the trigram
 * toolbar in each of the three host kinds. counting() wires the add-in's procedures to push
 * numbers into clicks, so executing a control shows up as a recorded number.
 */
#include "CustomControls.h"
#include "OfficeFixture.h"

#include "glyphoffice/ButtonTables.h"
#include "glyphoffice/CmdBarInit.h"
#include "office/OfficeError.h"
#include "trigrambar/TrigramTable.h"
#include "trigrambar/TrigramToolbar.h"

using namespace office;
using office::libreoffice::LoApplication;

namespace {

// Passed as the disconnection mode in place of glyphoffice::UserUnload; after it the controls stay
// and are found again after the restart.
constexpr int HostShutdown = 0;

// The add-ins' controls in the UI configuration of a real office: what the
// connection makes is there again after the office restarts.
class LoCommandBarsTest : public OfficeFixture {
protected:
    std::unique_ptr<LoApplication> host(HostKind kind)
    {
        // Each call makes a new application on the fixture's current office context, so a new one
        // is needed after restartOffice().
        return std::make_unique<LoApplication>(office().context(), kind, LoApplication::Connection::Bridged, ControlScheme);
    }

    glyphoffice::AddinProcedures counting()
    {
        glyphoffice::AddinProcedures procedures;
        // The operator button for k records k; starting the main program records 100, a value no
        // operator button records.
        procedures.hosts[HostKind::Word].InsertOperator = [this](Application&, int k) { clicks.push_back(k); };
        procedures.startMainProgram = [this] { clicks.push_back(100); };
        return procedures;
    }

    std::vector<int> clicks;
};

TEST_F(LoCommandBarsTest, ToolsMenuAndToolbarsAreBars)
{
    auto writer = host(HostKind::Word);
    auto tools = writer->CommandBars().Item(QStringLiteral("Tools"));
    ASSERT_GT(tools->ControlCount(), 3);
    // Controls count from 1, and the first control of Tools is a built-in one.
    EXPECT_NE(tools->Control(1)->Id(), CustomControlId);
    EXPECT_THROW(writer->CommandBars().Item(QStringLiteral("no such bar")), OfficeError);

    auto bar = writer->CommandBars().Add(QStringLiteral("測試"));
    // Adding a bar under a name already in use throws.
    EXPECT_THROW(writer->CommandBars().Add(QStringLiteral("測試")), OfficeError);
    bar->SetVisible(false);
    auto button = bar->AddControl(ButtonControlType);
    button->SetOnAction(QStringLiteral("!<TrigramToolBar.ConnectWord>"));
    button->SetTag(QStringLiteral("坎"));
    button->SetCaption(QString(QChar(0xEDC2)));
    button->SetStyle(CaptionOnlyStyle);
    button->SetBeginGroup(true);
    auto again = writer->CommandBars().Item(QStringLiteral("測試"));
    EXPECT_FALSE(again->Visible());
    ASSERT_EQ(again->ControlCount(), 1);
    auto read = again->Control(1);
    EXPECT_EQ(read->Tag(), QStringLiteral("坎"));
    EXPECT_EQ(read->Caption(), QString(QChar(0xEDC2)));
    EXPECT_EQ(read->OnAction(), QStringLiteral("!<TrigramToolBar.ConnectWord>"));
    EXPECT_EQ(read->Style(), CaptionOnlyStyle);
    EXPECT_TRUE(read->BeginGroup());
    EXPECT_EQ(read->Id(), CustomControlId);
    // FindControl looks a control up by its tag and reports the bar that holds it.
    EXPECT_EQ(writer->CommandBars().FindControl(QStringLiteral("坎"))->BarName(), QStringLiteral("測試"));
    read->Delete();
    EXPECT_EQ(again->ControlCount(), 0);
    again->Delete();
    EXPECT_THROW(writer->CommandBars().Item(QStringLiteral("測試")), OfficeError);
}

TEST_F(LoCommandBarsTest, ABarDeletedCanBeAddedAgainInTheSameSession)
{
    auto calc = host(HostKind::Excel);
    auto first = calc->CommandBars().Add(QStringLiteral("再加"));
    first->AddControl(ButtonControlType)->SetTag(QStringLiteral("one"));
    first->Delete();
    EXPECT_THROW(calc->CommandBars().Item(QStringLiteral("再加")), OfficeError);
    // A handle to a deleted bar fails with OfficeError rather than reading stale state.
    EXPECT_THROW(first->ControlCount(), OfficeError) << "a bar deleted meanwhile fails as the host's error";

    auto second = calc->CommandBars().Add(QStringLiteral("再加"));
    second->AddControl(ButtonControlType)->SetTag(QStringLiteral("two"));
    auto found = calc->CommandBars().Item(QStringLiteral("再加"));
    ASSERT_EQ(found->ControlCount(), 1);
    EXPECT_EQ(found->Control(1)->Tag(), QStringLiteral("two"));
    found->Delete();
}

TEST_F(LoCommandBarsTest, ConnectionPersistsAcrossOfficeSessionsAndUnloadRemovesIt)
{
    auto writer = host(HostKind::Word);
    const int builtIn = writer->CommandBars().Item(QStringLiteral("Tools"))->ControlCount();
    {
        glyphoffice::CmdBarInit addin(counting());
        addin.AddinInstance_OnConnection(*writer);
        auto items = customControls(*writer->CommandBars().Item(QStringLiteral("Tools")));
        // The connection adds five items to Tools; the fourth, "GlyphAtlas...", runs the main
        // program and so records 100.
        ASSERT_EQ(items.size(), 5u);
        EXPECT_TRUE(items[0]->BeginGroup());
        EXPECT_EQ(items[3]->Caption(), QStringLiteral("GlyphAtlas..."));
        auto bar = writer->CommandBars().Item(glyphoffice::OperatorBarName);
        EXPECT_FALSE(bar->Visible());
        EXPECT_EQ(customControls(*bar).size(), 9u);
        // The fourth operator button records 4, so operators are numbered from 1 in bar order.
        customControls(*bar)[3]->Execute();
        items[3]->Execute();
        EXPECT_EQ(clicks, (std::vector<int>{4, 100}));
        // Disconnecting with HostShutdown leaves the controls in the office's configuration.
        addin.AddinInstance_OnDisconnection(HostShutdown);
    }

    restartOffice();
    writer = host(HostKind::Word);
    // After the restart the five items are still in Tools, which shows the office stored them.
    EXPECT_EQ(writer->CommandBars().Item(QStringLiteral("Tools"))->ControlCount(), builtIn + 5) << "kept by the office";
    glyphoffice::CmdBarInit addin(counting());
    addin.AddinInstance_OnConnection(*writer);
    // Connecting again finds the stored controls and adds no more.
    EXPECT_EQ(writer->CommandBars().Item(QStringLiteral("Tools"))->ControlCount(), builtIn + 5) << "nothing added";
    clicks.clear();
    // The ninth stored button records 9 through the new add-in's procedures, so stored controls
    // reach whichever add-in is connected.
    customControls(*writer->CommandBars().Item(glyphoffice::OperatorBarName))[8]->Execute();
    EXPECT_EQ(clicks, (std::vector<int>{9}));

    // Unloading by the user removes the Tools items and the whole operator bar.
    addin.AddinInstance_OnDisconnection(glyphoffice::UserUnload);
    EXPECT_EQ(writer->CommandBars().Item(QStringLiteral("Tools"))->ControlCount(), builtIn);
    EXPECT_THROW(writer->CommandBars().Item(glyphoffice::OperatorBarName), OfficeError);
}

TEST_F(LoCommandBarsTest, TrigramToolbarInEachModule)
{
    for (HostKind kind : {HostKind::Word, HostKind::Excel, HostKind::PowerPoint}) {
        auto application = host(kind);
        trigrambar::TrigramToolbar addin;
        addin.AddinInstance_OnConnection(*application);
        auto bar = application->CommandBars().Item(trigrambar::TrigramBarName);
        EXPECT_FALSE(bar->Visible());
        // Eight controls; the last is tagged 坤, and its OnAction depends on the host kind.
        ASSERT_EQ(bar->ControlCount(), 8);
        EXPECT_EQ(bar->Control(8)->Tag(), QStringLiteral("坤"));
        EXPECT_EQ(bar->Control(8)->OnAction(), trigrambar::onActionText(kind));
        addin.AddinInstance_OnDisconnection(trigrambar::UserUnload);
        EXPECT_THROW(application->CommandBars().Item(trigrambar::TrigramBarName), OfficeError);
    }
}

} // namespace
