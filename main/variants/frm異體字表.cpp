/*
 * Builds the variant-table tree from the 異體字表 of the database that belongs to the glyph's script.
 * 載入字形 fills a Load with that script's tables and glyph recordset, reads the glyph's own record,
 * and hands callbacks to loadVariantGroups. addRoot stores the group count, which later decides
 * where heads go. Each member then goes through addMember, which picks its parent, font and
 * picture from its 形碼 place and uses addSealHead for place 0. categoryRows is counted during the
 * load and sets the display style at the end.
 */
#include "frm異體字表.h"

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

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

constexpr std::initializer_list<WindowKind> loadOrder = {windowKind::structure, windowKind::evolution,
                                                         windowKind::index, windowKind::variantComponent};

const QString groupTable = u"異體字表"_s;

// Font name given to bronze-script member rows when the load was not itself for the bronze font;
// see rowFont.
const QString bronzeStandIn = u"hzkf"_s;

// Dereferences findScript's result, so the script tables must hold an entry for 金文.
const QString &bronzeFont()
{
    return findScript(u"金文"_s)->fontName;
}

// Display styles of the tree: row pictures alone, or with list pictures.
constexpr int rowPicturesOnly = 1;
// Chosen at the end of a load when at least one regular-script member row carried a 類別.
constexpr int withListPictures = 2;

// Places in a group (形碼).
constexpr int sealHeadPlace = 0;
// Places above headPlace are variants listed under the current head.
constexpr int headPlace = 1;

} // namespace

// What one load keeps while it builds the tree.
struct frm異體字表::Load {
    const ScriptTables &script;
    QString fontName;        // as passed to the load
    QString scriptFontName;  // the database of the members' numbers
    dao::Recordset &glyphs;  // the script's 檢字表
    // Set by addRoot. With 1 the head is the top row; with more, heads go under the root row 0.
    int groupCount = 0;      // G
    // Counts member rows whose 類別 is not Null; any count above zero switches the tree to list
    // pictures.
    qint32 categoryRows = 0;
};

frm異體字表::frm異體字表(MainWindowPort &main, QWidget *parent)
    : GlyphWindowFrame(main,
                       {
                           .kind = windowKind::variantTable,
                           .name = u"frm異體字表",
                           .caption = u"異體字表",
                           .openFlag = &SharedState::variantTableWindowOpen,
                           .statusText = &SharedState::variantStatusText,
                           .menuItem = u"mnu_異體字表",
                           .designSize = QSize(6804, 4956),
                           .variantWindow = true,
                           .placeholderRow = true,
                           .focusSetsActiveKind = true,
                           .loadOrder = loadOrder,
                       },
                       parent)
{
}

void frm異體字表::prepareTree()
{
    // Each category picture is registered as the tree's list picture for its category number, so
    // setRowPictureIndex can later refer to it by that number.
    for (const auto &entry : glyphWindowArtwork::categoryPictures())
        tree字形樹狀結構->setListPicture(entry.category, entry.picture);
}

void frm異體字表::載入字形(const QString &fontName, const QString &glyphText, qint32 number)
{
    // A locked window or a non-positive number loads nothing, and the tree keeps its rows.
    if (locked() || number <= 0)
        return;
    PumpingLoad run(loadRuns);
    startVariantLoad();
    WaitCursor busy;
    TList &tree = *tree字形樹狀結構;
    clearRows();

    const ScriptTables &script = scriptOfFontName(fontName);
    const bool regular = isRegularScript(script.scriptName);
    // Regular-script loads label rows with the regular-script font name; other scripts use the
    // font passed in. The glyph recordset is reached through the script's member pointer.
    Load load{script, fontName, regular ? regularScriptFontName : fontName, *(state.*script.glyphs)};
    const GlyphRecord own = readGlyphRecord(load.glyphs, number);
    // The given glyphText is used only in regular script and only when it is non-empty; otherwise
    // the record's code text is shown.
    const QString rootText = regular && !glyphText.isEmpty() ? glyphText : own.codeText();
    const QString rootFontName = KaiToMingFontName(state, rootFont(own.fontNumber));

    const auto addRoot = [&](const Picture &picture) {
        addRow(rootText, -1, load.scriptFontName);
        setRow(0, rootFontName, number, own.copyCode());
        tree.setRowPicture(0, picture);
    };
    const std::optional<qint32> memberCount = loadVariantGroups(
        run, busy, *(state.*script.database), groupTable, number,
        {
            .addLoneGlyph = [&] { addRoot(tree.TreePicture66()); },
            .addRoot =
                [&](const dao::Recordset &groups) {
                    // One group adds no root, and addMember makes that group's head the top row.
                    // Two or more groups add a root with picture 17, expanded, and the heads go
                    // under it.
                    load.groupCount = int(groups.RecordCount());
                    if (load.groupCount > 1) {
                        addRoot(tree.TreePicture17());
                        tree.setRowExpanded(0, true);
                    }
                },
            .addMember =
                [&](const dao::Recordset &members, int &headRow) {
                    const GlyphRecord member = readGlyphRecord(load.glyphs, members.Fields(u"編號"_s).toInt());
                    // Only regular-script loads read 類別. Elsewhere the category stays a null
                    // QVariant, so no category rows are counted.
                    const QVariant category = regular ? members.Fields(u"類別"_s) : QVariant();
                    addMember(load, member, members.Fields(u"形碼"_s).toInt(), category, headRow);
                },
        });
    // Without a member count, both the display style and endVariantLoad are skipped.
    if (!memberCount)
        return;
    // For example, three variants with a 類別 give categoryRows 3 and style 2; with none the style
    // is 1.
    tree.setDisplayStyle(load.categoryRows > 0 ? withListPictures : rowPicturesOnly);
    endVariantLoad(*memberCount);
}

