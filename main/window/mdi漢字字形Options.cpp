// The menus 字集 and 選項: the exclusive glyph-set and script choice and the
// option check marks.
#include "mdi漢字字形.h"

#include "GuardedHandler.h"
#include "OptionTables.h"
#include "ScriptTables.h"
#include "SettingsTables.h"
#include "SharedState.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>

using namespace Qt::StringLiterals;

namespace {

// These menu item names serve both to bind the commands and to read or set the check marks. The
// first two act as a pair of exclusive choices.
const QString listLevelsItem = u"mnu_字形孳乳逐級列出單一部件"_s;
const QString glyphsOnlyItem = u"mnu_字形孳乳只列字形不列部件"_s;
const QString sqlSyntaxItem = u"mnu_字形孳乳採用SQL語法"_s;
const QString altFormsItem = u"mnu_字形孳乳包含異寫部件"_s;
const QString explanationOrderItem = u"mnu_說文解形順序"_s;

} // namespace

void mdi漢字字形::installOptionCommands()
{
    // Each glyph-set handler captures its own item name, so chooseGlyphSet knows which item was
    // clicked.
    for (const GlyphSetChoice &choice : glyphSetChoices)
        setMenuCommand(choice.menuItem, [this, item = choice.menuItem] { chooseGlyphSet(item); });
    // Plain options only flip their mark; their values are read later through isChecked or the
    // saved settings.
    for (const char16_t *item : toggledOptionItems()) {
        const QString name = QString::fromUtf16(item);
        setMenuCommand(name, [this, name] { menuItem(name)->setChecked(!menuItem(name)->isChecked()); });
    }
    setMenuCommand(listLevelsItem, [this] { chooseListLevels(true); });
    setMenuCommand(glyphsOnlyItem, [this] { chooseListLevels(false); });
    setMenuCommand(sqlSyntaxItem, [this] { mnu_字形孳乳採用SQL語法_Click(); });
    setMenuCommand(explanationOrderItem, [this] { mnu_說文解形順序_Click(); });
    // Enabled states are refreshed each time the 選項 menu is about to show, not on each change of
    // state.
    connect(menus.value(u"mnu_選項"_s), &QMenu::aboutToShow, this, guarded([this] { mnu_選項_Click(); }));
}

void mdi漢字字形::chooseGlyphSet(const QString &menuItemName)
{
    // Clicking the checked set does nothing. Otherwise every other glyph-set item is unchecked and
    // the clicked one checked.
    if (menuItem(menuItemName)->isChecked())
        return;
    const GlyphSetChoice *chosen = nullptr;
    for (const GlyphSetChoice &choice : glyphSetChoices) {
        menuItem(choice.menuItem)->setChecked(choice.menuItem == menuItemName);
        if (choice.menuItem == menuItemName)
            chosen = &choice;
    }
    // Only while the component search is open, its txt構字式 box, found by object name, takes the
    // chosen script's font. A script with an empty font name falls back to the regular-script
    // font.
    if (state.derivationWindowOpen) {
        if (QWidget *search = registry.findByKind(windowKind::derivation)) {
            if (auto *queryBox = search->findChild<QLineEdit *>(u"txt構字式"_s)) {
                QFont font = queryBox->font();
                const ScriptTables &script = *chosen->script;
                font.setFamily(script.fontName.isEmpty() ? regularScriptFontName : script.fontName);
                queryBox->setFont(font);
            }
        }
    }
    state.currentScriptName = chosen->script->scriptName;
}

void mdi漢字字形::chooseListLevels(bool listLevels)
{
    // The stored value is what the component search reads beside the mark:
    // it follows every click, also of the item already checked.
    optionSetting(state.settings, Option::逐級列出) = padded250(listLevels ? u"1"_s : u"0"_s);
    // The pair behaves like radio items: clicking the checked one leaves it checked, though the
    // setting above has already been stored.
    QAction *chosen = menuItem(listLevels ? listLevelsItem : glyphsOnlyItem);
    if (chosen->isChecked())
        return;
    menuItem(listLevels ? glyphsOnlyItem : listLevelsItem)->setChecked(false);
    chosen->setChecked(true);
}

void mdi漢字字形::mnu_字形孳乳採用SQL語法_Click()
{
    QAction *option = menuItem(sqlSyntaxItem);
    option->setChecked(!option->isChecked());
    // The title shows the user the SQL Like mode. Without a search window, only the mark changes.
    if (QWidget *search = registry.findByKind(windowKind::derivation))
        search->setWindowTitle(option->isChecked() ? u"部件檢字(SQL Like)"_s : u"部件檢字"_s);
}

void mdi漢字字形::mnu_說文解形順序_Click()
{
    QAction *option = menuItem(explanationOrderItem);
    option->setChecked(!option->isChecked());
    // The new mark, read after the flip, is stored padded as "1" or "0".
    optionSetting(state.settings, Option::解形列出) = padded250(option->isChecked() ? u"1"_s : u"0"_s);
}

void mdi漢字字形::mnu_選項_Click()
{
    const bool searchOpen = state.derivationWindowOpen;
    const bool sqlSyntax = isChecked(sqlSyntaxItem);
    // The list-level choices need an open search window without SQL syntax. The alt-form option
    // also needs regular script.
    menuItem(listLevelsItem)->setEnabled(searchOpen && !sqlSyntax);
    menuItem(glyphsOnlyItem)->setEnabled(searchOpen && !sqlSyntax);
    menuItem(altFormsItem)->setEnabled(searchOpen && isRegularScript(state.currentScriptName));
    menuItem(sqlSyntaxItem)->setEnabled(searchOpen);
}
