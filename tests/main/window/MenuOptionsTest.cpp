/*
 * Tests the main window's options menu and glyph-set items by triggering actions by object name.
 * Each test checks the resulting checked and enabled marks against the shared state and the stored
 * option settings. SetUp starts a fixture window before every test. openOptionsMenu emits the
 * options menu's aboutToShow, so tests call it after changing state and before reading isEnabled.
 * menuItem and isChecked throw std::out_of_range for an unknown name or index instead of returning
 * null.
 */
#include "MainWindowFixture.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>

#include <stdexcept>

using namespace Qt::StringLiterals;

namespace {

class MenuOptionsTest : public MainWindowFixture
{
protected:
    void SetUp() override { start(); }

    QAction *item(const QString &name) const { return window->menuItem(name); }
    void openOptionsMenu() const
    {
        // Emitting aboutToShow runs what the menu does before it opens, without showing a popup.
        auto *menu = window->findChild<QMenu *>(u"mnu_選項"_s);
        // ASSERT_TRUE in a void helper returns only from this helper, so the calling test goes on
        // after a failure here.
        ASSERT_TRUE(menu);
        emit menu->aboutToShow();
    }
};

TEST_F(MenuOptionsTest, AnUnknownMenuNameThrowsInsteadOfGivingNoItem)
{
    EXPECT_THROW(window->menuItem(u"mnu_字型孳乳"_s), std::out_of_range);
    // Names match exactly: the trailing blank makes this an unknown item.
    EXPECT_THROW(window->isChecked(u"mnu_小篆選項 "_s), std::out_of_range);
    // mnu_部件代碼 is an indexed item: 3 lies within its range while 99 does not.
    EXPECT_THROW(window->menuItem(u"mnu_部件代碼"_s, 99), std::out_of_range);
    EXPECT_NO_THROW(window->menuItem(u"mnu_部件代碼"_s, 3));
}

TEST_F(MenuOptionsTest, GlyphSetChoiceIsExclusiveAndSetsTheScript)
{
    item(u"mnu_甲骨文"_s)->trigger();
    EXPECT_TRUE(item(u"mnu_甲骨文"_s)->isChecked());
    EXPECT_EQ(state.currentScriptName, u"甲骨文"_s);

    item(u"mnu_甲骨文"_s)->trigger(); // the checked item stays checked
    EXPECT_TRUE(item(u"mnu_甲骨文"_s)->isChecked());

    item(u"mnu_常用字"_s)->trigger();
    // The script name is not the item name: mnu_常用字 sets 楷書.
    EXPECT_EQ(state.currentScriptName, u"楷書"_s);
    int checkedCount = 0;
    // The nine glyph-set items; each bool adds 0 or 1, so a count of 1 means exactly one is
    // checked.
    for (const char16_t *name : {u"mnu_常用字", u"mnu_Big5", u"mnu_簡化字總表", u"mnu_漢語大字典", u"mnu_小篆",
                                 u"mnu_金文", u"mnu_甲骨文", u"mnu_楚系文字", u"mnu_楷書"})
        checkedCount += item(QString::fromUtf16(name))->isChecked();
    EXPECT_EQ(checkedCount, 1);
}

TEST_F(MenuOptionsTest, GlyphSetChoiceSetsTheOpenSearchWindowsQueryFont)
{
    // A bare widget tagged "11" with a line edit named txt構字式 is enough for the glyph-set choice
    // to find the query box it restyles.
    auto *search = new QWidget;
    auto *queryBox = new QLineEdit(search);
    queryBox->setObjectName(u"txt構字式"_s);
    WindowRegistry::setTag(search, u"11"_s);
    window->loadedWindows().add(search);
    // Without this flag set, the glyph-set choice would not be expected to reach the search
    // window.
    state.derivationWindowOpen = true;

    item(u"mnu_金文"_s)->trigger();
    EXPECT_EQ(queryBox->font().family(), u"Qenli金文"_s);
    item(u"mnu_漢語大字典"_s)->trigger();
    EXPECT_EQ(queryBox->font().family(), u"標楷體"_s);
    // The widget is taken out of the loaded-window list before it is deleted.
    window->loadedWindows().remove(search);
    delete search;
}

TEST_F(MenuOptionsTest, TogglesFlipOncePerClick)
{
    // Each trigger must flip the mark once; a second flip from the same click would leave it as
    // before.
    for (const QString &name : {u"mnu_Unicode選項"_s, u"mnu_小篆選項"_s, u"mnu_字形孳乳遵照輸入部件順序"_s}) {
        const bool before = item(name)->isChecked();
        item(name)->trigger();
        EXPECT_EQ(item(name)->isChecked(), !before) << name;
    }
}

TEST_F(MenuOptionsTest, ListLevelPairKeepsTheStoredValueInStep)
{
    const QString listLevels = u"mnu_字形孳乳逐級列出單一部件"_s;
    const QString glyphsOnly = u"mnu_字形孳乳只列字形不列部件"_s;
    item(glyphsOnly)->trigger();
    EXPECT_TRUE(item(glyphsOnly)->isChecked());
    EXPECT_FALSE(item(listLevels)->isChecked());
    EXPECT_EQ(storedNumber(state.settings.optionSettings[0]), 0);

    // The stored value is overwritten to show that triggering the already-checked item writes 0
    // again, rather than doing nothing.
    state.settings.optionSettings[0] = u"1"_s;
    item(glyphsOnly)->trigger(); // already checked: the value is still set
    EXPECT_EQ(storedNumber(state.settings.optionSettings[0]), 0);
    EXPECT_TRUE(item(glyphsOnly)->isChecked());

    item(listLevels)->trigger();
    EXPECT_TRUE(item(listLevels)->isChecked());
    EXPECT_EQ(storedNumber(state.settings.optionSettings[0]), 1);
}

TEST_F(MenuOptionsTest, StructureOptionKeepsItsStoredValue)
{
    // setChecked does not emit triggered, so the item starts checked without any stored value
    // being written.
    item(u"mnu_說文解形順序"_s)->setChecked(true);
    item(u"mnu_說文解形順序"_s)->trigger();
    EXPECT_FALSE(item(u"mnu_說文解形順序"_s)->isChecked());
    EXPECT_EQ(storedNumber(state.settings.optionSettings[3]), 0);
    item(u"mnu_說文解形順序"_s)->trigger();
    EXPECT_EQ(storedNumber(state.settings.optionSettings[3]), 1);
}

TEST_F(MenuOptionsTest, OptionsMenuEnablesTheSearchOptionsOnlyWhileTheSearchIsOpen)
{
    const QString searchOptions[] = {u"mnu_字形孳乳逐級列出單一部件"_s, u"mnu_字形孳乳只列字形不列部件"_s,
                                     u"mnu_字形孳乳包含異寫部件"_s, u"mnu_字形孳乳採用SQL語法"_s};
    // With no search window open, the four search options are disabled, but the input-order option
    // stays enabled.
    openOptionsMenu();
    for (const QString &name : searchOptions)
        EXPECT_FALSE(item(name)->isEnabled()) << name;
    EXPECT_TRUE(item(u"mnu_字形孳乳遵照輸入部件順序"_s)->isEnabled());

    state.derivationWindowOpen = true;
    // The mark is set before the script changes, to show that disabling the item later does not
    // clear it.
    item(searchOptions[2])->setChecked(true);
    openOptionsMenu();
    item(u"mnu_字形孳乳採用SQL語法"_s)->trigger();
    // Choosing mnu_小篆 leaves regular script, which disables mnu_字形孳乳包含異寫部件.
    item(u"mnu_小篆"_s)->trigger();
    openOptionsMenu();
    // After the SQL option is triggered, the two list-level items stay disabled even though the
    // search is open.
    EXPECT_FALSE(item(searchOptions[0])->isEnabled());
    EXPECT_FALSE(item(searchOptions[1])->isEnabled());
    EXPECT_FALSE(item(searchOptions[2])->isEnabled()) << "only in regular script";
    EXPECT_TRUE(item(searchOptions[2])->isChecked()) << "disabling keeps the mark";
    EXPECT_TRUE(item(searchOptions[3])->isEnabled());
}

} // namespace
