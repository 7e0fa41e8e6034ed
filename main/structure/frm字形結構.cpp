/*
 * Builds the glyph structure window, a tree whose one top row is a glyph and whose lower levels
 * are its components, filled through the StructureTreeLoader member. Form_Load registers 載入字形 in
 * the main window's loaded-window list so other windows can push a glyph in, then loads the
 * current glyph unless the glyph box shows a composition symbol. 載入字形 picks the script database by
 * font name, seeks the number and adds a plain or an analysed top row; opening a row later loads
 * its next level through the same loader. The lock tag stops 載入字形, and selecting a row passes its
 * glyph on to the main window and the other glyph windows.
 */
#include "frm字形結構.h"

#include "ComposeFormula.h"
#include "FontNameRules.h"
#include "GuardedHandler.h"
#include "MainWindowPort.h"
#include "Recordset.h"
#include "RolePictures.h"
#include "ScriptTables.h"
#include "SeekOnIndex.h"
#include "SettingsTables.h"
#include "SharedState.h"
#include "TList.h"
#include "TreeWindowEvents.h"
#include "WaitCursor.h"
#include "WindowBookkeeping.h"
#include "WindowPlacement.h"
#include "WindowRegistry.h"
#include "WindowVocabulary.h"

#include <QAction>
#include <QIcon>
#include <QLineEdit>
#include <QPixmap>
#include <QToolButton>

#include <array>

using namespace Qt::StringLiterals;

namespace {

// While the main window's glyph box shows a composition symbol, glyphs up to
// this number get only a plain top row.
constexpr qint32 lastPlainNumberUnderSymbol = 19782;

// The glyph windows a selected row is loaded into, in this order.
constexpr std::initializer_list<WindowKind> glyphWindowOrder = {
    windowKind::variantTable, windowKind::evolution, windowKind::index, windowKind::variantComponent};

// Design places, in pixels: the lock button above the tree's left end.
constexpr int margin = 6;
// The button spans y 2 to 23; the tree, moved to y 26 (lockSide + 4), starts just below it.
constexpr int lockSide = 22;
constexpr QSize designSize(320, 420);

// Each call builds a new icon from the picture's image, so imglock_Click can swap the two pins
// freely.
QIcon iconOf(const Picture &picture)
{
    return QIcon(QPixmap::fromImage(picture.image()));
}

} // namespace

frm字形結構::frm字形結構(MainWindowPort &main, QWidget *parent)
    : TreeWindowFrame(main, designSize, windowKind::structure, parent)
    , imglock(new QToolButton(this))
    , loader(state, *tree字形樹狀結構, [&main] { return main.isChecked(u"mnu_說文解形順序"_s); })
{
    setObjectName(u"frm字形結構"_s);
    setWindowTitle(u"字形結構"_s);
    imglock->setObjectName(u"imglock"_s);
    imglock->setAutoRaise(true);
    imglock->setIcon(iconOf(rolePictures::pin()));
    imglock->setToolTip(u"鎖定"_s);
    imglock->setGeometry(margin, 2, lockSide, lockSide);
    setTabOrder(imglock, tree字形樹狀結構);
    tree字形樹狀結構->setTreeFontName(regularScriptFontName);
    tree字形樹狀結構->move(margin, lockSide + 4);
    resize(designSize);
    // Lays the tree out for the design size once, before any resize event arrives.
    Form_Resize();

    connect(imglock, &QToolButton::clicked, this, guarded([this] { imglock_Click(); }));
    connect(tree字形樹狀結構, &TList::onTreeItemSelected, this, guarded([this] { onTreeItemSelected(); }));
    connect(tree字形樹狀結構, &TList::onTreeItemExpand, this, guarded([this](int row) { onTreeItemExpand(row); }));
}

frm字形結構::~frm字形結構() = default;

