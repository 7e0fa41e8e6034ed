/*
 * Fills the derivation tree from the searches that DerivationQuery builds. LoadDerivationTree
 * clears the tree, builds the whole-load search and pauses once for events. loadRows then opens
 * the recordset, adds the root row, and adds one row per record, pausing at refresh points where a
 * newer load can take over. 載入細部樹狀結構 adds the rows under one opened row in a single pass without
 * pausing. readResult turns each record into a Result, and isRowGlyph keeps a row's own glyph from
 * being listed under it. The loaded glyph count and the status text live in the shared state.
 */
#include "DerivationTreeLoader.h"

#include "Characters.h"
#include "Database.h"
#include "FontNameRules.h"
#include "MainWindowPort.h"
#include "Recordset.h"
#include "ScriptTables.h"
#include "SeekOnIndex.h"
#include "TList.h"
#include "WaitCursor.h"
#include "WindowVocabulary.h"

#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;

namespace {

const QString loadingText = u"字形載入中  ......        , 欲中斷請按 Esc 鍵"_s;
const QString noGlyphText = u"●"_s;

constexpr int rootRow = 0;

// For example 1 of 8 loaded is 12.5%, shown as 12.
QString progressText(std::int16_t loaded, long total)
{
    // Halves round to the even neighbour.
    const double percent = std::nearbyint(double(loaded) / double(total) * 100);
    return u"字形載入已完成 "_s + QString::number(qint64(percent)) + u" % , 欲中斷請按 Esc 鍵"_s;
}

bool isPresent(const QVariant &value)
{
    // Both a Null value and an empty text count as absent.
    return !value.isNull() && !value.toString().isEmpty();
}

} // namespace

DerivationTreeLoader::DerivationTreeLoader(SharedState &state, TList &tree, MainWindowPort &main)
    : state(state)
    , tree(tree)
    , main(main)
    , queries(state)
{
}

void DerivationTreeLoader::copyFontNames()
{
    // Clearing first means that entries after the first empty one in the table stay empty here.
    windowFontNames.fill(QString());
    for (size_t i = 0; i < windowFontNames.size() && !state.fontNameTable[i].isEmpty(); ++i)
        windowFontNames[i] = state.fontNameTable[i];
}

void DerivationTreeLoader::LoadDerivationTree(const QString &query, const DerivationOptions &options)
{
    // Registers this run. When another whole load starts during a pause, the older run's
    // letEventsRun or pause returns false.
    PumpingLoad run(loadRuns);
    WaitCursor cursor;
    main.showStatus(loadingText);
    tree.ClearRows();
    const DerivationSearch search = queries.wholeLoad(query, options);

    // A newer load took over during this pause, so this one stops without touching the tree, the
    // counts or the status line.
    if (!run.letEventsRun())
        return;
    state.loadedGlyphCount = 0;
    totalRowCount = 0;
    // A search that would list the whole table opens no recordset and finishes with a count of 0
    // and no rows.
    if (!search.listsWholeTable() && !loadRows(search, options.glyphSet, run, cursor))
        return;

    // The root row exists only if records were read, so fixRootNumber runs only then.
    if (totalRowCount > 0)
        fixRootNumber(search);
    tree.setRedraw(true);
    showFinished(totalRowCount);
    // A load stopped by Esc also reaches this line and sets the script; a load taken over returns
    // before it.
    lastLoadedScript = search.script->scriptName;
}

bool DerivationTreeLoader::loadRows(const DerivationSearch &search, const GlyphSet &glyphSet, PumpingLoad &run,
                                    WaitCursor &cursor)
{
    tree.setRedraw(false);
    const auto records = (state.*search.script->database)->OpenRecordset(search.sql, search.params);
    // With no records the tree stays empty and the function still reports success.
    if (records->Eof())
        return true;
    // Moving to the last record makes RecordCount give the full count, which the progress
    // percentage divides by.
    records->MoveLast();
    totalRowCount = records->RecordCount();
    addRootRow(search);
    records->MoveFirst();

    const bool componentField = search.isComponentField();
    while (!records->Eof() && !cancelRequested) {
        // The percentage changes far less often than the record: an equal
        // text is not set again (setting it lays the line out anew).
        if (const QString progress = progressText(state.loadedGlyphCount, totalRowCount); progress != main.statusText())
            main.showStatus(progress);
        const Result result = readResult(*records, glyphSet, TextRule::wholeLoad);
        // The record of the root glyph updates the root row instead of adding a row of its own.
        if (isRowGlyph(result, rootRow)) {
            updateRootRow(result, search);
        } else if (!(componentField && result.plainComponent)) {
            countGlyph();
            addResultRow(result, rootRow, componentField);
        }
        records->MoveNext();
        // Row counts at refresh points hand control back to the event pump; false means a newer
        // load has taken over.
        if (isRefreshPoint(tree.RowCount()) && !run.pause(tree, cursor))
            return false;
    }
    return true;
}

