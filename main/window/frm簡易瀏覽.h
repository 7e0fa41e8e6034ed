#pragma once

#include "LayoutChoiceDialog.h"

// The dialog of the simple layouts 簡易瀏覽一 to 簡易瀏覽四, three windows
// side by side; picture i shows layout i + 1.
class frm簡易瀏覽 : public LayoutChoiceDialog
{
public:
    explicit frm簡易瀏覽(mdi漢字字形 &main);
};
