/*
 * Gives the glyph windows their shared frame. The constructor places the tree and the lock label
 * from twip positions scaled to the screen's DPI. Form_Load registers the window and runs the
 * first load. Activation and tree selection pass the selected glyph back to the main window and on
 * to the other glyph windows through TreeWindowEvents. rowScripts runs parallel to the tree's rows
 * and holds each row's script font name, and addRow and clearRows keep the two in step. The lock
 * is a "0"/"1" tag string that imglock_Click toggles and showLock shows in the image, tooltip and
 * title.
 */
#include "GlyphWindowFrame.h"

#include "Characters.h"
#include "GlyphWindowArtwork.h"
#include "GuardedHandler.h"
#include "MainWindowPort.h"
#include "Recordset.h"
#include "ScriptTables.h"
#include "SeekOnIndex.h"
#include "SettingsTables.h"
#include "TList.h"
#include "TreeWindowEvents.h"
#include "Twips.h"
#include "WindowBookkeeping.h"
#include "WindowPlacement.h"
#include "WindowRegistry.h"
#include "WindowVocabulary.h"

#include <QAction>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// Design places, twips: the tree's margins, and the lock image in the left
// margin beside the top of the tree.
constexpr int treeLeft = 300;
constexpr int treeTop = 240;
// Its y equals treeTop, so the image lines up with the tree's top. Its width of 288 stays inside
// the 300-twip left margin.
constexpr QRect lockPlace(0, 240, 288, 264);
// Only the size used at construction; Form_Load replaces it with state.fontSize.
constexpr float designFontPoints = 12;

// Both tags are read back through storedNumber, so locked() compares numbers rather than strings.
const QString lockedTag = u"1"_s;
const QString unlockedTag = u"0"_s;

} // namespace

// The kind goes to TreeWindowFrame only when focus sets the active kind; otherwise
// onTreeItemSelected sets it.
GlyphWindowFrame::GlyphWindowFrame(MainWindowPort &main, GlyphWindowTraits traits, QWidget *parent)
    : TreeWindowFrame(main, QSize(), traits.focusSetsActiveKind ? std::optional(traits.kind) : std::nullopt, parent)
    , traits(std::move(traits))
    , imglock(new QLabel(this))
{
    // The parameter traits has been moved from by now, so the member must be named through this.
    setObjectName(QString::fromUtf16(this->traits.name));
    imglock->setObjectName(u"imglock"_s);

    // Each axis has its own DPI, so x and widths use dpiX while y and heights use dpiY.
    const double dpiX = twips::horizontalDpi(this);
    const double dpiY = twips::verticalDpi(this);
    tree字形樹狀結構->move(twips::toPixels(treeLeft, dpiX), twips::toPixels(treeTop, dpiY));
    tree字形樹狀結構->setTreeFontName(regularScriptFontName);
    tree字形樹狀結構->setTreeFontSize(designFontPoints);
    imglock->setGeometry(twips::toPixels(lockPlace.x(), dpiX), twips::toPixels(lockPlace.y(), dpiY),
                         twips::toPixels(lockPlace.width(), dpiX), twips::toPixels(lockPlace.height(), dpiY));
    imglock->setAlignment(Qt::AlignCenter);
    // imglockTag starts as "0", so this shows the unlocked pin and the plain caption.
    showLock();
    resize(sizeHint());

    connect(tree字形樹狀結構, &TList::onTreeItemSelected, this, guarded([this] { onTreeItemSelected(); }));
    // The label's mouse release counts as a click in eventFilter.
    imglock->installEventFilter(this);
    // Key preview: Esc reaches the window while the tree has the focus.
    tree字形樹狀結構->focusProxy()->installEventFilter(this);
    // A load stops at its next group.
    closeAfterLoads(loadRuns, [this] { cancelRequested = true; });
}

GlyphWindowFrame::~GlyphWindowFrame() = default;

