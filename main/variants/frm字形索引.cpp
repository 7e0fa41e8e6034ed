/*
 * Builds the index tree: the glyph's main-database record as root, and under it one group per
 * reference whose data the records hold and whose menu options are checked. Each group has its
 * fixed lines, then an edition row and its location line for each checked edition with a non-Null
 * field. The edition tables pair a menu option, a field name, the row text and the location
 * prefix. anyChecked decides whether a group appears at all, and addGroup filters the editions
 * again one by one. Every row below the root comes from addTextRow.
 */
#include "frm字形索引.h"

#include "FontNameRules.h"
#include "GlyphAttributes.h"
#include "GlyphRecord.h"
#include "MainWindowPort.h"
#include "Recordset.h"
#include "ScriptTables.h"
#include "SeekOnIndex.h"
#include "TList.h"
#include "WaitCursor.h"
#include "WindowVocabulary.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// Windows loaded after a selection here; neither this window nor the evolution window is listed.
constexpr std::initializer_list<WindowKind> loadOrder = {windowKind::structure, windowKind::variantTable,
                                                         windowKind::variantComponent};

constexpr float lineRowPoints = 12;
constexpr qint32 notGlyph = -9999;
// The Big5 group is offered only for regular numbers 1 to this value.
constexpr qint32 lastBig5Number = 13060;

using Edition = frm字形索引::Edition;

// Fields in order: menu option, record field, row text, location prefix.
constexpr Edition dictionaryEditions[] = {
    {u"mnu_遠東漢語大字典選項", u"遠東漢語大字典", u"遠東圖書公司", u"冊-頁-字:"},
    {u"mnu_建宏漢語大字典選項", u"建宏漢語大字典", u"建宏出版社", u"頁-字:"},
};
constexpr Edition shuowenEditions[] = {
    {u"mnu_說文解字詁林選項", u"詁林索引", u"說文解字詁林(鼎文書局)", u"冊-頁:"},
    {u"mnu_中華說文解字選項", u"中華索引", u"說文解字(中華書局)", u"頁(上/下):"},
};
constexpr Edition bronzeEditions[] = {
    {u"mnu_金文編選項", u"金文編索引", u"金文編(中華書局)", u"編號-行-字:"},
    {u"mnu_金文詁林選項", u"金文詁林索引", u"金文詁林(香港中文大學)", u"卷-頁:"},
    {u"mnu_殷周金文集成器號選項", u"集成器號", u"殷周金文集成(中國社科院考古所)", u"器號:"},
    {u"mnu_殷周金文集成引得選項", u"集成引得索引", u"殷周金文集成引得(中華書局)", u"編號-頁碼:"},
};
// 補遺 has no vessel number: its group leaves that edition out.
constexpr Edition bronzeSupplementEditions[] = {bronzeEditions[0], bronzeEditions[1], bronzeEditions[3]};
constexpr Edition oracleEditions[] = {
    {u"mnu_甲骨刻辭類纂選項", u"甲骨刻辭類纂", u"殷墟甲骨刻辭類纂(吉林大學)", u"冊-頁:"},
    {u"mnu_甲骨文字詁林選項", u"甲骨文字詁林", u"甲骨文字詁林(吉林大學)", u"冊-頁:"},
    {u"mnu_甲骨文字集釋選項", u"甲骨文字集釋", u"甲骨文字集釋(Qenlium)", u"卷-頁:"},
};
constexpr Edition chuEditions[] = {
    {u"mnu_楚系簡帛文字編選項", u"楚系簡帛文字編", u"楚系簡帛文字編(湖北教育出版社)", u"頁碼-行字:"},
    {u"mnu_楚系文字出處選項", u"出處", u"出處", u"墓號-簡號:"},
};

// A radical number as the radical tables take it; Null gives none.
std::int16_t radicalNumber(const QVariant &field)
{
    // The value is narrowed to 16 bits for the radical lookups.
    return field.isNull() ? std::int16_t(0) : std::int16_t(field.toInt());
}

QString text(const char16_t *literal)
{
    return QString::fromUtf16(literal);
}

} // namespace

