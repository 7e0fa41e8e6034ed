/*
 * Builds the main frame and serves its child windows. The constructor makes the menus from a menu
 * table, then the symbol bar, the attribute bar and the status box, and then wires events and
 * installs commands. Menu items, their commands and the window openers sit in hashes under one
 * name key, so a command can be installed or run by name alone. The accessors forward to the boxes
 * for MainWindowPort. Closing runs the unload steps around closing every child window.
 */
#include "mdi漢字字形.h"

#include "BoxWidth.h"
#include "FontSizes.h"
#include "FormulaAnalysis.h"
#include "GuardedHandler.h"
#include "MenuTable.h"
#include "ScriptTables.h"
#include "SharedState.h"
#include "StatusBox.h"
#include "WindowVocabulary.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>

#include <stdexcept>

using namespace Qt::StringLiterals;

namespace {

// Builds the key that the actions and commands hashes share, so both lookups agree. Index 0 gives
// the bare name; ("mnu_部件代碼", 3) gives "mnu_部件代碼(3)".
QString actionKey(const QString &name, int index)
{
    return index == 0 ? name : u"%1(%2)"_s.arg(name).arg(index);
}

QLineEdit *makeBox(QWidget *parent, const QString &name, const QString &toolTip = {})
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setToolTip(toolTip);
    return box;
}

// The box is editable, but NoInsert keeps typed text from becoming a new list entry.
QComboBox *makeCombo(QWidget *parent, const QString &name, const QString &toolTip, const QStringList &items = {})
{
    auto *box = new QComboBox(parent);
    box->setObjectName(name);
    box->setToolTip(toolTip);
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    // The same size as the attribute bar's, in the box and in its list.
    QFont font = box->font();
    font.setPointSize(barFontPoints);
    box->setFont(font);
    box->addItems(items);
    return box;
}

// The symbols and components in the font of the formula box they go into, at
// its size; the list shows the fourteen composition symbols without
// scrolling (its rows are drawn larger, symbolListFont).
void showSymbolsLegibly(QComboBox &box)
{
    QFont font(regularScriptFontName);
    font.setPointSize(barFontPoints);
    box.setFont(font);
    box.setMaxVisibleItems(SharedState::connectionSymbolCount);
}

} // namespace

mdi漢字字形::mdi漢字字形(SharedState &state, std::filesystem::path programFolder, QWidget *parent)
    : QMainWindow(parent)
    , state(state)
    , programFolder(std::move(programFolder))
{
    setObjectName(u"mdi漢字字形"_s);
    area = new QMdiArea(this);
    area->setObjectName(u"mdiArea"_s);
    setCentralWidget(area);

    // The order matters: later steps look menus and actions up by name, and menuItem throws for a
    // name that is not there yet, so createActions runs first. The connect steps need the combo
    // and line-edit pointers that the create steps set.
    createActions();
    createSymbolBar();
    createAttributeBar();
    createStatusBar();
    connectLookupFields();
    connectSymbolBar();
    installOptionCommands();
    installMenuCommands();

    // This has to follow createSymbolBar, because it keeps the stroke-count and first-stroke combo
    // pointers and calls back into their click steps.
    windowBookkeeping = std::make_unique<WindowBookkeeping>(
        state, registry,
        WindowBookkeeping::StrokeFilters{cbo筆畫, cbo首筆, [this] { cbo筆畫_Click(); }, [this] { cbo首筆_Click(); }});
    // The main window registers itself alongside its child windows.
    registry.add(this);
}

mdi漢字字形::~mdi漢字字形() = default;

void mdi漢字字形::createActions()
{
    // An entry finds its parent by name in menus, so a parent menu has to come before its entries
    // in the table.
    for (const MenuEntry &entry : menuTable()) {
        const QString caption = QString::fromUtf16(entry.caption);
        // An entry with no name is a separator in its parent menu.
        if (!entry.name) {
            menus.value(QString::fromUtf16(entry.parent))->addSeparator();
            continue;
        }
        const QString name = QString::fromUtf16(entry.name);
        QAction *action = nullptr;
        if (entry.submenu) {
            // A submenu with no parent becomes a top-level menu on the menu bar.
            QMenu *menu = entry.parent ? menus.value(QString::fromUtf16(entry.parent))->addMenu(caption)
                                       : menuBar()->addMenu(caption);
            menu->setObjectName(name);
            menus.insert(name, menu);
            action = menu->menuAction();
        } else {
            action = menus.value(QString::fromUtf16(entry.parent))->addAction(caption);
            const QString key = actionKey(name, entry.index);
            // A checkable item flips its mark before its handler runs; the
            // commands read the mark as it was, so the flip is undone first.
            connect(action, &QAction::triggered, this, guarded([this, action, name, index = entry.index] {
                if (action->isCheckable())
                    action->setChecked(!action->isChecked());
                runMenuCommand(name, index);
            }));
            if (entry.shortcut)
                action->setShortcut(QKeySequence(QString::fromLatin1(entry.shortcut)));
            if (entry.index)
                action->setProperty("index", entry.index);
            // Only plain items go into actions. Submenus are kept in menus only, so menuItem
            // cannot find them.
            actions.insert(key, action);
        }
        action->setObjectName(name);
        // The table's flags apply to submenu actions and plain items alike.
        action->setCheckable(entry.flags & MenuEntry::checkable);
        action->setChecked(entry.flags & MenuEntry::checked);
        action->setVisible(!(entry.flags & MenuEntry::hidden));
        action->setEnabled(!(entry.flags & MenuEntry::disabled));
    }
}

