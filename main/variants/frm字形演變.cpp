/*
 * Builds the evolution tree. The glyph's main-database record is the root. Each script that is
 * checked in the menu and has a positive number gets a child row of its own glyph, with a source
 * line beneath it. Script rows store their script font in rowScripts so a selection reaches the
 * right database. Source lines carry notGlyph and no script. When the regular-script record is not
 * found, the root is the given glyph alone and no script is looked up.
 */
#include "frm字形演變.h"

#include "FontNameRules.h"
#include "GlyphRecord.h"
#include "MainWindowPort.h"
#include "Recordset.h"
#include "RichText.h"
#include "ScriptTables.h"
#include "SeekOnIndex.h"
#include "TList.h"
#include "TListCell.h"
#include "WaitCursor.h"
#include "WindowVocabulary.h"

using namespace Qt::StringLiterals;

namespace {

// Windows loaded after a selection here; this window is not in the list.
constexpr std::initializer_list<WindowKind> loadOrder = {windowKind::structure, windowKind::variantTable,
                                                         windowKind::index, windowKind::variantComponent};

constexpr float sourceLinePoints = 12;
// Row data for rows that are not glyphs, such as source lines.
constexpr qint32 notGlyph = -9999;
constexpr int richTextFormat = 1;

// Which source line each script's row gets in addScriptRow.
enum class Source { fixedOracleWork, vesselName, chuSource, sealOrigin };

} // namespace

// One ancient script as the tree shows it.
struct frm字形演變::Script {
    const char16_t *optionItem;
    const char16_t *scriptName; // its database, number field and font; the seal row's font depends on the call
    Source source;
};

// A placeholder row until the first load; focus, not selection, sets the active kind.
frm字形演變::frm字形演變(MainWindowPort &main, QWidget *parent)
    : GlyphWindowFrame(main,
                       {
                           .kind = windowKind::evolution,
                           .name = u"frm字形演變",
                           .caption = u"字形演變",
                           .openFlag = &SharedState::evolutionWindowOpen,
                           .statusText = &SharedState::glyphWindowStatusText,
                           .menuItem = u"mnu_字形演變",
                           .designSize = QSize(9060, 6228),
                           .variantWindow = false,
                           .placeholderRow = true,
                           .focusSetsActiveKind = true,
                           .loadOrder = loadOrder,
                       },
                       parent)
{
}

void frm字形演變::載入字形(const QString &fontName, const QString &glyphText, qint32 number)
{
    static const Script scripts[] = {
        {u"mnu_甲骨文選項", u"甲骨文", Source::fixedOracleWork},
        {u"mnu_金文選項", u"金文", Source::vesselName},
        {u"mnu_楚系文字選項", u"楚系文字", Source::chuSource},
        {u"mnu_小篆選項", u"小篆", Source::sealOrigin},
    };
    // A locked window keeps its tree unchanged.
    if (locked() || number <= 0)
        return;
    const WaitCursor busy;
    TList &tree = *tree字形樹狀結構;
    // Compared by address below to tell which script the given number already belongs to.
    const ScriptTables &named = scriptOfFontName(fontName);

    const std::optional<qint32> regularNumber = regularScriptNumber(state, fontName, number);
    dao::Recordset &mainGlyphs = *state.mainGlyphRecordset;
    const GlyphRecord own = regularNumber ? readGlyphRecord(mainGlyphs, *regularNumber) : GlyphRecord();

    clearRows();
    tree.setRedraw(false);
    // The root is "●" when no text was given. It keeps the given number and font name, so a
    // selection sends it back to the same database.
    if (!own.found) {
        // Nothing to follow from: the glyph alone, as given.
        addRow(glyphText.isEmpty() ? u"●"_s : glyphText, -1, fontName);
        tree.setRowFontName(0, KaiToMingFontName(state, regularScriptFontName));
        tree.setRowData(0, number);
        tree.setRowTag(0, rowCopyTag(RowCopy::formula));
        tree.setRowPicture(0, tree.TreePicture66());
        tree.setRedraw(true);
        return;
    }
    addRow(own.codeText(), -1, regularScriptFontName);
    // The root's font comes from the window's font table by the record's font number.
    tree.setRowFontName(0, KaiToMingFontName(state, fontNameOf(own.fontNumber)));
    tree.setRowData(0, *regularNumber);
    tree.setRowTag(0, rowCopyTag(own.copyCode()));

    // Every script number is read before the script tables are sought.
    std::vector<std::pair<const Script *, qint32>> shown;
    for (const Script &script : scripts) {
        const ScriptTables &tables = *findScript(QString::fromUtf16(script.scriptName));
        const bool givenInScript = &tables == &named;
        // The script named by the given font uses the given number; every other script reads its
        // number field from the main record.
        const qint32 scriptNumber = givenInScript ? number : mainGlyphs.Fields(tables.numberField).toInt();
        // Scripts whose number is 0 or less, or whose menu option is unchecked, are left out.
        if (scriptNumber > 0 && main.isChecked(QString::fromUtf16(script.optionItem)))
            shown.emplace_back(&script, scriptNumber);
    }
    bool anyRow = false;
    for (const auto &[script, scriptNumber] : shown)
        anyRow = addScriptRow(*script, fontName, scriptNumber) || anyRow;
    // Picture 17 and an expanded root when a script row was added; picture 66 otherwise.
    tree.setRowPicture(0, anyRow ? tree.TreePicture17() : tree.TreePicture66());
    tree.setRowExpanded(0, anyRow);
    tree.setRedraw(true);
    // The status line is cleared only when at least one script was chosen.
    if (!shown.empty()) {
        state.glyphWindowStatusText.clear();
        main.showStatus(state.glyphWindowStatusText);
    }
}