// Focus does not set the active kind; a selection in the tree does.
frm字形索引::frm字形索引(MainWindowPort &main, QWidget *parent)
    : GlyphWindowFrame(main,
                       {
                           .kind = windowKind::index,
                           .name = u"frm字形索引",
                           .caption = u"字形索引",
                           .openFlag = &SharedState::indexWindowOpen,
                           .statusText = &SharedState::glyphWindowStatusText,
                           .menuItem = u"mnu_字形索引",
                           .designSize = QSize(9060, 6228),
                           .variantWindow = false,
                           .placeholderRow = true,
                           .focusSetsActiveKind = false,
                           .loadOrder = loadOrder,
                       },
                       parent)
{
}

void frm字形索引::載入字形(const QString &fontName, const QString &glyphText, qint32 number)
{
    // A locked window keeps its tree unchanged.
    if (locked() || number <= 0)
        return;
    const WaitCursor busy;
    TList &tree = *tree字形樹狀結構;
    const std::optional<qint32> regularNumber = regularScriptNumber(state, fontName, number);
    dao::Recordset &mainRow = *state.mainGlyphRecordset;
    const GlyphRecord own = regularNumber ? readGlyphRecord(mainRow, *regularNumber) : GlyphRecord();

    clearRows();
    tree.setRedraw(false);
    // The tree font is reset from state.fontName on every load.
    tree.setTreeFontName(state.fontName);
    if (!own.found) {
        // Nothing to index: the glyph alone, as given.
        addRow(glyphText.isEmpty() ? u"●"_s : glyphText, -1, fontName);
        tree.setRowFontName(0, KaiToMingFontName(state, regularScriptFontName));
        tree.setRowData(0, number);
        tree.setRowTag(0, rowCopyTag(RowCopy::formula));
    } else {
        addRow(own.codeText(), -1, regularScriptFontName);
        tree.setRowFontName(0, KaiToMingFontName(state, fontNameOf(own.fontNumber)));
        tree.setRowData(0, *regularNumber);
        tree.setRowTag(0, rowCopyTag(own.copyCode()));
        tree.setRowPicture(0, tree.TreePicture17());
        tree.setRowExpanded(0, true);

        // The dictionary field must be non-Null and at least one of its editions checked; the
        // radical line comes from 部首.
        if (!mainRow.Fields(u"漢語大字典"_s).isNull() && anyChecked(dictionaryEditions)) {
            addGroup(u"漢語大字典"_s, {u"部首:"_s + KangxiRadicalGlyph(state, radicalNumber(mainRow.Fields(u"部首"_s)))},
                     mainRow, dictionaryEditions);
        }
        if (main.isChecked(u"mnu_中文大辭典選項"_s) && !mainRow.Fields(u"中文大辭典索引"_s).isNull()) {
            // No editions: this group shows only its radical and 冊-編號 lines.
            addGroup(u"中文大辭典(中華學術院)"_s,
                     {u"部首:"_s + KangxiRadicalGlyph(state, radicalNumber(mainRow.Fields(u"中文大辭典部首"_s))),
                      u"冊-編號:"_s + mainRow.Fields(u"中文大辭典索引"_s).toString()},
                     mainRow, {});
        }
        // Read from the main record once, before the other recordsets are sought.
        const QVariant sealNumber = mainRow.Fields(u"小篆編號"_s);
        const QVariant bronzeNumber = mainRow.Fields(u"金文編號"_s);
        const QVariant oracleNumber = mainRow.Fields(u"甲骨文編號"_s);
        const QVariant chuNumber = mainRow.Fields(u"楚系文字編號"_s);
        const QVariant unicode = mainRow.Fields(u"Unicode"_s);
        const QVariant big5 = mainRow.Fields(u"BIG5"_s);

        dao::Recordset &seal = *state.sealGlyphRecordset;
        // The seal group appears only when the seal seek succeeds; its lines come from the seal
        // record, not the main one.
        if (!sealNumber.isNull() && anyChecked(shuowenEditions) && seekOnIndex(seal, u"編號"_s, sealNumber)) {
            addGroup(u"說文解字"_s,
                     {u"部首:"_s + ShuowenRadicalGlyph(state, radicalNumber(seal.Fields(u"部首"_s))),
                      u"卷:"_s + seal.Fields(u"卷"_s).toString()},
                     seal, shuowenEditions);
        }
        dao::Recordset &bronze = *state.bronzeGlyphRecordset;
        dao::Recordset &supplement = *state.bronzeSupplementRecordset;
        if (anyChecked(bronzeEditions)) {
            // With a bronze number the main bronze table is sought. Without one, the supplement is
            // sought by the regular number and listed with its three editions.
            if (!bronzeNumber.isNull()) {
                if (seekOnIndex(bronze, u"編號"_s, bronzeNumber))
                    addGroup(u"金文"_s, {}, bronze, bronzeEditions);
            } else {
                supplement.Seek(u"="_s, *regularNumber);
                if (!supplement.NoMatch())
                    addGroup(u"金文"_s, {}, supplement, bronzeSupplementEditions);
            }
        }
        dao::Recordset &oracle = *state.oracleGlyphRecordset;
        if (!oracleNumber.isNull() && anyChecked(oracleEditions) && seekOnIndex(oracle, u"編號"_s, oracleNumber))
            addGroup(u"甲骨文"_s, {}, oracle, oracleEditions);
        dao::Recordset &chu = *state.chuGlyphRecordset;
        if (!chuNumber.isNull() && anyChecked(chuEditions) && seekOnIndex(chu, u"編號"_s, chuNumber))
            addGroup(u"楚系文字"_s, {}, chu, chuEditions);
        if (main.isChecked(u"mnu_Unicode選項"_s) && !unicode.isNull())
            addGroup(u"Unicode 3.2"_s, {unicode.toString()}, mainRow, {});
        // Added even when BIG5 is Null, in which case the group row has no line under it.
        if (main.isChecked(u"mnu_Big5選項"_s) && *regularNumber >= 1 && *regularNumber <= lastBig5Number)
            addGroup(u"Big5"_s, big5.isNull() ? QStringList() : QStringList{big5.toString()}, mainRow, {});
    }
    // One row means only the root, either the fallback root or a root with no groups, so it takes
    // picture 66.
    if (tree.RowCount() == 1)
        tree.setRowPicture(0, tree.TreePicture66());
    tree.setRedraw(true);
    // The status line is cleared on every load, not only when a group was added.
    state.glyphWindowStatusText.clear();
    main.showStatus(state.glyphWindowStatusText);
}

