/*
 * Builds the dialog that offers the four advanced layouts by handing the same layout-choice base
 * the advanced family, the object name, a second text and four rows of columns.
 */
#include "frm預設瀏覽.h"

using namespace Qt::StringLiterals;

// A column given two names holds two windows; rows three and four hold two such columns each.
frm預設瀏覽::frm預設瀏覽(mdi漢字字形 &main)
    : LayoutChoiceDialog(main, Family::advanced, u"frm預設瀏覽"_s, u"預設開啟(進階)"_s,
                         {{
                             {{u"字形孳乳"}, {u"異體字表"}, {u"字形結構", u"字形演變"}},
                             {{u"字形孳乳"}, {u"字形結構"}, {u"異體字表", u"字形演變"}},
                             {{u"字形孳乳"}, {u"字形結構", u"異體字表"}, {u"字形索引", u"字形演變"}},
                             {{u"字形孳乳"}, {u"字形結構", u"異體字表"}, {u"構字部件", u"異體字根"}},
                         }})
{
}