// One member row, by its place in the group. The glyph table stands on the
// member's row (when found) for the field reads of a seal head.
void frm異體字表::addMember(Load &load, const GlyphRecord &member, int place, const QVariant &category, int &headRow)
{
    TList &tree = *tree字形樹狀結構;
    const bool regular = isRegularScript(load.script.scriptName);
    const qint32 number = member.number;
    // Variants go under headRow. Outside regular script they get picture 66. In regular script
    // with a 類別 they point to the category's list picture. With a Null 類別 they get no picture at
    // all.
    if (place > headPlace) {
        const int row = addRow(member.glyphText(), headRow, load.scriptFontName);
        setRow(row, KaiToMingFontName(state, rowFont(load, member.fontNumber, true)), number, member.copyCode());
        if (!regular) {
            tree.setRowPicture(row, tree.TreePicture66());
        } else if (!category.isNull()) {
            if (glyphWindowArtwork::hasCategoryPicture(category.toInt()))
                tree.setRowPictureIndex(row, category.toInt());
            // Counted even when the category has no picture, so the style still switches to list
            // pictures.
            ++load.categoryRows;
        }
    } else if (place == sealHeadPlace) {
        headRow = addSealHead(load, member);
    } else if (!regular && !isSealScript(load.script)) {
        const int row = addRow(member.glyphText(), headRow, load.scriptFontName);
        setRow(row, load.fontName, number, member.copyCode());
        tree.setRowPicture(row, tree.TreePicture66());
    } else if (load.groupCount == 1) {
        const int row = addRow(member.glyphText(), -1, load.scriptFontName);
        setRow(row, KaiToMingFontName(state, rowFont(load, member.fontNumber, false)), number, member.copyCode());
        tree.setRowPicture(row, tree.TreePicture17());
        headRow = row;
    } else {
        const int row = addRow(member.glyphText(), 0, load.scriptFontName);
        setRow(row, KaiToMingFontName(state, rowFont(load, member.fontNumber, true)), number, member.copyCode());
        tree.setRowPicture(row, tree.TreePicture64());
        headRow = row;
    }
}

// A seal head shows the group's glyph in seal script when its regular-script
// row has a seal number, else the regular-script glyph. A member without a
// regular-script row (always so in regular script, whose table has no
// 楷書編號) shows itself. Returns the head's row.
int frm異體字表::addSealHead(const Load &load, const GlyphRecord &member)
{
    TList &tree = *tree字形樹狀結構;
    // The same parent rule as a place-1 head: top level for one group, under row 0 otherwise.
    const int parent = load.groupCount == 1 ? -1 : 0;
    QString text = member.glyphText();
    QString font = KaiToMingFontName(state, rowFont(load, member.fontNumber, true));
    qint32 number = member.number;
    RowCopy copyCode = member.copyCode();
    QString scriptFontName = load.scriptFontName;
    // Reads 楷書編號 from load.glyphs, which needs the recordset still on the member's row as
    // readGlyphRecord left it.
    const QVariant mainNumber = member.found && !isRegularScript(load.script.scriptName)
        ? load.glyphs.Fields(u"楷書編號"_s)
        : QVariant();
    dao::Recordset &mainGlyphs = *state.mainGlyphRecordset;
    // If there is no number or the seek fails, the row shows the member's own text, font, number
    // and copy code.
    if (!mainNumber.isNull() && seekOnIndex(mainGlyphs, u"編號"_s, mainNumber)) {
        const QVariant sealNumber = mainGlyphs.Fields(u"小篆編號"_s);
        GlyphRecord mainRow;
        mainRow.glyph = mainGlyphs.Fields(u"字形"_s);
        // In both branches the copy code comes from the main row's 字形.
        copyCode = mainRow.copyCode();
        if (!sealNumber.isNull()) {
            mainRow.code = mainGlyphs.Fields(u"小篆"_s);
            text = mainRow.codeText();
            font = findScript(u"小篆"_s)->fontName;
            number = sealNumber.toInt();
            scriptFontName = font;
        } else {
            // Without a seal number, the whole main record is read again. The row then shows its
            // regular-script code under the regular-script font name.
            mainRow = readGlyphRecord(mainGlyphs, mainNumber.toInt());
            text = mainRow.codeText();
            font = KaiToMingFontName(state, fontNameOf(mainRow.fontNumber));
            number = mainNumber.toInt();
            scriptFontName = regularScriptFontName;
        }
    }
    const int row = addRow(text, parent, scriptFontName);
    setRow(row, font, number, copyCode);
    tree.setRowPicture(row, tree.TreePicture64());
    return row;
}

QString frm異體字表::rootFont(int fontNumber) const
{
    // Root fonts fixed in code, whatever the font-name table says.
    if (fontNumber == 0)
        return regularScriptFontName;
    if (const std::optional<QString> fixed = fixedFontName(fontNumber))
        return *fixed;
    return fontNameOf(fontNumber);
}

QString frm異體字表::rowFont(const Load &load, int fontNumber, bool bronzeRule) const
{
    const QString &font = fontNameOf(fontNumber);
    // Only the bronze font is swapped. A bronze member in a load for another font gets "hzkf"; in
    // a bronze load it keeps the bronze font; with bronzeRule false it always keeps the table's
    // font.
    return bronzeRule && font == bronzeFont() && load.fontName != bronzeFont() ? bronzeStandIn : font;
}

// Sets no picture, so each caller sets the row's picture after this call.
void frm異體字表::setRow(int row, const QString &font, qint32 number, RowCopy copyCode)
{
    TList &tree = *tree字形樹狀結構;
    tree.setRowFontName(row, font);
    tree.setRowData(row, number);
    tree.setRowTag(row, rowCopyTag(copyCode));
}
