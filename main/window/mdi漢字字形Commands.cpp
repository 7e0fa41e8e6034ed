// The commands of the menus 字形, 構字, 編輯, 視窗 and 說明 and the exit of
// 字集: open a child window or the palette on a class, arrange the windows,
// choose a layout, the font dialog, the about box, help, exit, copy and paste.
#include "mdi漢字字形.h"

#include "GuardedHandler.h"
#include "LayoutTable.h"
#include "MenuShortcutPriority.h"
#include "ScriptTables.h"
#include "SharedState.h"
#include "SubWindowArrangement.h"
#include "TList.h"
#include "WindowVocabulary.h"
#include "frm字型.h"
#include "frm版本.h"
#include "frm簡易瀏覽.h"
#include "frm預設瀏覽.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>

using namespace Qt::StringLiterals;

namespace {

const QString queryBoxName = u"txt構字式"_s;

// The items that open a window of their kind; for the palette items the kind
// is the symbol class. The array mnu_部件代碼 opens the classes 1 to 6 by its
// index.
struct WindowCommand {
    const char16_t *menuItem;
    WindowKind kind;
};

const WindowCommand windowCommands[] = {
    {u"mnu_字形孳乳", windowKind::derivation},   {u"mnu_字形結構", windowKind::structure},
    {u"mnu_異體字表", windowKind::variantTable}, {u"mnu_異體字根", windowKind::variantComponent},
    {u"mnu_字形演變", windowKind::evolution},    {u"mnu_字形索引", windowKind::index},
    {u"mnu_康熙字典部首", 7},                    {u"mnu_說文解字部首", 8},
    {u"mnu_八卦", 9},                            {u"mnu_符號", 10},
};
constexpr int componentClassCount = 6; // mnu_部件代碼 1 to 6

} // namespace

void mdi漢字字形::installMenuCommands()
{
    for (const WindowCommand &command : windowCommands)
        setMenuCommand(QString::fromUtf16(command.menuItem), [this, kind = command.kind] { openWindowCommand(kind); });
    for (int symbolClass = 1; symbolClass <= componentClassCount; ++symbolClass)
        setMenuCommand(u"mnu_部件代碼"_s, [this, symbolClass] { openWindowCommand(WindowKind(symbolClass)); }, symbolClass);

    setMenuCommand(u"mnu_水平並排"_s, [this] { subWindowArrangement::tileOneAboveAnother(*area); });
    setMenuCommand(u"mnu_垂直並排"_s, [this] { subWindowArrangement::tileSideBySide(*area); });
    setMenuCommand(u"mnu_重疊顯示"_s, [this] { area->cascadeSubWindows(); });
    setMenuCommand(u"mnu_排列圖示"_s, [this] { subWindowArrangement::arrangeIcons(*area); });
    connect(menus.value(u"mnu_視窗"_s), &QMenu::aboutToShow, this, guarded([this] { fillWindowList(); }));

    // The layouts run by name too: the first run of the start-up applies one.
    for (int number = 1; number <= 4; ++number) {
        setMenuCommand(QString::fromUtf16(simpleLayout(number).name), [this, number] { applyLayout(simpleLayout(number)); });
        setMenuCommand(QString::fromUtf16(advancedLayout(number).name),
                       [this, number] { applyLayout(advancedLayout(number)); });
    }
    setMenuCommand(u"mnu_簡易瀏覽"_s, [this] { mnu_簡易瀏覽_Click(); });
    setMenuCommand(u"mnu_最佳瀏覽"_s, [this] { mnu_最佳瀏覽_Click(); });
    setMenuCommand(u"mnu_字型"_s, [this] { mnu_字型_Click(); });
    setMenuCommand(u"mnu_gkp"_s, [this] { mnu_gkp_Click(); });
    setMenuCommand(u"mnu_說明主題"_s, [this] { mnu_說明主題_Click(); });
    setMenuCommand(u"mnu_結束"_s, [this] { mnu_結束_Click(); });
    setMenuCommand(u"mnu_複製"_s, [this] { mnu_複製_Click(); });
    setMenuCommand(u"mnu貼上"_s, [this] { mnu貼上_Click(); });

    // Copy and paste are routed by the active window and the focused box, so
    // their keys reach the commands wherever the focus is in this window.
    QList<QAction *> clipboardItems{menuItem(u"mnu_複製"_s), menuItem(u"mnu貼上"_s)};
    for (QAction *item : clipboardItems)
        item->setShortcutContext(Qt::ApplicationShortcut);
    qApp->installEventFilter(new MenuShortcutPriority(this, clipboardItems));
}

void mdi漢字字形::setHelpViewer(std::function<bool(const QString &helpFile)> viewer)
{
    help.setDesktopViewer(std::move(viewer));
}

// For the palette the kind is the symbol class, which its load steps take
// from pendingWindowKind.
void mdi漢字字形::openWindowCommand(WindowKind kind)
{
    state.pendingWindowKind = kind;
    giveFocus(openAndShow(kind));
}

// Numbered by place in the list, the active window checked; choosing one
// activates it. Windows that a layout hid are not listed.
void mdi漢字字形::fillWindowList()
{
    QMenu *menu = menus.value(u"mnu_視窗"_s);
    qDeleteAll(windowListItems);
    windowListItems.clear();
    QList<QMdiSubWindow *> shown;
    for (QMdiSubWindow *frame : area->subWindowList()) {
        if (!frame->isHidden())
            shown.append(frame);
    }
    if (shown.isEmpty())
        return;
    windowListItems.append(menu->addSeparator());
    for (int place = 0; place < shown.size(); ++place) {
        QMdiSubWindow *frame = shown[place];
        QAction *item = menu->addAction(u"&%1 %2"_s.arg(place + 1).arg(frame->windowTitle()));
        item->setCheckable(true);
        item->setChecked(frame == area->activeSubWindow());
        connect(item, &QAction::triggered, this, guarded([this, frame = QPointer<QMdiSubWindow>(frame)] {
            if (frame)
                giveFocus(frame->widget());
        }));
        windowListItems.append(item);
    }
}

