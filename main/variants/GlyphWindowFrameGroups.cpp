// The loop over variant groups that the variant table and variant components
// windows share.
#include "GlyphWindowFrame.h"

#include "Database.h"
#include "Recordset.h"
#include "TList.h"
#include "WindowVocabulary.h"

using namespace Qt::StringLiterals;

// Runs two queries. The first finds the groups (組號) that contain the number, in group order. The
// second lists every row of one group by 形碼 and 編號.
std::optional<qint32> GlyphWindowFrame::loadVariantGroups(PumpingLoad &run, WaitCursor &busy, dao::Database &database,
                                                          const QString &table, qint32 number,
                                                          const VariantGroupSteps &steps)
{
    // The table is one of the two group tables named in code, never a text
    // from outside.
    const QString groupQuery =
        u"SELECT 組號,First(形碼),編號 From "_s + table + u" GROUP BY 組號,編號 HAVING 編號= ? order by 組號"_s;
    const QString memberQuery = u"SELECT * From "_s + table + u" Where 組號= ? ORDER BY 形碼,編號"_s;

    // Events run before the tree is touched. A false result means a newer load took over, so the
    // tree is left alone.
    if (!run.letEventsRun())
        return std::nullopt;
    TList &tree = *tree字形樹狀結構;
    tree.setRedraw(false);
    qint32 memberCount = 0;
    const auto groups = database.OpenRecordset(groupQuery, {number});
    // No group holds the number: the lone glyph is added and the count is 0.
    if (groups->Eof()) {
        steps.addLoneGlyph();
        return memberCount;
    }
    // Moving to the last record makes RecordCount valid for addRoot; MoveFirst then goes back to
    // the start for the loop.
    groups->MoveLast();
    steps.addRoot(*groups);
    int headRow = 0;
    groups->MoveFirst();
    // Cancel is checked only between groups, so a group in progress is finished.
    while (!groups->Eof() && !cancelRequested) {
        const auto members = database.OpenRecordset(memberQuery, {groups->Fields(u"組號"_s)});
        for (; !members->Eof(); members->MoveNext()) {
            ++memberCount;
            steps.addMember(*members, headRow);
        }
        // Expands whichever row addMember left in headRow for this group.
        tree.setRowExpanded(headRow, true);
        groups->MoveNext();
        // Pauses only at the tree's refresh points, judged by the row count. A failed pause gives
        // up the load.
        if (isRefreshPoint(tree.RowCount()) && !run.pause(tree, busy))
            return std::nullopt;
    }
    return memberCount;
}
