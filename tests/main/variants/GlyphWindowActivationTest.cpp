// Activating the evolution or the index window runs its selection step
// again: a row the tree still holds becomes the main window's glyph once
// more. A tree drops its row when it loses the focus, so a window the user
// left shows nothing again on return.
#include "MainWindowBoxes.h"
#include "VariantWindowFixture.h"

#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

class GlyphWindowActivationFixture : public VariantWindowFixture
{
protected:
    // Brings the window's MDI frame forward, as a click on it does.
    void activate(GlyphWindowFrame &window)
    {
        main->mdiArea()->setActiveSubWindow(static_cast<QMdiSubWindow *>(window.parentWidget()));
    }
    // Loads 峰 into the window and locks it, so that it keeps 峰 while the
    // variant table selects another glyph.
    void show峰Locked(GlyphWindowFrame &window)
    {
        activate(window);
        window.載入字形(u"標楷體"_s, u"峰"_s, 11);
        clickRow(window, 0);
        ASSERT_EQ(mainBoxes(*main).txt字形->text(), u"峰"_s);
        codeOf峰 = mainBoxes(*main).txt內碼->text();
        QTest::mouseClick(window.findChild<QLabel *>(u"imglock"_s), Qt::LeftButton);
    }
    // Selects 峯 in the variant table of 峰's group.
    void selectVariantOf峰(GlyphWindowFrame &table)
    {
        activate(table);
        table.載入字形(u"標楷體"_s, u"峰"_s, 11);
        const int row = int(rowTexts(table).indexOf(u"峯"_s));
        ASSERT_GE(row, 0);
        clickRow(table, row);
        ASSERT_EQ(mainBoxes(*main).txt字形->text(), u"峯"_s);
        ASSERT_NE(mainBoxes(*main).txt內碼->text(), codeOf峰);
        ASSERT_FALSE(state.variantStatusText.isEmpty());
        ASSERT_EQ(statusText(), state.variantStatusText);
    }

    QString codeOf峰;
};

class GlyphWindowActivationTest : public GlyphWindowActivationFixture, public ::testing::WithParamInterface<WindowKind>
{
};

TEST_P(GlyphWindowActivationTest, ARowTheTreeStillHoldsIsShownAgainOnActivation)
{
    GlyphWindowFrame &window = open(GetParam());
    GlyphWindowFrame &table = open(windowKind::variantTable);
    show峰Locked(window);
    selectVariantOf峰(table);
    // A row the tree holds without having the focus.
    treeOf(window).setCurrentRow(0);

    activate(window);
    EXPECT_EQ(state.activeWindowKind, GetParam());
    EXPECT_EQ(mainBoxes(*main).txt字形->text(), u"峰"_s);
    EXPECT_EQ(mainBoxes(*main).txt內碼->text(), codeOf峰);
    EXPECT_EQ(statusText(), state.glyphWindowStatusText);
    EXPECT_NE(statusText(), state.variantStatusText);
}

TEST_P(GlyphWindowActivationTest, AWindowTheUserLeftShowsNothingAgainOnReturn)
{
    GlyphWindowFrame &window = open(GetParam());
    GlyphWindowFrame &table = open(windowKind::variantTable);
    show峰Locked(window);
    selectVariantOf峰(table);
    EXPECT_EQ(treeOf(window).CurrentRow(), -1);

    activate(window);
    EXPECT_EQ(state.activeWindowKind, GetParam());
    EXPECT_EQ(mainBoxes(*main).txt字形->text(), u"峯"_s);
    EXPECT_NE(mainBoxes(*main).txt內碼->text(), codeOf峰);
    EXPECT_EQ(statusText(), state.glyphWindowStatusText);
}

INSTANTIATE_TEST_SUITE_P(Windows, GlyphWindowActivationTest, ::testing::Values(windowKind::evolution, windowKind::index));

using GlyphWindowActivationStartTest = GlyphWindowActivationFixture;

TEST_F(GlyphWindowActivationStartTest, ActivatingTheEvolutionLoadsTheOpenIndexWithItsGlyph)
{
    GlyphWindowFrame &index = open(windowKind::index);
    GlyphWindowFrame &evolution = open(windowKind::evolution);
    GlyphWindowFrame &table = open(windowKind::variantTable);
    show峰Locked(evolution);
    selectVariantOf峰(table);
    ASSERT_EQ(rowTexts(index).value(0), u"峯"_s);
    treeOf(evolution).setCurrentRow(0);

    activate(evolution);
    EXPECT_EQ(rowTexts(index).value(0), u"峰"_s);
}

TEST_F(GlyphWindowActivationStartTest, AnIndexRowOfAWorkNameChangesNoGlyphOnActivation)
{
    check(u"mnu_Big5選項"_s);
    GlyphWindowFrame &index = open(windowKind::index);
    GlyphWindowFrame &table = open(windowKind::variantTable);
    show峰Locked(index);
    selectVariantOf峰(table);
    const int workRow = int(rowTexts(index).indexOf(u"Big5"_s));
    ASSERT_GT(workRow, 0);
    treeOf(index).setCurrentRow(workRow);

    activate(index);
    EXPECT_EQ(state.activeWindowKind, windowKind::index);
    EXPECT_EQ(mainBoxes(*main).txt字形->text(), u"峯"_s);
    EXPECT_EQ(statusText(), state.glyphWindowStatusText);
}

} // namespace
