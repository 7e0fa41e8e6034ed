#pragma once

#include <QDialog>

class mdi漢字字形;

// A modal dialog of the main window that counts among its loaded windows
// from the end of its load steps until it unloads, and whose unload runs
// the window bookkeeping's OnChildUnload (while it still counts), however it
// closes: OK, Cancel, Esc or the title bar.
class BookkeptDialog : public QDialog
{
protected:
    explicit BookkeptDialog(mdi漢字字形 &main);

    // The last of the load steps.
    void joinLoadedWindows();
    void done(int result) override;

    mdi漢字字形 &main;

private:
    void Form_Unload();

    bool loaded = false;
};
