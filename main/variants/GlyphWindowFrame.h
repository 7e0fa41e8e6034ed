#pragma once

#include "GlyphWindowTraits.h"
#include "Picture.h"
#include "PumpingLoad.h"
#include "TreeWindowFrame.h"

#include <QString>

#include <array>
#include <functional>
#include <optional>
#include <vector>

class MainWindowPort;
class QLabel;
class WaitCursor;
namespace dao {
class Database;
class Recordset;
} // namespace dao

// The frame the four glyph windows share: a tree tree字形樹狀結構 with a lock
// image imglock in the margin beside its top. It places and loads the
// window, reports its activation and unloading to the main window, keeps
// the tree filling the window, toggles the lock, and follows a selection:
// the selected glyph becomes the main window's current glyph and is loaded
// into the other open glyph windows. Each window builds its tree in its own
// 載入字形. Main thread only.
class GlyphWindowFrame : public TreeWindowFrame
{
public:
    GlyphWindowFrame(MainWindowPort &main, GlyphWindowTraits traits, QWidget *parent = nullptr);
    ~GlyphWindowFrame() override;

    // Run once, after the window is placed in its MDI frame: placement,
    // tree set-up, registration with its tag and 載入字形, and the first
    // load with the main window's current glyph.
    void Form_Load();
    void Form_Activate() override;

    // Rebuilds the tree for the glyph of that number in the database the
    // font name selects. Does nothing while the window is locked or for a
    // number of 0 or less.
    virtual void 載入字形(const QString &fontName, const QString &glyphText, qint32 number) = 0;

    // The lock image's tag, "0" unlocked or "1" locked.
    QString lockTag() const { return imglockTag; }
    bool locked() const;
    void imglock_Click();

    // The database a row's number belongs to, as the font name of its script
    // (regularScriptFontName for the main database); "" for no row.
    QString rowScriptFontName(int row) const;

protected:
    // Set-up of the tree at load that only some windows need.
    virtual void prepareTree() {}

    // Adds a row under the parent (-1, or a parent that is not there: the
    // top level) and keeps the database its number belongs to. Returns the
    // new row's index.
    int addRow(const QString &text, int parent, const QString &scriptFontName);
    void clearRows();

    // The window's copy of the font-name table, by 字體.
    const QString &fontNameOf(int fontNumber) const;

    // The variant windows' loads: the progress line and a cleared cancel
    // flag at the start; at the end the tree drawn again and the count in
    // the shared state and the status line.
    void startVariantLoad();
    void endVariantLoad(qint32 memberCount);

    // What a variant window adds to its tree while loadVariantGroups runs.
    struct VariantGroupSteps {
        // The glyph is in no group.
        std::function<void()> addLoneGlyph;
        // Before the first group, the groups read to their last record so
        // that their RecordCount is known.
        std::function<void(const dao::Recordset &groups)> addRoot;
        // Each member of each group, in the group's order (形碼, 編號).
        // headRow, 0 at the start, is the row the group's rows go under; it
        // is expanded after the group.
        std::function<void(const dao::Recordset &member, int &headRow)> addMember;
    };
    // The variant windows' loop over a group table of the database (異體字表
    // or 異體字根): lets events run, then lists the groups that hold the
    // number with drawing suspended, group by group, pausing at the tree's
    // refresh points and stopping before the next group after Esc. Returns
    // the number of members listed; none when a newer load took over, which
    // leaves the tree to it.
    std::optional<qint32> loadVariantGroups(PumpingLoad &run, WaitCursor &busy, dao::Database &database,
                                            const QString &table, qint32 number, const VariantGroupSteps &steps);

    // Whether Esc asked the running load to stop; cleared by each load.
    bool cancelRequested = false;
    PumpingLoad::Runs loadRuns;

    // The design size, from twips at the window's screen.
    QSize sizeHint() const override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void unloadSteps() override;
    void Form_KeyPress(int key);
    void onTreeItemSelected();
    bool selectionActs() const;
    void firstLoad();
    void showLock();

    const GlyphWindowTraits traits;
    QLabel *imglock;
    QString imglockTag = QStringLiteral("0");
    std::array<QString, SharedState::fontCount> fontNames;
    std::vector<QString> rowScripts; // by row index
};
