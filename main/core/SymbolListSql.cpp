/*
 * Builds the palette's listing query from a per-class table: the class name picks a base SELECT
 * and a rule for joining the stroke filter, and strokeFilter supplies the condition and its
 * ordering. Each base text ends in a space, so a joined word follows it directly.
 */
#include "SymbolListSql.h"

using namespace Qt::StringLiterals;

namespace {

// None ignores the stroke numbers; Where starts a WHERE clause; And extends a base text that
// already has one.
enum class Filter { None, Where, And };

struct SymbolList {
    const char16_t *symbolClass;
    const char16_t *baseText;
    Filter filter; // how a stroke filter joins the base text
};

const SymbolList symbolLists[] = {
    {u"符號", u"select 字形 from 符號 order by 編號 ", Filter::None},
    {u"八卦", u"select 字形 from 八卦 order by 編號 ", Filter::None},
    {u"康熙字典部首", u"select 字形 from 康熙部首 ", Filter::Where},
    {u"說文解字部首", u"select 字形 from 說文部首 ", Filter::Where},
    {u"Big5字根", u"select 字形 from 字根 where Big5=1 ", Filter::And},
    {u"Big5及簡化字字根", u"select 字形 from 字根 where (Big5=1 or 簡化字=1) ", Filter::And},
    {u"字根", u"select 字形 from 字根 ", Filter::Where},
    {u"小篆獨體字", u"select 字形 from 小篆獨體字 where 編號<9999999 ", Filter::And},
    {u"金文字根", u"select 字形 from 金文字根 where 編號<9999999 ", Filter::And},
};

// 部件外字, and any name not listed above.
const SymbolList otherClasses = {u"部件外字", u"select 字形 from 部件外字 where 編號<9999999 ", Filter::And};

// An exact match on the class name; any name not in the table, an empty one included, falls to
// 部件外字.
const SymbolList &symbolListOf(const QString &symbolClass)
{
    for (const SymbolList &list : symbolLists) {
        if (symbolClass == QStringView(list.symbolClass))
            return list;
    }
    return otherClasses;
}

// Example: (5, 0) gives "筆畫 = 5 order by 首筆,編號"; with both at zero or less the text is empty, and
// the caller returns the bare base text.
QString strokeFilter(int strokes, int firstStroke)
{
    const QString s = QString::number(strokes);
    const QString f = QString::number(firstStroke);
    if (strokes > 0 && firstStroke > 0)
        return u"筆畫 = "_s + s + u" and 首筆 = "_s + f + u" order by 編號"_s;
    if (strokes > 0)
        return u"筆畫 = "_s + s + u" order by 首筆,編號"_s;
    if (firstStroke > 0)
        return u"首筆 = "_s + f + u" order by 筆畫,編號"_s;
    return {};
}

} // namespace

QString BuildSymbolListSql(const QString &symbolClass, int strokes, int firstStroke)
{
    const SymbolList &list = symbolListOf(symbolClass);
    const QString baseText = QString::fromUtf16(list.baseText);
    const QString filter = list.filter == Filter::None ? QString() : strokeFilter(strokes, firstStroke);
    if (filter.isEmpty())
        return baseText;
    return baseText + (list.filter == Filter::Where ? u"where "_s : u"and "_s) + filter;
}
