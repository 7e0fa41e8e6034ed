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

#include <QComboBox>
#include <QLineEdit>

using namespace Qt::StringLiterals;

namespace {

// The glyph windows a picked member is loaded into, in this order.
constexpr std::initializer_list<WindowKind> glyphWindowOrder = {
    windowKind::structure, windowKind::variantTable, windowKind::evolution, windowKind::index,
    windowKind::variantComponent};

// The classes whose heading is their own name: they have no stroke filters.
bool headedByName(const QString &className)
{
    return className == u"符號"_s || className == u"八卦"_s;
}

constexpr int margin = 6;
constexpr QSize designSize(240, 420);

} // namespace

frm部件範例::frm部件範例(MainWindowPort &main, QWidget *parent)
    : TreeWindowFrame(main, designSize, std::nullopt, parent)
{
    setObjectName(u"frm部件範例"_s);
    tree字形樹狀結構->move(margin, margin);
    resize(designSize);
    Form_Resize();

    connect(tree字形樹狀結構, &TList::onTreeItemSelected, this, guarded([this] { onTreeItemSelected(); }));
}

frm部件範例::~frm部件範例() = default;

void frm部件範例::Form_Load()
{
    if (storedNumber(state.settings.firstRunSetting) != 1 && state.startupRestoreDone == 0)
        windowPlacement::apply(this, state.settings.windowSettingRecords[size_t(windowSectionOf(windowKind::firstPaletteClass))]);
    tree字形樹狀結構->setTreeFontSize(state.fontSize);
    const int stroke = std::max(main.strokeCountChoice(), 0);
    const int firstStroke = std::max(main.firstStrokeChoice(), 0);
    symbolClass = state.pendingWindowKind;
    className = windowKind::isPalette(symbolClass) ? state.windowNames[size_t(symbolClass)] : QString();
    setWindowTitle(className);
    WindowRegistry::setTag(this, QString::number(symbolClass));
    WindowOperations operations;
    operations.部件查詢 = [this](int strokeCount, int first) { 部件查詢(strokeCount, first); };
    main.loadedWindows().add(this, operations);
    state.activeWindowKind = symbolClass;
    main.bookkeeping().OnChildActivate(symbolClass, stroke, firstStroke);
    部件查詢(stroke, firstStroke);
}

void frm部件範例::Form_Activate()
{
    state.activeWindowKind = symbolClass;
    main.bookkeeping().OnChildActivate(symbolClass, strokeFilter, firstStrokeFilter);
    main.showStatus(state.examplesStatusText);
}

QString frm部件範例::headingText() const
{
    if (headedByName(className))
        return className;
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
    strokeFilter = stroke;
    firstStrokeFilter = firstStroke;
    TList &tree = *tree字形樹狀結構;
    tree.ClearRows();
    tree.setRedraw(false);
    tree.AddRow(headingText());
    tree.setRowTag(0, rowCopyTag(RowCopy::rowText));
    const auto members = state.mainDatabase->OpenRecordset(BuildSymbolListSql(className, stroke, firstStroke));
    tree.setTreeFontName(state.fontName);
    state.currentGlyphRecordset = state.mainGlyphRecordset;
    dao::Recordset &glyphs = *state.currentGlyphRecordset;
    glyphs.setIndex(u"字形"_s);
    for (; !members->Eof(); members->MoveNext()) {
        const QString member = members->Fields(u"字形"_s).toString();
        const bool found = seekOnIndex(glyphs, u"字形"_s, member);
        tree.AddRow(member, 0);
        const int row = tree.LastAddedRow();
        tree.setRowData(row, found ? glyphs.Fields(u"編號"_s).toInt() : SharedState::noGlyphNumber);
        tree.setRowTag(row, rowCopyTag(found ? RowCopy::glyph : RowCopy::rowText));
    }
    state.examplesStatusText = QString::number(tree.RowCount()) + u" 個部件"_s;
    main.showStatus(state.examplesStatusText);
    members->Close();
    tree.setRowExpanded(0, true);
    tree.setRedraw(true);
}

void frm部件範例::onTreeItemSelected()
{
    const TList &tree = *tree字形樹狀結構;
    if (tree.CurrentRow() <= 0 || tree.RowText(1).isEmpty())
        return;
    const int row = tree.CurrentRow();
    const QString fontName = tree.RowFontName(row);
    const QString glyphText = tree.RowText(row);
    const qint32 number = tree.RowData(row);
    TreeWindowEvents::ShowSelectedGlyph(main, fontName, glyphText, number);
    TreeWindowEvents::LoadGlyphWindows(main, fontName, glyphText, number, glyphWindowOrder);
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
