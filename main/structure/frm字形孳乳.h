#pragma once

#include "DerivationOptions.h"
#include "DerivationTreeLoader.h"
#include "TreeWindowFrame.h"

class QLineEdit;

// The component search window (kind 11, caption "部件檢字"): the user types
// one or more components into the query box txt構字式 and presses Enter; the
// tree tree字形樹狀結構 below lists every glyph that contains them.
// Selecting a row makes it the main window's current glyph and loads it into
// the open glyph windows; a row of any tree window can be dragged onto the
// query box. There is at most one such window.
class frm字形孳乳 : public TreeWindowFrame
{
public:
    explicit frm字形孳乳(MainWindowPort &main, QWidget *parent = nullptr);
    ~frm字形孳乳() override;

    // Run once, after the window is placed in its MDI frame.
    void Form_Load();

    // Fills the level under an opened row whose placeholder was removed.
    void 載入細部樹狀結構(int row);

    // The drop of a drag from `source` on the query box: a tree of the
    // program inserts dragText, a list box its selected entry, in place of
    // the box's selection. The box's drop event runs it (the offscreen
    // platform ends drags without a drop, so tests call it directly).
    void txt構字式_DragDrop(QObject *source);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Form_Activate() override;
    void Form_KeyPress(int key);
    void Form_Resize() override;
    void unloadSteps() override;
    void txt構字式_GotFocus();
    void txt構字式_KeyPress();
    bool queryBoxDragEvent(QEvent *event);
    void onTreeItemSelected();
    void onTreeItemExpand(int row);
    DerivationOptions options() const;

    QLineEdit *txt構字式;
    DerivationTreeLoader loader;
};