void frm字形結構::Form_Load()
{
    WindowOperations operations;
    // Registering this step lets other windows push a glyph into this tree through the
    // loaded-window list.
    operations.載入字形 = [this](const QString &fontName, const QString &glyphText, qint32 glyphNumber) {
        載入字形(fontName, glyphText, glyphNumber);
    };
    main.loadedWindows().add(this, operations);
    // unloadSteps clears this flag again.
    state.structureWindowOpen = true;
    // The stored placement applies only when the first-run setting is not 1 and startupRestoreDone
    // is still 0.
    if (storedNumber(state.settings.firstRunSetting) != 1 && state.startupRestoreDone == 0)
        windowPlacement::apply(this, state.settings.windowSettingRecords[size_t(windowSectionOf(windowKind::structure))]);
    TList &tree = *tree字形樹狀結構;
    tree.setTreeFontSize(state.fontSize);
    for (int entry = 0; entry < rolePictures::listSize; ++entry)
        tree.setListPicture(entry, rolePictures::listPicture(entry));
    WindowRegistry::setTag(this, QString::number(windowKind::structure));
    // An empty leaf row (picture 66) fills the tree before anything loads, and stays when a
    // composition symbol makes Form_Load return early.
    tree.AddRow(QString());
    tree.setRowPicture(0, tree.TreePicture66());
    loader.copyFontNames();
    if (showsCompositionSymbol())
        return;
    dao::Recordset &glyphs = *state.mainGlyphRecordset;
    // A failed seek gives 0, which 載入字形 rejects, so the empty row then remains.
    const qint32 number = seekOnIndex(glyphs, u"編號"_s, state.currentGlyphNumber) ? glyphs.Fields(u"編號"_s).toInt() : 0;
    載入字形(regularScriptFontName, main.glyphText(), number);
}

void frm字形結構::Form_Activate()
{
    state.activeWindowKind = windowKind::structure;
    main.bookkeeping().OnChildActivate(windowKind::structure, WindowBookkeeping::keepSelection, 0);
    // Re-running the selection step announces the selected row's glyph again whenever the window
    // is activated, subject to selectionActs.
    onTreeItemSelected();
    // Shows the status text that 載入字形 clears, so the window's status line is blank after a reload.
    main.showStatus(state.glyphWindowStatusText);
}

bool frm字形結構::showsCompositionSymbol() const
{
    // Any nonzero result from the symbol search counts as the glyph box showing a composition
    // symbol.
    return FindConnectionSymbol(state, main.glyphText(), symbolRow::firstJoin, symbolRow::last) != 0;
}

bool frm字形結構::locked() const
{
    return storedNumber(lockTag) == 1;
}

void frm字形結構::imglock_Click()
{
    // The tag, icon, tooltip and title change together; locked() reads only the tag.
    const bool locking = !locked();
    lockTag = locking ? u"1"_s : u"0"_s;
    imglock->setIcon(iconOf(locking ? rolePictures::pinPush() : rolePictures::pin()));
    imglock->setToolTip(locking ? u"解除鎖定"_s : u"鎖定"_s);
    setWindowTitle(locking ? u"字形結構(鎖定)"_s : u"字形結構"_s);
}

void frm字形結構::載入字形(const QString &fontName, const QString &glyphText, qint32 glyphNumber)
{
    // The lock is checked first, so a locked window keeps its current tree and status untouched.
    if (locked() || glyphNumber <= 0)
        return;
    const WaitCursor busy;
    dao::Recordset &glyphs = loader.selectScript(fontName);
    // Resetting the count here means the display style at the end reflects only the role pictures
    // of this rebuild.
    loader.resetRolePictureCount();
    const bool found = seekOnIndex(glyphs, u"編號"_s, glyphNumber);
    // With a composition symbol showing, number 19782 gets a plain row while 19783 is still
    // analysed; without a symbol, every number is analysed.
    const bool analysed = glyphNumber > lastPlainNumberUnderSymbol || !showsCompositionSymbol();
    TList &tree = *tree字形樹狀結構;
    tree.ClearRows();
    // Redraw stays off while rows are added and returns once the display style is set.
    tree.setRedraw(false);
    if (analysed && found)
        addGlyphTopRow(fontName, glyphs);
    else
        addPlainTopRow(glyphText);
    // Style 2 when any role picture was added in this rebuild, otherwise 1.
    tree.setDisplayStyle(loader.rolePictureCount() > 0 ? 2 : 1);
    tree.setRedraw(true);
    state.glyphWindowStatusText.clear();
    main.showStatus(state.glyphWindowStatusText);
}

void frm字形結構::addPlainTopRow(const QString &glyphText)
{
    TList &tree = *tree字形樹狀結構;
    // The plain row shows the text as given, as a leaf with no glyph number, and copies its own
    // text.
    tree.AddRow(glyphText);
    tree.setRowPicture(0, tree.TreePicture66());
    tree.setRowFontName(0, KaiToMingFontName(state, state.defaultFontName));
    tree.setRowData(0, SharedState::noGlyphNumber);
    tree.setRowTag(0, rowCopyTag(RowCopy::rowText));
}