void DerivationTreeLoader::addRootRow(const DerivationSearch &search)
{
    tree.AddRow(search.rootText);
    const QString &scriptFont = search.script->fontName;
    tree.setRowFontName(rootRow, scriptFont.isEmpty() ? state.fontName : scriptFont);
    // The root row is given no glyph number until a matching record or fixRootNumber sets one.
    tree.setRowData(rootRow, SharedState::noGlyphNumber);
    tree.setRowTag(rootRow, rowCopyTag(characters::isOne(search.rootText) ? RowCopy::glyph : RowCopy::rowText));
    tree.setRowExpanded(rootRow, true);
}

// A record of the root glyph is not listed again: the root row shows it.
void DerivationTreeLoader::updateRootRow(const Result &result, const DerivationSearch &search)
{
    // The root record adds to the glyph count only for a root-field search in the regular script.
    if (isRegularScript(search.script->scriptName) && !search.isComponentField())
        countGlyph();
    const bool oneCharacter = characters::isOne(search.rootText);
    // TreePicture66 is used only for a single-character root that opens no further; every other
    // root uses TreePicture17.
    tree.setRowPicture(rootRow, !result.opensFurther && oneCharacter ? tree.TreePicture66() : tree.TreePicture17());
    tree.setRowFontName(rootRow, KaiToMingFontName(state, fontNameOf(result.fontNumber)));
    tree.setRowData(rootRow, result.number);
    tree.setRowTag(rootRow, rowCopyTag(oneCharacter ? RowCopy::glyph : RowCopy::rowText));
}

// A row found through a component field that opens further gets an empty
// placeholder child, replaced by the real level when the user opens it.
void DerivationTreeLoader::addResultRow(const Result &result, int parent, bool componentField)
{
    tree.AddRow(result.text, parent);
    const int row = tree.LastAddedRow();
    tree.setRowFontName(row, KaiToMingFontName(state, fontNameOf(result.fontNumber)));
    tree.setRowData(row, result.number);
    tree.setRowTag(row, rowCopyTag(result.hasGlyph ? RowCopy::glyph : RowCopy::formula));
    const bool opens = componentField && result.opensFurther;
    tree.setRowPicture(row, opens ? tree.TreePicture64() : tree.TreePicture66());
    // The empty child gives the row something to expand; 載入細部樹狀結構 expects the caller to remove it
    // first.
    if (opens)
        tree.AddRow(QString(), row);
}

void DerivationTreeLoader::fixRootNumber(const DerivationSearch &search)
{
    const QString rootText = tree.RowText(rootRow);
    // Only a single-character root that no record has updated is looked up here.
    if (!characters::isOne(rootText) || tree.RowData(rootRow) != SharedState::noGlyphNumber)
        return;
    dao::Recordset &glyphs = *(state.*search.script->glyphs);
    if (!seekOnIndex(glyphs, u"字形"_s, rootText))
        return;
    const qint32 number = glyphs.Fields(u"編號"_s).toInt();
    // A seal glyph numbered 0 takes the regular font and the 楷書編號; every other glyph takes its own
    // number.
    if (isSealScript(*search.script) && number == 0) {
        // A seal glyph without a number of its own stands for its regular form.
        tree.setRowFontName(rootRow, regularScriptFontName);
        tree.setRowData(rootRow, glyphs.Fields(u"楷書編號"_s).toInt());
    } else {
        tree.setRowData(rootRow, number);
    }
}