void mdi漢字字形::mnu_簡易瀏覽_Click()
{
    {
        frm簡易瀏覽 dialog(*this);
        dialog.exec();
    }
    applyChosenLayout(simpleLayout);
}

void mdi漢字字形::mnu_最佳瀏覽_Click()
{
    {
        frm預設瀏覽 dialog(*this);
        dialog.exec();
    }
    applyChosenLayout(advancedLayout);
}

void mdi漢字字形::applyChosenLayout(const WindowLayout &(*family)(int number))
{
    if (state.browseLayoutChosen && state.browseLayout >= 1 && state.browseLayout <= 4)
        applyLayout(family(state.browseLayout));
}

void mdi漢字字形::mnu_字型_Click()
{
    {
        frm字型 dialog(*this);
        dialog.exec();
    }
    // Confirmed or not: a text typed into a font box without Enter is taken now.
    cbo字型名稱_click();
    cbo字體大小_Click();
}

void mdi漢字字形::mnu_gkp_Click()
{
    frm版本 dialog(*this);
    dialog.exec();
}

void mdi漢字字形::mnu_說明主題_Click()
{
    // An HTML document, which the desktop opens in its web browser.
    const std::filesystem::path helpFile = programFolder / "glyphkeep.html";
    // The path goes to the viewer whole, blanks and quotes included.
    const QString path = QString::fromStdU16String(helpFile.u16string());
    std::error_code error;
    if (!std::filesystem::is_regular_file(helpFile, error)) {
        QMessageBox::warning(this, u"說明"_s, u"找不到說明檔：\n"_s + QDir::toNativeSeparators(path));
        return;
    }
    help.show(path);
}

void mdi漢字字形::mnu_結束_Click()
{
    // Closing runs the query-unload and unload steps; the program ends with
    // its last window.
    close();
}

void mdi漢字字形::mnu_複製_Click()
{
    const QString text = textToCopy();
    if (text.isEmpty())
        return;
    QClipboard *clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    clipboard->setText(text);
}

QString mdi漢字字形::textToCopy() const
{
    const WindowKind kind = state.activeWindowKind;
    if (kind == windowKind::mainWindow) {
        const QLineEdit *box = focusedAttributeBox();
        return box ? box->selectedText() : QString();
    }
    if (kind < windowKind::firstPaletteClass || kind > windowKind::index)
        return {};
    const QWidget *window = childWindow(kind);
    if (!window)
        return {};
    if (kind == windowKind::derivation && state.focusedFieldId == focusField::queryBox) {
        const auto *queryBox = window->findChild<QLineEdit *>(queryBoxName);
        return queryBox ? queryBox->selectedText() : QString();
    }
    if (kind == windowKind::derivation && state.focusedFieldId != focusField::tree)
        return {};
    return currentRowText(window);
}

QString mdi漢字字形::currentRowText(const QWidget *window) const
{
    const auto *tree = window->findChild<TList *>(treeObjectName);
    if (!tree || tree->CurrentRow() < 0)
        return {};
    const int row = tree->CurrentRow();
    const std::optional<RowCopyTag> tag = readRowCopyTag(tree->RowTag(row));
    if (!tag)
        return {};
    switch (tag->code) {
    case RowCopy::glyph: {
        // The glyph box shows the row when selecting the row made it the
        // current glyph: the same text, or for a glyph of an ancient script
        // its regular-script form. Otherwise (a row of several characters in
        // the component search) the box holds another glyph.
        const bool boxShowsRow =
            txt字形->text() == tree->RowText(row) || isAncientScriptFont(tree->RowFontName(row));
        return boxShowsRow ? txt字形->text() : tree->RowText(row);
    }
    case RowCopy::formula:
        return txt構字式->text();
    case RowCopy::plainText:
        return tag->plainText.isEmpty() ? tree->RowText(row) : tag->plainText;
    case RowCopy::rowText:
        return tree->RowText(row);
    }
    return {};
}

QLineEdit *mdi漢字字形::focusedAttributeBox() const
{
    for (QLineEdit *box : findChildren<QLineEdit *>()) {
        const QVariant focusCode = box->property("focusCode");
        if (focusCode.isValid() && focusCode.toInt() == state.focusedFieldId)
            return box;
    }
    return nullptr;
}

void mdi漢字字形::mnu貼上_Click()
{
    // Replaces the selection, or goes in at the caret; the box's change step
    // runs, but no lookup: Enter does that.
    if (QLineEdit *target = pasteTarget())
        target->insert(QGuiApplication::clipboard()->text());
}

QLineEdit *mdi漢字字形::pasteTarget() const
{
    switch (state.activeWindowKind) {
    case windowKind::mainWindow: {
        QLineEdit *box = focusedAttributeBox();
        return box == txt編號 || box == txt字形 || box == txt構字式 ? box : nullptr;
    }
    case windowKind::derivation: {
        const QWidget *search = registry.findByKind(windowKind::derivation);
        return search && state.focusedFieldId == focusField::queryBox ? search->findChild<QLineEdit *>(queryBoxName) : nullptr;
    }
    default:
        return nullptr;
    }
}
