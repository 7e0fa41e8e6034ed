#pragma once

#include "DerivationQuery.h"
#include "PumpingLoad.h"

#include <QString>

#include <array>

class MainWindowPort;
class TList;
namespace dao {
class Recordset;
}

// Fills the derivation tree of the component search window: a root row with
// the query and under it one row per glyph found (the whole load), and one
// level under a row the user opens (the level load).
//
// The whole load lets pending events run once before it queries and again
// at each refresh point of the tree (isRefreshPoint); drawing is suspended between
// those pauses. In a pause the user may press Esc (the load stops before its
// next record and keeps its rows), open a row, or start another whole load:
// the newest whole load wins, and the older one then stops without touching
// the tree, the counts or the status line again. Main thread only.
class DerivationTreeLoader
{
public:
    // The status line is the main window's.
    DerivationTreeLoader(SharedState &state, TList &tree, MainWindowPort &main);

    // windowFontNames := fontNameTable up to its first empty entry.
    void copyFontNames();
    // Set by Esc, cleared before each whole load; read by the whole load only.
    void setCancelRequested(bool requested) { cancelRequested = requested; }
    // LoadDerivationTree: the whole load of a typed query.
    void LoadDerivationTree(const QString &query, const DerivationOptions &options);
    // The level under `row`, whose placeholder child the caller has removed.
    // Lets no events run.
    void 載入細部樹狀結構(int row, const DerivationOptions &options);

    // The runs of the whole loads (a running one may be paused in its event
    // pump).
    PumpingLoad::Runs &wholeLoads() { return loadRuns; }
    // The script of the last whole load that ran to its end; "" before.
    const QString &loadedScriptName() const { return lastLoadedScript; }

private:
    // What a tree row shows of one record of the query.
    struct Result {
        QString text;
        qint32 number = 0;
        int fontNumber = 0;
        bool hasGlyph = false;          // 字形 is not Null
        bool opensFurther = false;      // the node rule of the glyph set
        bool plainComponent = false;    // 連接符號 is 0
    };
    enum class TextRule { wholeLoad, levelLoad };

    // Steps 5 to 8 of the whole load; false when a newer load took over.
    bool loadRows(const DerivationSearch &search, const GlyphSet &glyphSet, PumpingLoad &run, WaitCursor &cursor);
    void addRootRow(const DerivationSearch &search);
    void updateRootRow(const Result &result, const DerivationSearch &search);
    void addResultRow(const Result &result, int parent, bool componentField);
    // Gives the root row the glyph's number when no record was the root.
    void fixRootNumber(const DerivationSearch &search);
    void showFinished(long count);
    void countGlyph();

    Result readResult(const dao::Recordset &record, const GlyphSet &glyphSet, TextRule rule) const;
    QString fontNameOf(int fontNumber) const;
    bool isRowGlyph(const Result &result, int row) const;

    SharedState &state;
    TList &tree;
    MainWindowPort &main;
    DerivationQuery queries;
    std::array<QString, SharedState::fontCount> windowFontNames;
    bool cancelRequested = false;
    long totalRowCount = 0;
    QString lastLoadedScript;
    PumpingLoad::Runs loadRuns; // of the whole loads
};