void DerivationTreeLoader::載入細部樹狀結構(int row, const DerivationOptions &options)
{
    // An expansion in a pause of the very first load searches the current script.
    const QString scriptName = lastLoadedScript.isEmpty() ? state.currentScriptName : lastLoadedScript;
    const QString rowText = tree.RowText(row);
    const DerivationSearch search = queries.levelLoad(rowText, scriptName, options);
    long count = 0;
    // The count shown is RecordCount, so it includes records that are skipped below.
    if (!search.listsWholeTable()) {
        const auto records = (state.*search.script->database)->OpenRecordset(search.sql, search.params);
        if (!records->Eof()) {
            records->MoveLast();
            count = records->RecordCount();
            records->MoveFirst();
        }
        const bool componentField = search.isComponentField();
        for (; !records->Eof(); records->MoveNext()) {
            const Result result = readResult(*records, options.glyphSet, TextRule::levelLoad);
            // Skips the opened row's own glyph and, in component fields, plain components, the
            // same rules as the whole load.
            if (isRowGlyph(result, row) || (componentField && result.plainComponent))
                continue;
            addResultRow(result, row, componentField);
        }
    }
    showFinished(count);
}

void DerivationTreeLoader::showFinished(long count)
{
    state.derivationStatusText = u"載入完畢！ 共 "_s + QString::number(count) + u" 個字形(部件)"_s;
    main.showStatus(state.derivationStatusText);
}

// loadedGlyphCount is 16 bits wide: it stops at its largest value.
void DerivationTreeLoader::countGlyph()
{
    if (state.loadedGlyphCount < std::numeric_limits<std::int16_t>::max())
        ++state.loadedGlyphCount;
}

DerivationTreeLoader::Result DerivationTreeLoader::readResult(const dao::Recordset &record, const GlyphSet &glyphSet,
                                                              TextRule rule) const
{
    Result result;
    const QVariant glyph = record.Fields(u"字形"_s);
    const QVariant code = record.Fields(u"字碼"_s);
    // The whole load also passes over an empty 字形 or 字碼. The level load passes over only Null
    // values, so it can show an empty text.
    if (rule == TextRule::wholeLoad)
        result.text = isPresent(glyph) ? glyph.toString() : isPresent(code) ? code.toString() : noGlyphText;
    else
        result.text = !glyph.isNull() ? glyph.toString() : !code.isNull() ? code.toString() : noGlyphText;
    result.number = record.Fields(u"編號"_s).toInt();
    result.fontNumber = record.Fields(u"字體"_s).toInt();
    result.hasGlyph = !glyph.isNull();
    const QVariant kind = record.Fields(u"連接符號"_s);
    // A Null 連接符號 is not a plain component.
    result.plainComponent = !kind.isNull() && kind.toInt() == 0;

    const int count = record.Fields(glyphSet.countField).toInt();
    bool outside = false;
    // When the set has a positive lastNumber, numbers above it lie outside the set; otherwise a
    // Null or zero setField marks a glyph as outside.
    if (glyphSet.lastNumber > 0) {
        outside = result.number > glyphSet.lastNumber;
    } else {
        const QVariant member = record.Fields(glyphSet.setField);
        outside = member.isNull() || member.toInt() == 0;
    }
    // Example: with a count of 1, lastNumber 500 and number 612, the glyph is outside the set, so
    // the row opens. With a count of 1 inside the set it does not, and a count of 2 always does.
    result.opensFurther = count > 1 || (count == 1 && outside);
    return result;
}

// The window's font name of a 字體 number; "" (the tree's font) for a number
// that names none.
QString DerivationTreeLoader::fontNameOf(int fontNumber) const
{
    return fontNumber >= 0 && fontNumber < int(windowFontNames.size()) ? windowFontNames[size_t(fontNumber)] : QString();
}

// The record shows the glyph of that row: same text, same font.
bool DerivationTreeLoader::isRowGlyph(const Result &result, int row) const
{
    // The row's font name goes through MapStyleFontName before being compared with the record's
    // font name.
    return result.text == tree.RowText(row) && fontNameOf(result.fontNumber) == MapStyleFontName(state, tree.RowFontName(row));
}
