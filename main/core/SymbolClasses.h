#pragma once

#include <QString>

// The ten symbol classes of the component palette, by class number 1 to 10
// (also the palette's window kind).
inline QString symbolClassName(int symbolClass)
{
    static const char16_t *const names[] = {
        u"Big5字根", u"Big5及簡化字字根", u"字根", u"小篆獨體字", u"金文字根",
        u"部件外字", u"康熙字典部首", u"說文解字部首", u"八卦", u"符號",
    };
    if (symbolClass < 1 || symbolClass > 10)
        return {};
    return QString::fromUtf16(names[symbolClass - 1]);
}