bool frm字形索引::anyChecked(std::span<const Edition> editions) const
{
    // True as soon as any edition's menu option is checked; false for an empty list.
    return std::ranges::any_of(editions, [this](const Edition &edition) {
        return main.isChecked(text(edition.optionItem));
    });
}

// Every group and edition row ends expanded, so the whole tree is open.
void frm字形索引::addGroup(const QString &groupText, const QStringList &lines, const dao::Recordset &row,
                          std::span<const Edition> editions)
{
    TList &tree = *tree字形樹狀結構;
    // Group rows go under the root, row 0; their fixed lines come first, then the editions.
    const int group = addTextRow(groupText, 0, tree.TreePicture17());
    for (const QString &line : lines)
        addTextRow(line, group, tree.TreePicture66());
    for (const Edition &edition : editions) {
        if (!main.isChecked(text(edition.optionItem)))
            continue;
        // An edition is skipped when unchecked or when its field is Null in this record.
        const QVariant place = row.Fields(text(edition.field));
        if (place.isNull())
            continue;
        const int editionRow = addTextRow(text(edition.text), group, tree.TreePicture17());
        addTextRow(text(edition.linePrefix) + place.toString(), editionRow, tree.TreePicture66());
        tree.setRowExpanded(editionRow, true);
    }
    tree.setRowExpanded(group, true);
}

int frm字形索引::addTextRow(const QString &rowText, int parent, const Picture &picture)
{
    TList &tree = *tree字形樹狀結構;
    // No script font, so a selection treats these rows as having no database. notGlyph marks them
    // as holding no glyph.
    const int row = addRow(rowText, parent, QString());
    tree.setRowFontSize(row, lineRowPoints);
    tree.setRowData(row, notGlyph);
    tree.setRowTag(row, rowCopyTag(RowCopy::rowText));
    tree.setRowPicture(row, picture);
    return row;
}
