/*
 * Tests WindowBookkeeping, which reads and writes SharedState and a WindowRegistry of loaded
 * windows. It drives two stroke-filter combo boxes through a struct holding the two boxes and two
 * click callbacks. The fixture registers a main window tagged "0" and opens child widgets in an
 * MDI area, each tagged with its window kind, so OnChildActivate, OnChildUnload and
 * CaptureWindowPlacement work on real sub-window frames. The tests cover when the filters are
 * enabled and armed, the reset when the last child closes, the placement and stacking records kept
 * in state.settings, and windowPlacement::apply reading a record back.
 */
#include "WindowBookkeeping.h"

#include "SharedState.h"
#include "Twips.h"
#include "WindowPlacement.h"
#include "WindowRegistry.h"

#include <QComboBox>
#include <QMdiArea>
#include <QMdiSubWindow>

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

class WindowBookkeepingTest : public ::testing::Test
{
protected:
    WindowBookkeepingTest()
    {
        // Registered first with tag "0". After the last child closes, activeWindowKind is expected
        // to return to this 0.
        WindowRegistry::setTag(&mainWindow, u"0"_s);
        registry.add(&mainWindow);
        // 100 items. Index 0 is "1-99" with data 0, and index n holds count n, so index 5 is "5"
        // and index 1 is "1".
        strokeCount.addItem(u"1-99"_s, 0);
        for (int count = 1; count <= 99; ++count)
            strokeCount.addItem(QString::number(count), count);
        // Six entries; index 0 is the no-filter entry the reset returns to.
        firstStroke.addItems({u"(全)"_s, u"橫"_s, u"直"_s, u"撇"_s, u"點"_s, u"曲"_s});
        // Gives the area room for the 10,20,300,200 frame and for maximising.
        area.resize(800, 600);
    }

    // A loaded child window of this kind in the MDI area.
    QWidget *openChild(WindowKind kind)
    {
        auto *child = new QWidget;
        WindowRegistry::setTag(child, QString::number(kind));
        // addSubWindow wraps the child in a QMdiSubWindow, and the QMdiArea owns that frame.
        // parentWidget() is therefore the frame whose geometry and state the placement tests read.
        area.addSubWindow(child)->show();
        registry.add(child);
        return child;
    }

    WindowBookkeeping bookkeeping()
    {
        // A new WindowBookkeeping on each call. The callbacks log 筆畫 and 首筆 to clicks, so tests
        // can see which filter was clicked and in what order.
        return WindowBookkeeping(state, registry,
                                 {&strokeCount, &firstStroke, [this] { clicks.append(u"筆畫"_s); },
                                  [this] { clicks.append(u"首筆"_s); }});
    }

    SharedState state;
    WindowRegistry registry;
    QWidget mainWindow;
    QMdiArea area;
    QComboBox strokeCount;
    QComboBox firstStroke;
    QStringList clicks;
};

TEST_F(WindowBookkeepingTest, StrokeFiltersFollowAPaletteOfClassesOneToEight)
{
    auto keeper = bookkeeping();
    struct Case {
        WindowKind open;
        bool enabled;
    };
    // Kinds 3 and 8 enable and arm the filters; 9, 10 and 12 disable them. Each child is removed
    // from the registry afterwards, so each case is judged on its own child.
    for (const Case &c : {Case{3, true}, Case{8, true}, Case{9, false}, Case{10, false}, Case{12, false}}) {
        QWidget *child = openChild(c.open);
        strokeCount.setCurrentIndex(5);
        keeper.OnChildActivate(windowKind::variantTable, WindowBookkeeping::keepSelection, 0);
        EXPECT_EQ(strokeCount.isEnabled(), c.enabled) << c.open;
        EXPECT_EQ(firstStroke.isEnabled(), c.enabled) << c.open;
        EXPECT_EQ(state.strokeFiltersArmed, c.enabled) << c.open;
        EXPECT_EQ(strokeCount.currentIndex(), 5) << "selection kept";
        registry.remove(child);
    }
    EXPECT_TRUE(clicks.isEmpty());
}

TEST_F(WindowBookkeepingTest, PaletteActivationSetsItsFiltersWhileDisarmed)
{
    auto keeper = bookkeeping();
    openChild(3);
    QList<bool> armedDuringClicks;
    // A second keeper whose callbacks record strokeFiltersArmed at the moment each filter is
    // clicked.
    auto observing = WindowBookkeeping(state, registry,
                                       {&strokeCount, &firstStroke, [&] { armedDuringClicks.append(state.strokeFiltersArmed); },
                                        [&] { armedDuringClicks.append(state.strokeFiltersArmed); }});
    state.strokeFiltersArmed = true;
    // Sets the boxes to indexes 7 and 2. Both clicks see the filters disarmed, and the armed flag
    // is restored to true afterwards.
    observing.OnChildActivate(3, 7, 2);
    EXPECT_EQ(strokeCount.currentIndex(), 7);
    EXPECT_EQ(firstStroke.currentIndex(), 2);
    EXPECT_EQ(armedDuringClicks, (QList<bool>{false, false}));
    EXPECT_TRUE(state.strokeFiltersArmed);
}

