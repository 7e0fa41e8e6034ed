/*
 * Turns the main window's menu check marks and one stored setting into the options a component
 * search reads, with the glyph set picked from a fixed table of set menu items.
 */
#include "DerivationOptions.h"

#include "SettingsStore.h"

#include <array>

using namespace Qt::StringLiterals;

namespace {

constexpr qint32 lastBig5Number = 13053;

struct GlyphSetItem {
    QString menuItem;
    GlyphSet glyphSet;
};

// Table order decides between several checked set items: the first checked wins, so 常用字 beats
// Big5.
const std::array<GlyphSetItem, 4> glyphSetItems{{
    {u"mnu_常用字"_s, {u"常用字"_s, u"常用字 > 0"_s, u"組字字數(常用字)"_s}},
    {u"mnu_Big5"_s, {u"Big5"_s, u"編號 > 0 and 編號 <= 13053"_s, u"組字字數(Big5)"_s, lastBig5Number}},
    {u"mnu_簡化字總表"_s, {u"簡化字"_s, u"簡化字 > 0"_s, u"組字字數(簡化字)"_s}},
    {u"mnu_漢語大字典"_s, {u"漢語大字典"_s, u"漢語大字典 > 0"_s, u"組字字數(漢語大字典)"_s}},
}};

// Used when no set item is checked; its lastNumber is 0, so the set-field test applies to 編號.
const GlyphSet everyGlyph{u"編號"_s, u"編號 > 0"_s, u"組字字數"_s};

} // namespace

DerivationOptions derivationOptions(const std::function<bool(const QString &menuItem)> &isChecked,
                                    const QString &storedListLevels)
{
    DerivationOptions options;
    options.listLevels = isChecked(u"mnu_字形孳乳逐級列出單一部件"_s);
    options.inputOrder = isChecked(u"mnu_字形孳乳遵照輸入部件順序"_s);
    options.altForms = isChecked(u"mnu_字形孳乳包含異寫部件"_s);
    options.sqlSyntax = isChecked(u"mnu_字形孳乳採用SQL語法"_s);
    options.listLevelsStored = isFlagSet(storedListLevels);
    options.glyphSet = everyGlyph;
    for (const GlyphSetItem &item : glyphSetItems) {
        if (isChecked(item.menuItem)) {
            options.glyphSet = item.glyphSet;
            break;
        }
    }
    return options;
}