void GlyphWindowFrame::Form_Load()
{
    // Set through a pointer to member chosen by the traits; unloadSteps clears the same flag.
    state.*traits.openFlag = true;
    // Saved placement is applied only before the startup restore is done and when the first-run
    // setting is not 1. The record is picked by the window section of this kind.
    if (state.startupRestoreDone == 0 && storedNumber(state.settings.firstRunSetting) != 1)
        windowPlacement::apply(this, state.settings.windowSettingRecords[size_t(windowSectionOf(traits.kind))]);
    prepareTree();
    // Copies names up to the first empty entry of the shared table; later slots keep their empty
    // defaults.
    for (size_t i = 0; i < fontNames.size() && !state.fontNameTable[i].isEmpty(); ++i)
        fontNames[i] = state.fontNameTable[i];
    tree字形樹狀結構->setTreeFontSize(state.fontSize);
    WindowRegistry::setTag(this, QString::number(traits.kind));
    // Registers the window's own 載入字形 so the main window can load a glyph into it.
    WindowOperations operations;
    operations.載入字形 = [this](const QString &fontName, const QString &glyphText, qint32 number) {
        載入字形(fontName, glyphText, number);
    };
    main.loadedWindows().add(this, operations);
    // The placeholder row is top-level row 0, with an empty script font in rowScripts.
    if (traits.placeholderRow) {
        addRow(QString(), -1, QString());
        tree字形樹狀結構->setRowPicture(0, tree字形樹狀結構->TreePicture66());
    }
    firstLoad();
}

// A glyph box holding one composition symbol alone shows no glyph to load.
void GlyphWindowFrame::firstLoad()
{
    // Indices 1 to connectionSymbolCount inclusive are checked; index 0 is not.
    const QString glyphText = main.glyphText();
    for (int i = 1; i <= SharedState::connectionSymbolCount; ++i) {
        if (state.connectionSymbols[size_t(i)] == glyphText)
            return;
    }
    // If the seek fails the number is 0, and 載入字形 ignores a number of 0 or less.
    const bool found = seekOnIndex(*state.mainGlyphRecordset, u"編號"_s, state.currentGlyphNumber);
    const qint32 number = found ? state.mainGlyphRecordset->Fields(u"編號"_s).toInt() : 0;
    載入字形(regularScriptFontName, glyphText, number);
}

void GlyphWindowFrame::Form_Activate()
{
    state.activeWindowKind = traits.kind;
    main.bookkeeping().OnChildActivate(traits.kind, WindowBookkeeping::keepSelection, 0);
    // Windows that are not variant windows run their selection step again, so the current row
    // becomes the main glyph again.
    if (!traits.variantWindow)
        onTreeItemSelected();
    main.showStatus(state.*traits.statusText);
}

QSize GlyphWindowFrame::sizeHint() const
{
    // The design size in twips, converted per axis; resize uses it at construction.
    return {twips::toPixels(traits.designSize.width(), twips::horizontalDpi(this)),
            twips::toPixels(traits.designSize.height(), twips::verticalDpi(this))};
}

// The bookkeeping counts this window as loaded while it unloads.
void GlyphWindowFrame::unloadSteps()
{
    state.*traits.openFlag = false;
    // The menu item that opens this window is enabled again.
    main.enableMenuItem(QString::fromUtf16(traits.menuItem));
}

bool GlyphWindowFrame::eventFilter(QObject *watched, QEvent *event)
{
    // Key presses from either watched object, the label or the tree's focus proxy, reach
    // Form_KeyPress. The base filter's result is returned, so the tree still gets its keys.
    if (watched == imglock && event->type() == QEvent::MouseButtonRelease)
        imglock_Click();
    else if (event->type() == QEvent::KeyPress)
        Form_KeyPress(static_cast<QKeyEvent *>(event)->key());
    return QWidget::eventFilter(watched, event);
}

void GlyphWindowFrame::Form_KeyPress(int key)
{
    // Only variant windows cancel; loadVariantGroups checks the flag between groups.
    if (traits.variantWindow && key == Qt::Key_Escape)
        cancelRequested = true;
}

bool GlyphWindowFrame::locked() const
{
    return storedNumber(imglockTag) == 1;
}

void GlyphWindowFrame::imglock_Click()
{
    // A tag of 0 becomes "1"; any other value becomes "0".
    imglockTag = storedNumber(imglockTag) == 0 ? lockedTag : unlockedTag;
    showLock();
}