TEST_F(WindowBookkeepingTest, ClosingTheLastChildResetsTheFiltersAndActivatesTheMainWindow)
{
    auto keeper = bookkeeping();
    QWidget *palette = openChild(3);
    QWidget *glyphWindow = openChild(12);
    // Enables the filters through the palette. Clearing clicks afterwards leaves only the clicks
    // from the last close.
    keeper.OnChildActivate(3, 9, 4);
    state.activeWindowKind = 3;
    clicks.clear();

    // One of two children closes: nothing changes.
    keeper.OnChildUnload();
    // OnChildUnload runs while the closing child is still registered, and it is removed only
    // afterwards.
    registry.remove(glyphWindow);
    EXPECT_EQ(state.activeWindowKind, 3);
    EXPECT_TRUE(strokeCount.isEnabled());
    EXPECT_TRUE(clicks.isEmpty());

    // The last one closes.
    keeper.OnChildUnload();
    registry.remove(palette);
    // Back to 0, the main window's tag.
    EXPECT_EQ(state.activeWindowKind, 0);
    EXPECT_FALSE(strokeCount.isEnabled());
    EXPECT_FALSE(firstStroke.isEnabled());
    // Index 1, the "1" entry, rather than the "1-99" entry at index 0.
    EXPECT_EQ(strokeCount.currentText(), u"1"_s);
    EXPECT_EQ(firstStroke.currentIndex(), 0);
    EXPECT_EQ(clicks, (QStringList{u"筆畫"_s, u"首筆"_s}));
}

TEST_F(WindowBookkeepingTest, CaptureRecordsOpenWindowsAndKeepsTheRestOfClosedOnes)
{
    // Marker values in every record, so sections of closed windows show they were left as they
    // were.
    for (auto &record : state.settings.windowSettingRecords)
        record = {u"1"_s, u"0"_s, u"111"_s, u"222"_s, u"333"_s, u"444"_s};
    QWidget *structure = openChild(windowKind::structure);
    // Frame geometry in pixels, which the capture stores in twips.
    structure->parentWidget()->setGeometry(10, 20, 300, 200);
    openChild(5)->parentWidget()->showMaximized();

    bookkeeping().CaptureWindowPlacement();

    // The twip values are derived from the widget's own DPI and rounded, so the expectations hold
    // on any screen.
    const double dpiX = twips::horizontalDpi(structure);
    const double dpiY = twips::verticalDpi(structure);
    const auto &records = state.settings.windowSettingRecords;
    // Sections: 字形孳乳, 字形結構, 異體字表, 異體字根, 構形部件, 字形演變, 字形索引.
    const WindowSettingRecord &structureRecord = records[1];
    EXPECT_EQ(structureRecord.open.trimmed(), u"1"_s);
    EXPECT_EQ(structureRecord.winstate.trimmed(), u"0"_s);
    EXPECT_EQ(storedNumber(structureRecord.left), qRound(twips::fromPixels(10, dpiX)));
    EXPECT_EQ(storedNumber(structureRecord.top), qRound(twips::fromPixels(20, dpiY)));
    EXPECT_EQ(storedNumber(structureRecord.width), qRound(twips::fromPixels(300, dpiX)));
    EXPECT_EQ(storedNumber(structureRecord.height), qRound(twips::fromPixels(200, dpiY)));
    // The maximised kind-5 window is stored in records[4], with winstate "2"; a normal window
    // stores "0".
    EXPECT_EQ(records[4].open.trimmed(), u"1"_s);
    EXPECT_EQ(records[4].winstate.trimmed(), u"2"_s);
    // Closed sections get open "0" but keep their marker left and height.
    for (int closed : {0, 2, 3, 5, 6}) {
        EXPECT_EQ(records[closed].open.trimmed(), u"0"_s) << closed;
        EXPECT_EQ(records[closed].left, u"111"_s) << closed;
        EXPECT_EQ(records[closed].height, u"444"_s) << closed;
    }
}

// The stacking of the open windows, 1 the lowest: a palette raised over the
// window opened after it lies above it.
TEST_F(WindowBookkeepingTest, CaptureRecordsTheStackingOfTheOpenWindows)
{
    // Marker "5" in every place, so any place not written would still show it.
    state.settings.stackingPlaces.fill(u"5"_s);
    QWidget *palette = openChild(5);
    openChild(windowKind::derivation);
    openChild(windowKind::structure);
    // Raising the palette, which was opened first, puts it above the two windows opened after it.
    palette->parentWidget()->raise();

    bookkeeping().CaptureWindowPlacement();

    // Sections: 字形孳乳, 字形結構, 異體字表, 異體字根, 構形部件, 字形演變, 字形索引.
    const auto &places = state.settings.stackingPlaces;
    // From lowest: the derivation window is 1, structure is 2, and the raised palette in section 4
    // is 3.
    EXPECT_EQ(places[0], u"1"_s);
    EXPECT_EQ(places[1], u"2"_s);
    EXPECT_EQ(places[4], u"3"_s);
    for (int closed : {2, 3, 5, 6})
        EXPECT_EQ(places[closed], u"0"_s) << closed;
}

TEST_F(WindowBookkeepingTest, StoredPlacementIsAppliedInTwipsOrAsAState)
{
    QWidget *child = openChild(windowKind::evolution);
    const double dpiX = twips::horizontalDpi(child);
    const double dpiY = twips::verticalDpi(child);
    // Each field is the rounded number padded by padded250. The order is open, winstate, left,
    // top, width and height, the same order the capture test reads.
    const auto text = [](double value) { return padded250(QString::number(qRound(value))); };
    windowPlacement::apply(child, {text(1), text(0), text(twips::fromPixels(30, dpiX)), text(twips::fromPixels(40, dpiY)),
                                   text(twips::fromPixels(250, dpiX)), text(twips::fromPixels(150, dpiY))});
    // Pixels converted to twips and applied come back as exactly 30, 40, 250, 150.
    EXPECT_EQ(child->parentWidget()->geometry(), QRect(30, 40, 250, 150));

    // winstate 2 maximises the frame, and the coordinates are then ignored.
    windowPlacement::apply(child, {text(1), text(2), text(0), text(0), text(0), text(0)});
    EXPECT_TRUE(child->parentWidget()->isMaximized());
    EXPECT_EQ(child->parentWidget()->geometry().topLeft(), QPoint(0, 0));
}

} // namespace