void mdi漢字字形::createSymbolBar()
{
    auto *bar = addToolBar(u"構字符號"_s);
    bar->setObjectName(u"pic構字符號"_s);
    bar->setMovable(false);
    cbo符號類型 = makeCombo(bar, u"cbo符號類型"_s, u"構字符號類型"_s);
    cbo符號 = makeCombo(bar, u"cbo符號"_s, u"構字符號"_s);
    cbo筆畫 = makeCombo(bar, u"cbo筆畫"_s, u"筆畫"_s);
    cbo首筆 = makeCombo(bar, u"cbo首筆"_s, u"首筆"_s, {u"(全)"_s, u"橫"_s, u"直"_s, u"撇"_s, u"點"_s, u"曲"_s});
    // Each item's data is its position: (全) is 0, 橫 is 1, and so on up to 曲 at 5.
    for (int value = 0; value < cbo首筆->count(); ++value)
        cbo首筆->setItemData(value, value);
    cbo字型名稱 = makeCombo(bar, u"cbo字型名稱"_s, u"字型"_s, {u"細明體"_s, u"標楷體"_s});
    cbo字體大小 = makeCombo(bar, u"cbo字體大小"_s, u"字體大小"_s, fontSizeItems());
    showSymbolsLegibly(*cbo符號);
    // The boxes go onto the bar in this order, from left to right.
    for (QComboBox *box : {cbo符號類型, cbo符號, cbo筆畫, cbo首筆, cbo字型名稱, cbo字體大小})
        bar->addWidget(box);
}

std::span<const mdi漢字字形::AttributeBox> mdi漢字字形::attributeBoxTable()
{
    using G = GlyphAttributeBoxes;
    namespace F = focusField;
    // The boxes are built once and shared by every call. The order of this array is the order of
    // the bar.
    static const AttributeBox boxes[] = {
        {&G::txt編號, F::txt編號, u"txt編號", u"編號", u"編號", false, u"888888"},
        {&G::txt外字集, F::txt外字集, u"txt外字集", u"外字集", u"外字集", false, u"88"},
        {&G::txt字形, F::txt字形, u"txt字形", u"字形", u"輸入字形後，再按Enter查詢字形屬性", true, u"龘"},
        {&G::txt總筆畫, F::txt總筆畫, u"txt總筆畫", u"總筆畫", u"筆畫", false, u"88"},
        {&G::txt部首, F::txt部首, u"txt部首", u"部首", u"部首", true, u"龜"},
        {&G::txt扣除部首筆畫, F::txt扣除部首筆畫, u"txt扣除部首筆畫", u"扣除部首筆畫",
         u"筆畫(部首不計)", false, u"88"},
        {&G::txt注音, F::txt注音, u"txt注音", u"注音", u"注音", true, u"ㄓㄨㄤˋ"},
        {&G::txt內碼, F::txt內碼, u"txt內碼", u"內碼", u"Big5", false, u"DDDD"},
        {&G::txt倉頡碼, F::txt倉頡碼, u"txt倉頡碼", u"倉頡碼", u"倉頡碼", true, u"竹難中女火"},
        {&G::txt構字式, F::txt構字式, u"txt構字式", u"構字式", u"輸入構字式後，再按Enter查詢字形屬性",
         true, u"(龜\uF6A4(龜\uF6A3龜))\uF6A4龜"},
        {&G::txt冊數, F::txt冊數, u"txt冊數", u"冊數", u"漢語大字典冊頁字", false, u"8-8888-88"},
        {&G::txt組字字數, F::txt組字字數, u"txt組字字數", u"組字字數", u"組字字數", false, u"8888"},
        {&G::txt組字字數含異寫, F::txt組字字數含異寫, u"txt組字字數含異寫", u"組字字數含異寫",
         u"組字字數(包含異體字根)", false, u"8888"},
    };
    return boxes;
}

void mdi漢字字形::createAttributeBar()
{
    // The break puts the attribute bar on a new row below the symbol bar.
    addToolBarBreak();
    auto *bar = addToolBar(u"字形屬性"_s);
    bar->setObjectName(u"pic字形屬性"_s);
    bar->setMovable(false);
    for (const AttributeBox &box : attributeBoxTable()) {
        bar->addWidget(new QLabel(QString::fromUtf16(box.label), bar));
        QLineEdit *edit = makeBox(bar, QString::fromUtf16(box.name), QString::fromUtf16(box.toolTip));
        QFont font(box.regularScript ? regularScriptFontName : u"Times New Roman"_s);
        font.setPointSize(barFontPoints);
        edit->setFont(font);
        // The box is made wide enough for this sample value in the chosen font.
        fitToValue(*edit, QString::fromUtf16(box.widestValue));
        bar->addWidget(edit);
        // Stores the box through the pointer to member into its slot in the GlyphAttributeBoxes
        // base; for example, the 字形 row sets txt字形.
        this->*box.member = edit;
    }
}

