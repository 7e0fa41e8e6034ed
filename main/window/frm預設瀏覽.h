#pragma once

#include "LayoutChoiceDialog.h"

// The dialog of the advanced layouts 預設瀏覽一 to 預設瀏覽四, three columns
// of which one or two hold two windows; picture i shows layout i + 1.
class frm預設瀏覽 : public LayoutChoiceDialog
{
public:
    explicit frm預設瀏覽(mdi漢字字形 &main);
};
