#pragma once

#include "TreeWindowFrame.h"
#include "WindowKind.h"

#include <QString>

class QLabel;

// The component palette window: the members of one symbol class (the window
// kinds 1 to 10, "Big5字根" to "符號"), optionally narrowed by stroke count
// and first stroke, as a heading row with one row per member below it.
// Picking a member makes it the main window's current glyph and loads it into
// every open glyph window. There is at most one palette; the main window
// switches its class by setting pendingWindowKind and running Form_Load
// again, and its stroke boxes reload it through 部件查詢.
class frm部件範例 : public TreeWindowFrame
{
public:
    explicit frm部件範例(MainWindowPort &main, QWidget *parent = nullptr);
    ~frm部件範例() override;

    // The load steps, for the class in pendingWindowKind; run when the window
    // is created (after it is placed in its MDI frame) and again to switch
    // the class. The stored placement applies only during the start-up
    // restore.
    void Form_Load();
    void Form_Activate() override;

    // Lists the members again: stroke 0 any count, n exactly n strokes;
    // first stroke 0 any, 1 to 5 the entry at that position of the main
    // window's first-stroke box.
    void 部件查詢(int stroke, int firstStroke);

    WindowKind kind() const { return symbolClass; }

protected:
    void Form_Resize() override;

private:
    void unloadSteps() override;
    void onTreeItemSelected();
    QString headingText() const;
    // Shows the one-line notice above the tree when the class has no member
    // at all in the database (whatever the stroke filters).
    void noticeEmptyClass();
    // A new palette that was not placed from the settings opens tall enough
    // for every row, as long as the main window's area has room for them.
    void openTallEnoughForRows();
    int rowsHeight() const;

    QLabel *lblEmptyClass;
    bool loadedBefore = false;

    int strokeFilter = 0;
    int firstStrokeFilter = 0;
    WindowKind symbolClass = 0;
    QString className;
};