void mdi漢字字形::createStatusBar()
{
    txt狀態 = new StatusBox(statusBar());
    txt狀態->setObjectName(u"txt狀態"_s);
    // A stretch of 1 lets the status box take the whole width of the status bar.
    statusBar()->addWidget(txt狀態, 1);
}

qint32 mdi漢字字形::AnalyseFormula()
{
    // The glyph box and similarGlyphsText change only when the analysis returns those parts, so a
    // miss leaves the earlier values in place.
    const FormulaAnalysisResult result = ::AnalyseFormula(state, txt構字式->text());
    if (result.glyphText)
        txt字形->setText(*result.glyphText);
    if (result.similarGlyphsText)
        similarGlyphsText = *result.similarGlyphsText;
    return result.number;
}

QAction *mdi漢字字形::menuItem(const QString &name, int index) const
{
    // A lookup miss gives a null pointer, which is turned into an exception that names the key,
    // such as "no menu item mnu_部件代碼(7)".
    QAction *action = actions.value(actionKey(name, index));
    if (!action)
        throw std::out_of_range("no menu item " + actionKey(name, index).toStdString());
    return action;
}

bool mdi漢字字形::isChecked(const QString &menuItemName) const
{
    return menuItem(menuItemName)->isChecked();
}

void mdi漢字字形::enableMenuItem(const QString &menuItemName)
{
    menuItem(menuItemName)->setEnabled(true);
}

void mdi漢字字形::runMenuCommand(const QString &name, int index)
{
    // A key with no installed command gives an empty std::function, which is skipped.
    const auto command = commands.value(actionKey(name, index));
    if (command)
        command();
}

void mdi漢字字形::setMenuCommand(const QString &name, std::function<void()> command, int index)
{
    // Installing under a key that is already present replaces the earlier command.
    commands.insert(actionKey(name, index), std::move(command));
}

void mdi漢字字形::openChildWindow(WindowKind kind)
{
    // An empty opener means no opener is installed for this kind.
    const auto opener = childWindowOpeners.value(kind);
    if (opener)
        opener();
}

void mdi漢字字形::setChildWindowOpener(WindowKind kind, std::function<void()> opener)
{
    childWindowOpeners.insert(kind, std::move(opener));
}

QString mdi漢字字形::statusText() const
{
    return txt狀態->text();
}

void mdi漢字字形::showStatus(const QString &text)
{
    txt狀態->showText(text);
}

QString mdi漢字字形::glyphText() const
{
    return txt字形->text();
}

QString mdi漢字字形::glyphFontName() const
{
    return txt字形->font().family();
}

void mdi漢字字形::showGlyph(const QString &scriptFontName, const QString &glyphText, qint32 number)
{
    // The private base passes the attribute boxes, so the display fills the same boxes the bar
    // shows.
    ShowGlyph(state, attributeBoxes(), scriptFontName, glyphText, number);
}

int mdi漢字字形::strokeCountChoice() const
{
    // Returns the list position, which is -1 when no entry is current.
    return cbo筆畫->currentIndex();
}

int mdi漢字字形::firstStrokeChoice() const
{
    // The position matches the item data set in createSymbolBar.
    return cbo首筆->currentIndex();
}

QString mdi漢字字形::firstStrokeName(int index) const
{
    return cbo首筆->itemText(index);
}

void mdi漢字字形::setFontBoxes(const std::optional<QString> &style, const std::optional<QString> &size)
{
    if (style)
        cbo字型名稱->setCurrentText(*style);
    if (size)
        cbo字體大小->setCurrentText(*size);
}

bool mdi漢字字形::eventFilter(QObject *watched, QEvent *event)
{
    // The symbol bar gets the first chance at an event. After that, only line edits that carry a
    // focusCode property are handled as lookup fields.
    if (symbolBarEvent(watched, event))
        return true;
    if (auto *box = qobject_cast<QLineEdit *>(watched);
        box && box->property("focusCode").isValid() && lookupFieldEvent(box, event))
        return true;
    return QMainWindow::eventFilter(watched, event);
}

void mdi漢字字形::closeEvent(QCloseEvent *event)
{
    // The query step runs on every close request, even when a child window later refuses to close.
    MDIForm_QueryUnload();
    // The child windows unload before the main window does.
    for (QMdiSubWindow *child : area->subWindowList()) {
        // If one child refuses, the close is cancelled, the unload step does not run and the main
        // window stays open; children already closed stay closed.
        if (!child->close()) {
            event->ignore();
            return;
        }
    }
    MDIForm_Unload();
    event->accept();
}
