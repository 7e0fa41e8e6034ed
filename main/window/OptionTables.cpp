/*
 * Lists by control name the 24 option items whose command only flips their check mark; each name
 * matches an entry of the menu table. Other checkable options, such as mnu_字形孳乳採用SQL語法 and
 * mnu_說文解形順序, are left out.
 */
#include "OptionTables.h"

namespace {

const char16_t *const toggled[] = {
    u"mnu_字形孳乳遵照輸入部件順序", u"mnu_字形孳乳包含異寫部件", u"mnu_遠東漢語大字典選項",
    u"mnu_建宏漢語大字典選項",       u"mnu_中文大辭典選項",       u"mnu_說文解字詁林選項",
    u"mnu_中華說文解字選項",         u"mnu_金文編選項",           u"mnu_金文詁林選項",
    u"mnu_殷周金文集成器號選項",     u"mnu_殷周金文集成引得選項", u"mnu_甲骨刻辭類纂選項",
    u"mnu_甲骨文字詁林選項",         u"mnu_甲骨文字集釋選項",     u"mnu_楚系簡帛文字編選項",
    u"mnu_楚系文字出處選項",         u"mnu_Unicode選項",          u"mnu_Big5選項",
    u"mnu_甲骨文選項",               u"mnu_金文選項",             u"mnu_楚系文字選項",
    u"mnu_小篆選項",                 u"mnu_複製到剪貼簿",         u"mnu_儲存視窗設定",
};

} // namespace

std::span<const char16_t *const> toggledOptionItems()
{
    return toggled;
}
