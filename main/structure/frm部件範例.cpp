/*
 * Shows the members of one symbol class as a heading row and one row per member, with an optional
 * notice when the class is empty. Form_Load takes the class from pendingWindowKind, registers 部件查詢
 * so the main window's stroke boxes can list again, reports the activation to the bookkeeping and
 * lists the members. 部件查詢 runs the class query with the stroke filters and seeks each member in
 * the main 檢字表 by 字形 to learn its number. Selecting a member passes it to the main window and the
 * glyph windows, and Form_Resize keeps the tree below the notice when the notice shows.
 */
#include "frm部件範例.h"

#include "Database.h"
#include "GuardedHandler.h"
#include "MainWindowPort.h"
#include "Recordset.h"
#include "SeekOnIndex.h"
#include "SettingsTables.h"
#include "SharedState.h"
#include "StructureTreeLoader.h"
#include "SymbolListSql.h"
#include "TList.h"
#include "TreeWindowEvents.h"
#include "WaitCursor.h"
#include "WindowBookkeeping.h"
#include "WindowPlacement.h"
#include "WindowRegistry.h"
#include "WindowVocabulary.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>

using namespace Qt::StringLiterals;

namespace {

// The glyph windows a picked member is loaded into, in this order.
constexpr std::initializer_list<WindowKind> glyphWindowOrder = {
    windowKind::structure, windowKind::variantTable, windowKind::evolution, windowKind::index,
    windowKind::variantComponent};

// The classes whose heading is their own name: they have no stroke filters.
bool headedByName(const QString &className)
{
    // Only these two class names are headed by name; every other class gets a stroke heading from
    // headingText.
    return className == u"符號"_s || className == u"八卦"_s;
}

constexpr int margin = 6;
constexpr QSize designSize(240, 420);

const QString emptyClassNotice = u"這一類在資料庫中沒有部件。"_s;

} // namespace

// No window kind is given here; the class and its tag come from pendingWindowKind in Form_Load.
frm部件範例::frm部件範例(MainWindowPort &main, QWidget *parent)
    : TreeWindowFrame(main, designSize, std::nullopt, parent)
    , lblEmptyClass(new QLabel(emptyClassNotice, this))
{
    setObjectName(u"frm部件範例"_s);
    lblEmptyClass->setObjectName(u"lblEmptyClass"_s);
    lblEmptyClass->move(margin, margin);
    // The notice stays hidden until noticeEmptyClass finds the class has no members.
    lblEmptyClass->hide();
    tree字形樹狀結構->move(margin, margin);
    resize(designSize);
    Form_Resize();

    connect(tree字形樹狀結構, &TList::onTreeItemSelected, this, guarded([this] { onTreeItemSelected(); }));
}

frm部件範例::~frm部件範例() = default;

void frm部件範例::Form_Load()
{
    const bool restoring = storedNumber(state.settings.firstRunSetting) != 1 && state.startupRestoreDone == 0;
    if (restoring)
        windowPlacement::apply(this, state.settings.windowSettingRecords[size_t(windowSectionOf(windowKind::firstPaletteClass))]);
    tree字形樹狀結構->setTreeFontSize(state.fontSize);
    // A negative choice becomes 0, the "any" filter.
    const int stroke = std::max(main.strokeCountChoice(), 0);
    const int firstStroke = std::max(main.firstStrokeChoice(), 0);
    symbolClass = state.pendingWindowKind;
    // A kind that is not a palette leaves the class name empty, and with it the title.
    className = windowKind::isPalette(symbolClass) ? state.windowNames[size_t(symbolClass)] : QString();
    setWindowTitle(className);
    WindowRegistry::setTag(this, QString::number(symbolClass));
    WindowOperations operations;
    operations.部件查詢 = [this](int strokeCount, int first) { 部件查詢(strokeCount, first); };
    main.loadedWindows().add(this, operations);
    state.activeWindowKind = symbolClass;
    main.bookkeeping().OnChildActivate(symbolClass, stroke, firstStroke);
    noticeEmptyClass();
    部件查詢(stroke, firstStroke);
    // Only the first load, and only without a stored placement, grows the window; later class
    // switches keep its size.
    if (!loadedBefore && !restoring)
        openTallEnoughForRows();
    loadedBefore = true;
}

void frm部件範例::noticeEmptyClass()
{
    // Filters 0 and 0 list the whole class, so the notice depends on the class alone; a recordset
    // at Eof on opening means no member.
    const auto allMembers = state.mainDatabase->OpenRecordset(BuildSymbolListSql(className, 0, 0));
    const bool empty = allMembers->Eof();
    allMembers->Close();
    lblEmptyClass->setVisible(empty);
    lblEmptyClass->adjustSize();
    // After the label's size changes, the resize step moves the tree below it or back to the top.
    Form_Resize();
}

// Below the notice, when it shows, the tree keeps the margin at the bottom
// and right; otherwise the frame's rule: equal margins all round.
void frm部件範例::Form_Resize()
{
    TList &tree = *tree字形樹狀結構;
    if (!lblEmptyClass->isVisibleTo(this)) {
        tree.move(margin, margin);
        TreeWindowFrame::Form_Resize();
        return;
    }
    // For a label at y 6 that is 16 pixels high, bottom() is 21, so the tree starts at 21 + 1 + 6
    // = 28.
    tree.move(margin, lblEmptyClass->geometry().bottom() + 1 + margin);
    const int height = this->height() - tree.y() - margin;
    // A size that comes out zero or negative is skipped, leaving the tree's old size in that
    // direction.
    if (height > 0)
        tree.resize(tree.width(), height);
    const int width = this->width() - 2 * margin;
    if (width > 0)
        tree.resize(width, tree.height());
}

