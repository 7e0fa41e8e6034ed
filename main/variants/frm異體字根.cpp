/*
 * Builds the variant-component tree for one glyph from the 異體字根 groups of the main database. The
 * glyph is first mapped to its regular-script number and its main row is read. loadVariantGroups
 * is then given three callbacks that add rows as the groups come in: addRoot decides from the
 * group recordset whether the glyph becomes row 0, and addMember places each member under its head
 * or at the top. setRow writes font, number, copy tag and picture onto a row. withRoot is set by
 * addRoot and must be known before the first member arrives.
 */
#include "frm異體字根.h"

#include "Database.h"
#include "FontNameRules.h"
#include "GlyphRecord.h"
#include "GlyphWindowArtwork.h"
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

const QString groupTable = u"異體字根"_s;

constexpr int headPlace = 1;          // 形碼 of a group's head
constexpr int plainVariantPlace = 2;  // 形碼 shown as a plain component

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
    // A locked window or a non-positive number loads nothing, and the rows already in the tree
    // stay.
    if (locked() || number <= 0)
        return;
    PumpingLoad run(loadRuns);
    startVariantLoad();
    WaitCursor busy;
    TList &tree = *tree字形樹狀結構;
    clearRows();

    // With no regular-script number, own stays a default record whose found is false, and the
    // glyph is shown as it was given.
    const std::optional<qint32> mainNumber = regularScriptNumber(state, fontName, number);
    state.currentGlyphRecordset = state.mainGlyphRecordset;
    GlyphRecord own;
    if (mainNumber)
        own = readGlyphRecord(*state.mainGlyphRecordset, *mainNumber);
    // A glyph without a main row stands alone, as given.
    const QString rootText = own.found ? own.codeText() : glyphText.isEmpty() ? u"●"_s : glyphText;
    const QString rootFont = KaiToMingFontName(state, state.fontNameTable[size_t(own.fontNumber)]);
    const QString rootScript = own.found ? regularScriptFontName : fontName;
    // The root row keeps the main-database number when one was found, else the number passed in.
    const qint32 rootNumber = own.found ? *mainNumber : number;

    // A component as it stands (形碼 2, or no formula) is a normal result:
    // it gets a picture of its own, not the tree's picture of a component
    // the database lacks.
    static const Picture plainComponent = glyphWindowArtwork::variantComponent();
    bool withRoot = false;
    // Always writes row 0, so it must run before any other row is added.
    const auto addRoot = [&](const Picture &picture) {
        addRow(rootText, -1, rootScript);
        setRow(0, rootFont, rootNumber, own.copyCode(), picture);
    };
    // loadVariantGroups keeps headRow for the whole group. A head (形碼 1) sets it, and every other
    // member is added under it.
    const auto addMember = [&](const dao::Recordset &members, int &headRow) {
        const GlyphRecord member = readGlyphRecord(*state.mainGlyphRecordset, members.Fields(u"編號"_s).toInt());
        const QString font = KaiToMingFontName(state, fontNameOf(member.fontNumber));
        const int place = members.Fields(u"形碼"_s).toInt();
        if (place != headPlace) {
            const int row = addRow(member.glyphText(), headRow, regularScriptFontName);
            // A member at place 2, or one whose record is a plain component, gets the
            // plain-component picture; every other non-head member gets picture 66.
            const bool plain = place == plainVariantPlace || member.isPlainComponent();
            setRow(row, font, member.number, RowCopy::glyph, plain ? plainComponent : tree.TreePicture66());
        } else if (withRoot) {
            headRow = addRow(member.glyphText(), 0, regularScriptFontName);
            setRow(headRow, font, member.number, RowCopy::glyph, tree.TreePicture64());
        } else {
            headRow = addRow(member.glyphText(), -1, regularScriptFontName);
            setRow(headRow, font, member.number, member.copyCode(), tree.TreePicture17());
        }
    };
    // The number passed is 0 when the glyph has no main row. When no count comes back,
    // endVariantLoad is skipped.
    const std::optional<qint32> memberCount = loadVariantGroups(
        run, busy, *state.mainDatabase, groupTable, own.found ? *mainNumber : 0,
        {
            .addLoneGlyph = [&] { addRoot(own.isPlainComponent() ? plainComponent : tree.TreePicture66()); },
            .addRoot =
                [&](const dao::Recordset &groups) {
                    // Field 1 of the group row is tested against headPlace. Three groups give a
                    // root. One group with field 1 = 2 also gives a root. One group with field 1 =
                    // 1 gives no root, and the head becomes the top row.
                    withRoot = groups.RecordCount() > 1 || groups.Fields(1).toInt() != headPlace;
                    if (withRoot) {
                        addRoot(tree.TreePicture17());
                        // The root is expanded so that the heads under it show.
                        tree.setRowExpanded(0, true);
                    }
                },
            .addMember = addMember,
        });
    if (memberCount)
        endVariantLoad(*memberCount);
}

// Sets all four row attributes: the glyph number goes into the row data, and the copy code goes
// into the tag as rowCopyTag encodes it.
void frm異體字根::setRow(int row, const QString &font, qint32 number, RowCopy copyCode, const Picture &picture)
{
    TList &tree = *tree字形樹狀結構;
    tree.setRowFontName(row, font);
    tree.setRowData(row, number);
    tree.setRowTag(row, rowCopyTag(copyCode));
    tree.setRowPicture(row, picture);
}
