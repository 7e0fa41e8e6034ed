/*
 * The component search window: a query box above a tree. Enter passes the query, without its outer
 * blanks, and the current options to the loader, which fills the tree. Opening a row loads its
 * next level through the loader. Selecting a row that holds a single character shows that glyph
 * and loads it into the other glyph windows in glyphWindowOrder. Esc in either control, or a close
 * during a whole load, sets the loader's cancel flag.
 */
#include "frm字形孳乳.h"

#include "Characters.h"
#include "FontNameRules.h"
#include "GuardedHandler.h"
#include "MainWindowPort.h"
#include "ScriptTables.h"
#include "SettingsTables.h"
#include "SharedState.h"
#include "TList.h"
#include "TreeWindowEvents.h"
#include "WaitCursor.h"
#include "WindowBookkeeping.h"
#include "WindowPlacement.h"
#include "WindowRegistry.h"
#include "WindowVocabulary.h"

#include <QDropEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>

using namespace Qt::StringLiterals;

namespace {

// Design places, in pixels: the query box above the tree, both at the same
// distance from the window's left edge as the box is from its top.
constexpr int margin = 6;
// The size the window reports as its hint; the query box's width is this width less both margins.
constexpr QSize designSize(360, 480);
constexpr int queryBoxPoints = 16;

// The glyph windows a selected row is loaded into, in this order.
constexpr std::initializer_list<WindowKind> glyphWindowOrder = {
    windowKind::structure, windowKind::variantTable, windowKind::evolution, windowKind::index,
    windowKind::variantComponent};

// The text without the blanks (U+0020) before and after it; other white
// space, such as the full-width blank, is part of the query.
QString withoutBlanks(const QString &text)
{
    // For "  口木 " first stops at 2 and end at 4, giving "口木"; a leading full-width blank would
    // stay.
    qsizetype first = 0;
    qsizetype end = text.size();
    while (first < end && text[first] == u' ')
        ++first;
    while (end > first && text[end - 1] == u' ')
        --end;
    return text.sliced(first, end - first);
}

} // namespace

frm字形孳乳::frm字形孳乳(MainWindowPort &main, QWidget *parent)
    : TreeWindowFrame(main, designSize, windowKind::derivation, parent)
    , txt構字式(new QLineEdit(this))
    , loader(state, *tree字形樹狀結構, main)
{
    setObjectName(u"frm字形孳乳"_s);
    setWindowTitle(u"部件檢字"_s);
    txt構字式->setObjectName(u"txt構字式"_s);
    setTabOrder(txt構字式, tree字形樹狀結構);

    // The box starts in the regular-script font; Form_Load switches its family for an ancient
    // script.
    QFont boxFont(regularScriptFontName);
    boxFont.setPointSize(queryBoxPoints);
    txt構字式->setFont(boxFont);
    // The height comes from the box's own size hint, so it fits the 16-point font.
    txt構字式->setGeometry(margin, margin, designSize.width() - 2 * margin, txt構字式->sizeHint().height());
    // The tree starts one margin below the box.
    tree字形樹狀結構->move(margin, 2 * margin + txt構字式->height());

    connect(tree字形樹狀結構, &TList::onTreeGotFocus, this, guarded([this] { state.focusedFieldId = focusField::tree; }));
    connect(tree字形樹狀結構, &TList::onTreeItemSelected, this, guarded([this] { onTreeItemSelected(); }));
    connect(tree字形樹狀結構, &TList::onTreeItemExpand, this, guarded([this](int row) { onTreeItemExpand(row); }));
    connect(txt構字式, &QLineEdit::returnPressed, this, guarded([this] { txt構字式_KeyPress(); }));
    // Key preview: Esc reaches the window whichever control has the focus.
    txt構字式->installEventFilter(this);
    // The tree's key presses reach its focus proxy, so the filter is installed there.
    tree字形樹狀結構->focusProxy()->installEventFilter(this);
    // A whole load stops at its next record.
    closeAfterLoads(loader.wholeLoads(), [this] { loader.setCancelRequested(true); });
}

frm字形孳乳::~frm字形孳乳() = default;

void frm字形孳乳::Form_Load()
{
    main.loadedWindows().add(this);
    state.derivationWindowOpen = true;
    // On the first run the box shows an instruction instead of the stored placement; selectAll
    // lets the first key typed replace it.
    if (storedNumber(state.settings.firstRunSetting) == 1)
        txt構字式->setText(u"輸入一到多個部件後，再按Enter"_s);
    else if (state.startupRestoreDone == 0)
        windowPlacement::apply(this, state.settings.windowSettingRecords[size_t(windowSectionOf(windowKind::derivation))]);
    txt構字式->selectAll();
    // 楷書 has an empty fontName and an unknown script gives nullptr; both keep the regular-script
    // font.
    if (const ScriptTables *script = findScript(state.currentScriptName); script && !script->fontName.isEmpty()) {
        QFont font = txt構字式->font();
        font.setFamily(script->fontName);
        txt構字式->setFont(font);
    }
    loader.copyFontNames();
    tree字形樹狀結構->setTreeFontSize(state.fontSize);
    WindowRegistry::setTag(this, QString::number(windowKind::derivation));
    // The tree starts with one empty row, row 0.
    tree字形樹狀結構->AddRow(QString());
    tree字形樹狀結構->setRowPicture(0, tree字形樹狀結構->TreePicture66());
    state.focusedFieldId = focusField::queryBox;
}

void frm字形孳乳::Form_Activate()
{
    state.activeWindowKind = windowKind::derivation;
    main.bookkeeping().OnChildActivate(windowKind::derivation, WindowBookkeeping::keepSelection, 0);
    main.showStatus(state.derivationStatusText);
}

