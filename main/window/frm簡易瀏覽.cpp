/*
 * Builds the dialog that offers the four simple layouts by handing the shared layout-choice base
 * the simple family, the dialog's object name, a second text and one row of column windows per
 * layout.
 */
#include "frm簡易瀏覽.h"

using namespace Qt::StringLiterals;

// Each inner row lists one layout's columns from left to right, and each column here holds exactly
// one window name.
frm簡易瀏覽::frm簡易瀏覽(mdi漢字字形 &main)
    : LayoutChoiceDialog(main, Family::simple, u"frm簡易瀏覽"_s, u"預設開啟(基本)"_s,
                         {{
                             {{u"字形孳乳"}, {u"字形結構"}, {u"構字部件"}},
                             {{u"字形孳乳"}, {u"異體字表"}, {u"字形結構"}},
                             {{u"字形孳乳"}, {u"異體字表"}, {u"字形索引"}},
                             {{u"字形孳乳"}, {u"字形結構"}, {u"字形索引"}},
                         }})
{
}
