/*
 * Keeps the dialog's loaded flag in step with the main window's loaded-window list. done()
 * therefore runs the unload bookkeeping once, and only while the dialog is listed.
 */
#include "BookkeptDialog.h"

#include "mdi漢字字形.h"

BookkeptDialog::BookkeptDialog(mdi漢字字形 &main)
    : QDialog(&main)
    , main(main)
{
}

void BookkeptDialog::joinLoadedWindows()
{
    main.loadedWindows().add(this);
    loaded = true;
}

void BookkeptDialog::Form_Unload()
{
    main.bookkeeping().OnChildUnload();
    main.loadedWindows().remove(this);
    loaded = false;
}

void BookkeptDialog::done(int result)
{
    if (loaded)
        Form_Unload();
    QDialog::done(result);
}