void GlyphWindowFrame::showLock()
{
    const bool isLocked = locked();
    const Picture picture = isLocked ? glyphWindowArtwork::pushedPin() : glyphWindowArtwork::pin();
    imglock->setPixmap(QPixmap::fromImage(picture.image()));
    imglock->setToolTip(isLocked ? u"解除鎖定"_s : u"鎖定"_s);
    const QString caption = QString::fromUtf16(traits.caption);
    setWindowTitle(isLocked ? caption + u"(鎖定)"_s : caption);
}

bool GlyphWindowFrame::selectionActs() const
{
    const TList &tree = *tree字形樹狀結構;
    if (traits.variantWindow)
        return TreeWindowEvents::selectionActs(tree);
    // Other windows act only when the current row's text is a single character as
    // characters::isOne judges it.
    return characters::isOne(tree.RowText(tree.CurrentRow()));
}

void GlyphWindowFrame::onTreeItemSelected()
{
    // For windows whose focus does not set the active kind, a selection marks this window active
    // instead.
    if (!traits.focusSetsActiveKind)
        state.activeWindowKind = traits.kind;
    const TList &tree = *tree字形樹狀結構;
    const int row = tree.CurrentRow();
    // Row -1 means no current row, and nothing happens.
    if (row == -1 || !selectionActs())
        return;
    // The row's script font picks the database the row's number belongs to.
    const QString fontName = rowScriptFontName(row);
    const QString glyphText = tree.RowText(row);
    const qint32 number = tree.RowData(row);
    TreeWindowEvents::ShowSelectedGlyph(main, fontName, glyphText, number);
    // The other windows are loaded in the order traits.loadOrder lists.
    TreeWindowEvents::LoadGlyphWindows(main, fontName, glyphText, number, traits.loadOrder);
    if (traits.variantWindow)
        main.showStatus(state.variantStatusText);
}

int GlyphWindowFrame::addRow(const QString &text, int parent, const QString &scriptFontName)
{
    TList &tree = *tree字形樹狀結構;
    // A parent outside 0..RowCount-1 puts the row at the top level.
    tree.AddRow(text, parent >= 0 && parent < tree.RowCount() ? parent : -1);
    const int row = tree.LastAddedRow();
    // Inserting at the new row's index keeps rowScripts aligned with tree rows, even when the tree
    // places a child before rows that were added earlier.
    rowScripts.insert(rowScripts.begin() + row, scriptFontName);
    return row;
}

void GlyphWindowFrame::clearRows()
{
    tree字形樹狀結構->ClearRows();
    // Both are cleared together so that indices in rowScripts keep matching the rows.
    rowScripts.clear();
}

QString GlyphWindowFrame::rowScriptFontName(int row) const
{
    // An index outside rowScripts gives an empty string, which also matches rows added with no
    // script.
    return row >= 0 && size_t(row) < rowScripts.size() ? rowScripts[size_t(row)] : QString();
}

const QString &GlyphWindowFrame::fontNameOf(int fontNumber) const
{
    // An out-of-range number, such as -1, falls back to entry 0.
    return fontNames[fontNumber >= 0 && size_t(fontNumber) < fontNames.size() ? size_t(fontNumber) : 0];
}

void GlyphWindowFrame::startVariantLoad()
{
    // Cleared at the start so an Esc from an earlier load does not stop this one.
    cancelRequested = false;
    main.showStatus(u"字形載入中  ......       "_s + u" , 欲中斷請按 Esc 鍵"_s);
}

// loadedGlyphCount is 16-bit: a larger count is kept there as its largest
// value, while the status line shows it whole.
void GlyphWindowFrame::endVariantLoad(qint32 memberCount)
{
    // Drawing was turned off in loadVariantGroups; it is turned back on here.
    tree字形樹狀結構->setRedraw(true);
    // For example, 40000 members store 32767 here, while the text below shows 40000.
    state.loadedGlyphCount = std::int16_t(std::min<qint32>(memberCount, INT16_MAX));
    state.variantStatusText = u"載入完畢！ 共 "_s + QString::number(memberCount) + u" 個字形"_s;
    main.showStatus(state.variantStatusText);
}