bool frm字形演變::addScriptRow(const Script &script, const QString &fontName, qint32 number)
{
    TList &tree = *tree字形樹狀結構;
    const ScriptTables &tables = *findScript(QString::fromUtf16(script.scriptName));
    dao::Recordset &glyphs = *(state.*tables.glyphs);
    // A missing record returns false and adds no row.
    const GlyphRecord record = readGlyphRecord(glyphs, number);
    if (!record.found)
        return false;
    QString rowFont = tables.fontName;
    // A seal row uses sealVariantFontName only when the load was given that font; otherwise it
    // uses the script's own font.
    if (script.source == Source::sealOrigin && fontName == sealVariantFontName)
        rowFont = sealVariantFontName;
    // Script rows go under the root, row 0.
    const int row = addRow(record.codeText(), 0, rowFont);
    tree.setRowFontName(row, rowFont);
    tree.setRowData(row, number);
    tree.setRowTag(row, rowCopyTag(record.copyCode()));
    tree.setRowExpanded(row, true);

    const QString &plainFont = regularScriptFontName;
    switch (script.source) {
    case Source::fixedOracleWork:
        addSourceLine(row, u"甲骨刻辭類纂"_s, plainFont, QString());
        break;
    case Source::vesselName: {
        const QString name = glyphs.Fields(u"集成器名"_s).toString();
        // A non-empty vessel name with 器名缺字 of 1 becomes a rich-text line from TextToRtf, and the
        // plain name goes into its copy tag. An empty name adds no line.
        if (!name.isEmpty() && glyphs.Fields(u"器名缺字"_s).toInt() == 1)
            addSourceLine(row, TextToRtf(state, name, state.fontName), QString(), name);
        else
            addSourceLine(row, name, plainFont, QString());
        break;
    }
    case Source::chuSource:
        addSourceLine(row, glyphs.Fields(u"出處"_s).toString(), plainFont, QString());
        break;
    case Source::sealOrigin:
        // Seal sources use KaiToMingFontName of the regular font, unlike the plain font of the
        // other scripts.
        addSourceLine(row, glyphs.Fields(u"字源"_s).toString(), KaiToMingFontName(state, plainFont), QString());
        break;
    }
    return true;
}

// A rich-text line (one given its plain text) keeps that text in its copy
// tag and has no font of its own; a plain line copies its own text. An empty
// source adds no line.
void frm字形演變::addSourceLine(int scriptRow, const QString &text, const QString &font, const QString &plainText)
{
    TList &tree = *tree字形樹狀結構;
    if (text.isEmpty()) {
        // With no source line, the script row takes picture 66 instead of 17.
        tree.setRowPicture(scriptRow, tree.TreePicture66());
        return;
    }
    tree.setRowPicture(scriptRow, tree.TreePicture17());
    // No script font, so rowScriptFontName gives "" for source lines.
    const int row = addRow(text, scriptRow, QString());
    if (plainText.isEmpty()) {
        tree.setRowFontName(row, font);
        tree.setRowTag(row, rowCopyTag(RowCopy::rowText));
    } else {
        tree.RowCell(row).setCellTextFormat(richTextFormat);
        tree.setRowTag(row, rowCopyTag(plainText));
    }
    tree.setRowFontSize(row, sourceLinePoints);
    tree.setRowData(row, notGlyph);
    tree.setRowPicture(row, tree.TreePicture66());
}