// The height the tree's rows take, from the top of the heading to the bottom
// of the last member.
int frm部件範例::rowsHeight() const
{
    // The height is taken from the TList's item view; with no view or model it is 0.
    const auto *view = tree字形樹狀結構->findChild<QAbstractItemView *>();
    if (!view || !view->model())
        return 0;
    const QAbstractItemModel &rows = *view->model();
    const QModelIndex heading = rows.index(0, 0);
    const int members = rows.rowCount(heading);
    // With no members, the last row is the heading itself, so the height covers only the heading.
    const QModelIndex last = members > 0 ? rows.index(members - 1, 0, heading) : heading;
    // bottom() is inclusive, hence the +1, and the view's frame counts on both sides: a heading
    // top of 0 and a last bottom of 179 with frame width 1 give 182.
    return view->visualRect(last).bottom() - view->visualRect(heading).top() + 1 + 2 * view->frameWidth();
}

void frm部件範例::openTallEnoughForRows()
{
    // Only a window inside an MDI subwindow of an MDI area is resized.
    auto *frame = dynamic_cast<QMdiSubWindow *>(parentWidget());
    if (!frame || !frame->mdiArea())
        return;
    // The difference between the two size hints stands for the subwindow's title bar and borders.
    const int frameExtra = frame->sizeHint().height() - sizeHint().height();
    const int needed = tree字形樹狀結構->y() + rowsHeight() + margin + frameExtra;
    // The window only grows, and only when the result fits the area's viewport: needing 500 pixels
    // with a viewport of 450 leaves it as it is.
    if (needed > frame->height() && needed <= frame->mdiArea()->viewport()->height())
        frame->resize(frame->width(), needed);
}

void frm部件範例::Form_Activate()
{
    state.activeWindowKind = symbolClass;
    // Reports the filters stored by the last listing, not the main window's current choices.
    main.bookkeeping().OnChildActivate(symbolClass, strokeFilter, firstStrokeFilter);
    main.showStatus(state.examplesStatusText);
}

QString frm部件範例::headingText() const
{
    if (headedByName(className))
        return className;
    // Stroke 5 with first stroke 2 gives "5畫(" plus the name of entry 2 plus ")"; stroke 0 gives
    // "1-99畫".
    QString heading = strokeFilter != 0 ? QString::number(strokeFilter) + u"畫"_s : u"1-99畫"_s;
    if (firstStrokeFilter > 0)
        heading += u"("_s + main.firstStrokeName(firstStrokeFilter) + u")"_s;
    return heading;
}

// A member that the main 檢字表 lacks stands for no glyph: picking it changes
// nothing.
void frm部件範例::部件查詢(int stroke, int firstStroke)
{
    const WaitCursor busy;
    // The filters are stored before the heading is built, because headingText reads them.
    strokeFilter = stroke;
    firstStrokeFilter = firstStroke;
    TList &tree = *tree字形樹狀結構;
    tree.ClearRows();
    tree.setRedraw(false);
    tree.AddRow(headingText());
    tree.setRowTag(0, rowCopyTag(RowCopy::rowText));
    const auto members = state.mainDatabase->OpenRecordset(BuildSymbolListSql(className, stroke, firstStroke));
    tree.setTreeFontName(state.fontName);
    // Points the shared current-glyph recordset at the main 檢字表 and indexes it by 字形 for the seeks
    // below.
    state.currentGlyphRecordset = state.mainGlyphRecordset;
    dao::Recordset &glyphs = *state.currentGlyphRecordset;
    glyphs.setIndex(u"字形"_s);
    for (; !members->Eof(); members->MoveNext()) {
        const QString member = members->Fields(u"字形"_s).toString();
        const bool found = seekOnIndex(glyphs, u"字形"_s, member);
        tree.AddRow(member, 0);
        const int row = tree.LastAddedRow();
        // A member missing from 檢字表 gets no glyph number and copies as its own text.
        tree.setRowData(row, found ? glyphs.Fields(u"編號"_s).toInt() : SharedState::noGlyphNumber);
        tree.setRowTag(row, rowCopyTag(found ? RowCopy::glyph : RowCopy::rowText));
    }
    state.examplesStatusText = QString::number(tree.RowCount()) + u" 個部件"_s;
    main.showStatus(state.examplesStatusText);
    members->Close();
    // The heading is opened only after every member row is added, then drawing resumes.
    tree.setRowExpanded(0, true);
    tree.setRedraw(true);
}

void frm部件範例::onTreeItemSelected()
{
    const TList &tree = *tree字形樹狀結構;
    // Row 0 is the heading and picks nothing, and nothing happens while row 1 has empty text.
    if (tree.CurrentRow() <= 0 || tree.RowText(1).isEmpty())
        return;
    const int row = tree.CurrentRow();
    const QString fontName = tree.RowFontName(row);
    const QString glyphText = tree.RowText(row);
    const qint32 number = tree.RowData(row);
    TreeWindowEvents::ShowSelectedGlyph(main, fontName, glyphText, number);
    TreeWindowEvents::LoadGlyphWindows(main, fontName, glyphText, number, glyphWindowOrder);
    // The palette's member count is shown again after the glyph is passed on.
    main.showStatus(state.examplesStatusText);
}

// The filters stop driving the palette before the bookkeeping resets them:
// the reset's click steps would otherwise list the closing palette again and
// leave its count in the status box.
void frm部件範例::unloadSteps()
{
    main.showStatus({});
    state.strokeFiltersArmed = false;
}
