/*
 * Picks the Kai or Ming component font by whether the base name holds "楷", and builds the
 * extension font name by appending the set's numeral.
 */
#include "EudcFontName.h"

using namespace Qt::StringLiterals;

QString ComponentFontName(const QString &base)
{
    return base.contains(u'楷') ? u"標楷體"_s : u"細明體"_s;
}

QString EudcFontName(const QString &base, int fontSet)
{
    static const char16_t *const numerals[] = {u"一", u"二", u"三", u"四", u"五", u"六", u"七", u"八"};
    if (fontSet < 1 || fontSet > 8)
        return {};
    return ComponentFontName(base) + u"外字集"_s + QString::fromUtf16(numerals[fontSet - 1]);
}
