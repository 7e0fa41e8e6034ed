#include "frm異體字根.h"

#include "Database.h"
#include "FontNameRules.h"
#include "GlyphRecord.h"
#include "MainWindowPort.h"
#include "Recordset.h"
#include "ScriptTables.h"
#include "SeekOnIndex.h"
#include "TList.h"
#include "WaitCursor.h"

using namespace Qt::StringLiterals;

namespace {

constexpr std::initializer_list<WindowKind> loadOrder = {windowKind::structure, windowKind::variantTable,
                                                         windowKind::evolution, windowKind::index};

const QString groupQuery =
    u"SELECT 組號,First(形碼),編號 From 異體字根 GROUP BY 組號,編號 HAVING 編號= ? order by 組號"_s;
const QString memberQuery = u"SELECT * From 異體字根 Where 組號= ? ORDER BY 形碼,編號"_s;

constexpr int headPlace = 1;          // 形碼 of a group's head
constexpr int plainVariantPlace = 2;  // 形碼 shown with picture 33

} // namespace

frm異體字根::frm異體字根(MainWindowPort &main, QWidget *parent)
    : GlyphWindowFrame(main,
                       {
                           .kind = windowKind::variantComponent,
                           .name = u"frm異體字根",
                           .caption = u"異體字根",
                           .openFlag = &SharedState::variantComponentWindowOpen,
                           .statusText = &SharedState::variantStatusText,
                           .menuItem = u"mnu_異體字根",
                           .designSize = QSize(5100, 3816),
                           .variantWindow = true,
                           .placeholderRow = false,
                           .focusSetsActiveKind = true,
                           .loadOrder = loadOrder,
                       },
                       parent)
{
}

void frm異體字根::載入字形(const QString &fontName, const QString &glyphText, qint32 number)
{
    if (locked() || number <= 0)
        return;
    PumpingLoad run(loadRuns);
    startVariantLoad();
    WaitCursor busy;
    TList &tree = *tree字形樹狀結構;
    clearRows();

    const std::optional<qint32> mainNumber = regularScriptNumber(state, fontName, number);
    state.currentGlyphRecordset = state.mainGlyphRecordset;
    GlyphRecord own;
    if (mainNumber)
        own = readGlyphRecord(*state.mainGlyphRecordset, *mainNumber);
    // A glyph without a main row stands alone, as given.
    const QString rootText = own.found ? own.codeText() : glyphText.isEmpty() ? u"●"_s : glyphText;
    const QString rootFont = KaiToMingFontName(state, state.fontNameTable[size_t(own.fontNumber)]);
    const QString rootScript = own.found ? regularScriptFontName : fontName;
    const qint32 rootNumber = own.found ? *mainNumber : number;

    if (!run.letEventsRun())
        return;
    qint32 memberCount = 0;
    tree.setRedraw(false);
    const auto groups = state.mainDatabase->OpenRecordset(groupQuery, {own.found ? *mainNumber : 0});
    if (groups->Eof()) {
        addRow(rootText, -1, rootScript);
        setRow(0, rootFont, rootNumber, own.copyCode(),
               own.isPlainComponent() ? tree.TreePicture33() : tree.TreePicture66());
    } else {
        groups->MoveLast();
        const bool withRoot = groups->RecordCount() > 1 || groups->Fields(1).toInt() != headPlace;
        if (withRoot) {
            addRow(rootText, -1, rootScript);
            setRow(0, rootFont, rootNumber, own.copyCode(), tree.TreePicture17());
            tree.setRowExpanded(0, true);
        }
        int headRow = 0;
        groups->MoveFirst();
        while (!groups->Eof() && !cancelRequested) {
            const auto members = state.mainDatabase->OpenRecordset(memberQuery, {groups->Fields(u"組號"_s)});
            for (; !members->Eof(); members->MoveNext()) {
                ++memberCount;
                const GlyphRecord member = readGlyphRecord(*state.mainGlyphRecordset, members->Fields(u"編號"_s).toInt());
                const QString font = KaiToMingFontName(state, fontNameOf(member.fontNumber));
                const int place = members->Fields(u"形碼"_s).toInt();
                if (place != headPlace) {
                    const int row = addRow(member.glyphText(), headRow, regularScriptFontName);
                    const bool plain = place == plainVariantPlace || member.isPlainComponent();
                    setRow(row, font, member.number, RowCopy::glyph, plain ? tree.TreePicture33() : tree.TreePicture66());
                } else if (withRoot) {
                    headRow = addRow(member.glyphText(), 0, regularScriptFontName);
                    setRow(headRow, font, member.number, RowCopy::glyph, tree.TreePicture64());
                } else {
                    headRow = addRow(member.glyphText(), -1, regularScriptFontName);
                    setRow(headRow, font, member.number, member.copyCode(), tree.TreePicture17());
                }
            }
            tree.setRowExpanded(headRow, true);
            groups->MoveNext();
            if (isRefreshPoint(tree.RowCount()) && !run.pause(tree, busy))
                return;
        }
    }

    endVariantLoad(memberCount);
}

void frm異體字根::setRow(int row, const QString &font, qint32 number, RowCopy copyCode, const Picture &picture)
{
    TList &tree = *tree字形樹狀結構;
    tree.setRowFontName(row, font);
    tree.setRowData(row, number);
    tree.setRowTag(row, rowCopyTag(copyCode));
    tree.setRowPicture(row, picture);
}
