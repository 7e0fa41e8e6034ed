#pragma once

#include "BookkeptDialog.h"

// The about box: the product line, the credits and the update address,
// placed over the main window.
class frm版本 : public BookkeptDialog
{
public:
    explicit frm版本(mdi漢字字形 &main);

private:
    void createControls();
    void Form_Load();
};