// The top row is composed (and opened onto its components) unless its formula
// kind is 0; a seal glyph explained by a marker alone is composed, and a
// bronze, oracle-bone or Chu glyph explained by "□" is a leaf.
void frm字形結構::addGlyphTopRow(const QString &fontName, const dao::Recordset &glyphs)
{
    const ScriptTables &script = scriptOfFontName(fontName);
    const bool seal = isSealScript(script);
    const QString explanation = glyphs.Fields(u"解形"_s).toString();
    // Boxed applies only outside both the seal and the regular script, and only when 解形 is exactly
    // "□".
    const bool boxed = !seal && &script != &regularScript() && explanation == u"□"_s;
    bool composed = glyphs.Fields(u"連接符號"_s).toInt() != 0;
    if (seal && StructureTreeLoader::isMarker(explanation))
        composed = true;
    else if (boxed)
        composed = false;

    const QVariant glyph = glyphs.Fields(u"字形"_s);
    const QVariant code = glyphs.Fields(u"字碼"_s);
    // Only Null falls through here: an empty 字形 gives an empty row text, unlike
    // GlyphRecord::glyphText, which also skips empty fields.
    const QString text = !glyph.isNull() ? glyph.toString() : !code.isNull() ? code.toString() : u"●"_s;
    const QString font = topRowFont(fontName, glyphs.Fields(u"字體"_s));
    const QVariant number = glyphs.Fields(u"編號"_s);
    TList &tree = *tree字形樹狀結構;
    tree.AddRow(text);
    tree.setRowFontName(0, font);
    // A Null 編號 stores 0 as the row's glyph number.
    tree.setRowData(0, number.isNull() ? 0 : number.toInt());
    // A boxed glyph or a Null 字形 copies as the formula; otherwise the row copies the glyph.
    const bool coded = boxed || glyph.isNull();
    tree.setRowTag(0, rowCopyTag(coded ? RowCopy::formula : RowCopy::glyph));
    if (!composed) {
        tree.setRowPicture(0, tree.TreePicture66());
        return;
    }
    tree.setRowPicture(0, tree.TreePicture64());
    // Children load in the top row's font mapped to the current style, then the row is opened to
    // show them.
    載入使用字形(0, MapStyleFontName(state, font));
    tree.setRowExpanded(0, true);
}

// 字體 0 is the default font and 13 to 17 the fonts of the ancient scripts;
// the others come from the window's font table, in the current style. A
// number the table cannot name keeps the glyph in the script it was given.
QString frm字形結構::topRowFont(const QString &fontName, const QVariant &fontNumber) const
{
    const int number = fontNumber.toInt();
    // A Null 字體 also reads as 0 but skips this branch, falling through to the table and script
    // checks.
    if (!fontNumber.isNull() && number == 0)
        return KaiToMingFontName(state, state.defaultFontName);
    if (const std::optional<QString> fixed = fixedFontName(number))
        return *fixed;
    const QString named = loader.windowFontName(fontNumber);
    if (!named.isEmpty())
        return KaiToMingFontName(state, named);
    // An ancient-script font the table cannot name keeps the glyph in the script it arrived in;
    // otherwise the default font is used.
    if (isAncientScriptFont(fontName))
        return fontName;
    return KaiToMingFontName(state, state.defaultFontName);
}

void frm字形結構::載入使用字形(int row, const QString &fontName)
{
    loader.載入使用字形(row, fontName);
}

void frm字形結構::onTreeItemSelected()
{
    const TList &tree = *tree字形樹狀結構;
    if (!TreeWindowEvents::selectionActs(tree))
        return;
    const int row = tree.CurrentRow();
    const QString fontName = tree.RowFontName(row);
    const QString glyphText = tree.RowText(row);
    const qint32 number = tree.RowData(row);
    TreeWindowEvents::ShowSelectedGlyph(main, fontName, glyphText, number);
    // The glyph goes first to the main window, then to the other glyph windows in
    // glyphWindowOrder.
    TreeWindowEvents::LoadGlyphWindows(main, fontName, glyphText, number, glyphWindowOrder);
}

// The row opens as the tree control opens it; a row whose only child is a
// fixed U+F6B0 row loads nothing.
void frm字形結構::onTreeItemExpand(int row)
{
    TreeWindowEvents::OpenPlaceholder(*tree字形樹狀結構, row, [this](int opened) {
        載入使用字形(opened, tree字形樹狀結構->RowFontName(opened));
        // This step only raises the style to 2; only 載入字形 sets it back to 1.
        if (loader.rolePictureCount() > 0)
            tree字形樹狀結構->setDisplayStyle(2);
    });
}

void frm字形結構::unloadSteps()
{
    // Makes the menu item that opens this window usable again and clears the open flag set in
    // Form_Load.
    main.enableMenuItem(u"mnu_字形結構"_s);
    state.structureWindowOpen = false;
}