void frm字形孳乳::Form_KeyPress(int key)
{
    if (key == Qt::Key_Escape)
        loader.setCancelRequested(true);
}

// Sizes that would not be positive are not set: the smallest window keeps the
// tree's last size.
void frm字形孳乳::Form_Resize()
{
    TList &tree = *tree字形樹狀結構;
    // Leaves three box offsets: above the box, between box and tree, and below the tree. With y 6,
    // a box 24 high and a window 480 high, the tree gets 480 - 24 - 18 = 438.
    const int height = this->height() - txt構字式->height() - 3 * txt構字式->y();
    if (height > 0)
        tree.resize(tree.width(), height);
    const int width = this->width() - 2 * tree.x();
    if (width > 0)
        tree.resize(width, tree.height());
    // The box always takes the tree's width.
    txt構字式->resize(tree.width(), txt構字式->height());
}

void frm字形孳乳::unloadSteps()
{
    state.derivationWindowOpen = false;
}

bool frm字形孳乳::eventFilter(QObject *watched, QEvent *event)
{
    // Key presses from both filtered controls reach Form_KeyPress and still go on to the control.
    if (event->type() == QEvent::KeyPress)
        Form_KeyPress(static_cast<QKeyEvent *>(event)->key());
    if (watched == txt構字式) {
        if (event->type() == QEvent::FocusIn)
            txt構字式_GotFocus();
        else if (queryBoxDragEvent(event))
            return true;
    }
    return QWidget::eventFilter(watched, event);
}

void frm字形孳乳::txt構字式_GotFocus()
{
    state.activeWindowKind = windowKind::derivation;
    state.focusedFieldId = focusField::queryBox;
}

void frm字形孳乳::txt構字式_KeyPress()
{
    loader.copyFontNames();
    // Clears the flag before each load, so an earlier Esc does not stop this one.
    loader.setCancelRequested(false);
    loader.LoadDerivationTree(withoutBlanks(txt構字式->text()), options());
}

// The box takes drops from the program's own controls only, and in its own
// way: it does not insert the dragged text where it is dropped.
bool frm字形孳乳::queryBoxDragEvent(QEvent *event)
{
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto *drag = static_cast<QDragMoveEvent *>(event);
        // Qt gives a source only for drags started within this application, so outside drags are
        // refused.
        if (drag->source())
            drag->acceptProposedAction();
        else
            drag->ignore();
        // Returning true keeps QLineEdit's own drag handling, and its insertion at the drop point,
        // from running.
        return true;
    }
    case QEvent::Drop: {
        auto *drop = static_cast<QDropEvent *>(event);
        drop->acceptProposedAction();
        txt構字式_DragDrop(drop->source());
        return true;
    }
    default:
        return false;
    }
}

void frm字形孳乳::txt構字式_DragDrop(QObject *source)
{
    if (!source)
        return;
    std::optional<QString> inserted;
    // With no current row nothing is inserted, and the early return also leaves the focus where it
    // was.
    if (auto *list = qobject_cast<QListWidget *>(source)) {
        if (list->currentRow() < 0)
            return;
        inserted = list->currentItem()->text();
    } else if (qobject_cast<TList *>(source)) {
        const WaitCursor busy;
        // A drag from a tree inserts the text stored in state.dragText; any other source inserts
        // nothing but still focuses the box.
        inserted = state.dragText;
    }
    if (inserted) {
        // What was selected (or nothing, at the caret) is replaced.
        const QString text = txt構字式->text();
        const qsizetype start = txt構字式->hasSelectedText() ? txt構字式->selectionStart() : txt構字式->cursorPosition();
        const qsizetype length = txt構字式->selectedText().size();
        // With "口木水" and "木" selected (start 1, length 1), dropping "火" gives "口" + "火" + "水".
        // With no selection and the caret at 3, length is 0 and the text is appended.
        txt構字式->setText(text.left(start) + *inserted + text.right(text.size() - length - start));
    }
    txt構字式->setFocus();
    // Moves the caret to the end without selecting anything.
    txt構字式->end(false);
}

void frm字形孳乳::onTreeItemSelected()
{
    const TList &tree = *tree字形樹狀結構;
    if (!TreeWindowEvents::selectionActs(tree))
        return;
    const int row = tree.CurrentRow();
    // The row's font, mapped by MapStyleFontName, chooses the script in which the glyph is shown
    // and loaded.
    const QString fontName = MapStyleFontName(state, tree.RowFontName(row));
    const QString glyphText = tree.RowText(row);
    // The empty root row and text longer than one character are not passed to the glyph windows.
    if (!characters::isOne(glyphText))
        return;
    const qint32 number = tree.RowData(row);
    TreeWindowEvents::ShowSelectedGlyph(main, fontName, glyphText, number);
    TreeWindowEvents::LoadGlyphWindows(main, fontName, glyphText, number, glyphWindowOrder);
    main.showStatus(state.derivationStatusText);
}

void frm字形孳乳::onTreeItemExpand(int row)
{
    // OpenPlaceholder decides whether the row's placeholder is replaced by loading the next level;
    // the row is expanded in either case.
    TreeWindowEvents::OpenPlaceholder(*tree字形樹狀結構, row, [this](int opened) { 載入細部樹狀結構(opened); });
    tree字形樹狀結構->setRowExpanded(row, true);
}

void frm字形孳乳::載入細部樹狀結構(int row)
{
    loader.載入細部樹狀結構(row, options());
}

DerivationOptions frm字形孳乳::options() const
{
    // Read on each call, so changed menu checks or the 逐級列出 setting apply to the next load.
    return derivationOptions([this](const QString &menuItem) { return main.isChecked(menuItem); },
                             optionSetting(state.settings, Option::逐級列出));
}
