/*
 * Defines the tables that name the settings file's window sections, the fields of a window record
 * and the 選項 keys, each in file order. It also maps a window kind to its section index and an
 * option to its stored flag. An entry's position in each array is its index into the matching
 * SettingsStore array. Moving an entry therefore changes which stored value it reads and writes.
 */
#include "SettingsTables.h"

#include <algorithm>

using namespace Qt::StringLiterals;

// The 構形部件 entry spans firstPaletteClass to lastPaletteClass, so every palette kind maps to this
// one section. Each other entry covers a single kind.
const std::array<WindowSection, 7> windowSections{{
    {u"字形孳乳"_s, u"frm字形孳乳"_s, windowKind::derivation, windowKind::derivation},
    {u"字形結構"_s, u"frm字形結構"_s, windowKind::structure, windowKind::structure},
    {u"異體字表"_s, u"frm異體字表"_s, windowKind::variantTable, windowKind::variantTable},
    {u"異體字根"_s, u"frm異體字根"_s, windowKind::variantComponent, windowKind::variantComponent},
    {u"構形部件"_s, u"frm部件範例"_s, windowKind::firstPaletteClass, windowKind::lastPaletteClass},
    {u"字形演變"_s, u"frm字形演變"_s, windowKind::evolution, windowKind::evolution},
    {u"字形索引"_s, u"frm字形索引"_s, windowKind::index, windowKind::index},
}};

const std::array<WindowRecordKey, 6> windowRecordKeys{{
    {u"open"_s, &WindowSettingRecord::open},
    {u"winstate"_s, &WindowSettingRecord::winstate},
    {u"left"_s, &WindowSettingRecord::left},
    {u"top"_s, &WindowSettingRecord::top},
    {u"width"_s, &WindowSettingRecord::width},
    {u"height"_s, &WindowSettingRecord::height},
}};

// Each entry's option equals its position. optionSetting indexes by the enum value, while
// Settings.cpp loops by position, and both must reach the same stored flag.
const std::array<OptionKey, std::size_t(Option::小篆演變) + 1> optionKeys{{
    {Option::逐級列出, u"逐級列出"_s, u"mnu_字形孳乳逐級列出單一部件"_s},
    {Option::部件順序, u"部件順序"_s, u"mnu_字形孳乳遵照輸入部件順序"_s},
    {Option::異寫部件, u"異寫部件"_s, u"mnu_字形孳乳包含異寫部件"_s},
    {Option::解形列出, u"解形列出"_s, u"mnu_說文解形順序"_s},
    {Option::遠東漢語大字典, u"遠東漢語大字典"_s, u"mnu_遠東漢語大字典選項"_s},
    {Option::建宏漢語大字典, u"建宏漢語大字典"_s, u"mnu_建宏漢語大字典選項"_s},
    {Option::中文大辭典, u"中文大辭典"_s, u"mnu_中文大辭典選項"_s},
    {Option::說文解字詁林, u"說文解字詁林"_s, u"mnu_說文解字詁林選項"_s},
    {Option::中華說文解字, u"中華說文解字"_s, u"mnu_中華說文解字選項"_s},
    {Option::金文編, u"金文編"_s, u"mnu_金文編選項"_s},
    {Option::金文詁林, u"金文詁林"_s, u"mnu_金文詁林選項"_s},
    {Option::金文器號, u"金文器號"_s, u"mnu_殷周金文集成器號選項"_s},
    {Option::金文引得, u"金文引得"_s, u"mnu_殷周金文集成引得選項"_s},
    {Option::甲骨刻辭類纂, u"甲骨刻辭類纂"_s, u"mnu_甲骨刻辭類纂選項"_s},
    {Option::甲骨文字詁林, u"甲骨文字詁林"_s, u"mnu_甲骨文字詁林選項"_s},
    {Option::甲骨文字集釋, u"甲骨文字集釋"_s, u"mnu_甲骨文字集釋選項"_s},
    {Option::楚系簡帛文字編, u"楚系簡帛文字編"_s, u"mnu_楚系簡帛文字編選項"_s},
    {Option::楚系文字出處, u"楚系文字出處"_s, u"mnu_楚系文字出處選項"_s},
    {Option::Unicode, u"Unicode"_s, u"mnu_Unicode選項"_s},
    {Option::Big5, u"Big5"_s, u"mnu_Big5選項"_s},
    {Option::甲骨文演變, u"甲骨文演變"_s, u"mnu_甲骨文選項"_s},
    {Option::金文演變, u"金文演變"_s, u"mnu_金文選項"_s},
    {Option::楚系文字演變, u"楚系文字演變"_s, u"mnu_楚系文字選項"_s},
    {Option::小篆演變, u"小篆演變"_s, u"mnu_小篆選項"_s},
}};

int windowSectionOf(WindowKind kind)
{
    // The first section whose range holds the kind is returned. A palette kind gives 4, and a kind
    // outside every range gives -1.
    const auto section = std::ranges::find_if(windowSections, [kind](const WindowSection &s) {
        return kind >= s.firstKind && kind <= s.lastKind;
    });
    return section == windowSections.end() ? -1 : int(section - windowSections.begin());
}

QString &optionSetting(SettingsStore &store, Option option)
{
    // The enum value is used directly as the array position. The enum's 24 values cover the 24
    // entries of optionSettings.
    return store.optionSettings[std::size_t(option)];
}

const QString &optionSetting(const SettingsStore &store, Option option)
{
    return store.optionSettings[std::size_t(option)];
}
