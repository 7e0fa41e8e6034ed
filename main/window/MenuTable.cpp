/*
 * Lays out the main window's menus as one flat constant array, read through menuTable(). Each
 * entry names its parent, so the tree is rebuilt by name: top menus have no parent, and every
 * submenu entry, top or nested, comes before the entries that name it. Nine top menus are listed;
 * two of them, muu_字體 and mnu_字樣, are hidden along with their contents. Names are used as written,
 * so mnu編輯 and mnu貼上 carry no underscore. A lookup by name must allow for the six mnu_部件代碼
 * entries, which are told apart only by index 1 to 6.
 */
#include "MenuTable.h"

namespace {

using F = MenuEntry::Flag;
// Flag value 3, so an entry built with it starts checkable and checked. mnu_儲存視窗設定 and
// mnu_同時設定所有開啟視窗的字型大小及顏色 add hidden and disabled, for 15. Plain checkable entries start unchecked:
// the 字集 choices, and three of the 部件檢字 options.
constexpr unsigned option = F::checkable | F::checked; // an option that is on at design time

// Top to bottom; entries of each menu in their order.
const MenuEntry entries[] = {
    {nullptr, u"mnu_字集", u"字集", F::none, nullptr, 0, true},
    {u"mnu_字集", u"mnu_常用字", u"常用字", F::checkable},
    {u"mnu_字集", u"mnu_Big5", u"五大碼(Big5)", F::checkable},
    {u"mnu_字集", u"mnu_簡化字總表", u"簡化字總表", F::checkable},
    {u"mnu_字集", u"mnu_漢語大字典", u"漢語大字典", F::checkable},
    {u"mnu_字集", nullptr, u"-"},
    {u"mnu_字集", u"mnu_小篆", u"說文解字", F::checkable},
    {u"mnu_字集", u"mnu_金文", u"金文編", F::checkable},
    {u"mnu_字集", u"mnu_甲骨文", u"殷墟甲骨刻辭類纂", F::checkable},
    {u"mnu_字集", u"mnu_楚系文字", u"楚系簡帛文字編", F::checkable},
    {u"mnu_字集", nullptr, u"-"},
    {u"mnu_字集", u"mnu_楷書", u"以上所有楷體字", F::checkable},
    {u"mnu_字集", nullptr, u"-"},
    {u"mnu_字集", u"mnu_結束", u"結束"},

    // Not available to the user.
    {nullptr, u"muu_字體", u"字體", F::hidden, nullptr, 0, true},
    {u"muu_字體", nullptr, u"-"},

    {nullptr, u"mnu_字", u"字形", F::none, nullptr, 0, true},
    {u"mnu_字", u"mnu_字形孳乳", u"部件檢字..."},
    {u"mnu_字", u"mnu_字形結構", u"字形結構..."},
    {u"mnu_字", u"mnu_字形演變", u"字形演變..."},
    {u"mnu_字", u"mnu_字形索引", u"字形索引..."},
    {u"mnu_字", u"mnu_異體字表", u"異體字表..."},
    {u"mnu_字", u"mnu_部件", u"部件...", F::hidden | F::disabled},
    {u"mnu_字", u"mnu_構字符號", u"構字符號...", F::hidden | F::disabled},

    {nullptr, u"mnu_構字", u"構字", F::none, nullptr, 0, true},
    {u"mnu_構字", u"mnu_符號", u"符號..."},
    {u"mnu_構字", u"mnu_特殊符號", u"特殊符號", F::none, nullptr, 0, true},
    {u"mnu_特殊符號", u"mnu_八卦", u"八卦..."},
    {u"mnu_構字", nullptr, u"-"},
    {u"mnu_構字", u"mnu_康熙字典部首", u"康熙字典部首..."},
    {u"mnu_構字", u"mnu_說文解字部首", u"說文解字部首..."},
    {u"mnu_構字", nullptr, u"-"},
    {u"mnu_構字", u"mnu_部件代碼", u"Big5字根...", F::none, nullptr, 1},
    {u"mnu_構字", u"mnu_部件代碼", u"Big5及簡化字字根...", F::none, nullptr, 2},
    {u"mnu_構字", u"mnu_部件代碼", u"字根...", F::none, nullptr, 3},
    {u"mnu_構字", u"mnu_部件代碼", u"小篆獨體字...", F::none, nullptr, 4},
    {u"mnu_構字", u"mnu_部件代碼", u"金文字根...", F::none, nullptr, 5},
    {u"mnu_構字", u"mnu_部件代碼", u"部件外字...", F::none, nullptr, 6},
    {u"mnu_構字", nullptr, u"-"},
    {u"mnu_構字", u"mnu_異體字根", u"異體字根..."},

    // Not available to the user.
    {nullptr, u"mnu_字樣", u"字樣", F::hidden, nullptr, 0, true},
    {u"mnu_字樣", u"mnu_參考字樣", u"參考字樣...", F::disabled},
    {u"mnu_字樣", u"mnu_字體風格", u"字體風格...", F::disabled},

    {nullptr, u"mnu編輯", u"編輯", F::none, nullptr, 0, true},
    {u"mnu編輯", u"mnu_複製", u"複製", F::none, "Ctrl+C"},
    {u"mnu編輯", u"mnu貼上", u"貼上", F::none, "Ctrl+V"},
    {u"mnu編輯", nullptr, u"-"},
    {u"mnu編輯", u"mnu_字型", u"設定字型..."},

    {nullptr, u"mnu_選項", u"選項", F::none, nullptr, 0, true},
    {u"mnu_選項", u"mnu_部件檢字選項", u"部件檢字", F::none, nullptr, 0, true},
    {u"mnu_部件檢字選項", u"mnu_字形孳乳逐級列出單一部件", u"部件檢字逐級列出部件與字形(限單一部件)", option},
    {u"mnu_部件檢字選項", u"mnu_字形孳乳只列字形不列部件", u"部件檢字只列字形不列部件", F::checkable},
    {u"mnu_部件檢字選項", nullptr, u"-"},
    {u"mnu_部件檢字選項", u"mnu_字形孳乳遵照輸入部件順序", u"部件檢字遵照輸入部件順序", F::checkable},
    {u"mnu_部件檢字選項", u"mnu_字形孳乳包含異寫部件", u"部件檢字包含異體字根", option},
    {u"mnu_部件檢字選項", u"mnu_字形孳乳採用SQL語法", u"部件檢字採用SQL Like語法", F::checkable},
    {u"mnu_選項", u"mnu_字形結構選項", u"字形結構", F::none, nullptr, 0, true},
    {u"mnu_字形結構選項", u"mnu_說文解形順序", u"字形結構依據說文解形順序列出小篆部件", option},
    {u"mnu_選項", u"mnu_字形索引選項", u"字形索引", F::none, nullptr, 0, true},
    {u"mnu_字形索引選項", u"mnu_遠東漢語大字典選項", u"漢語大字典(遠東圖書公司)", option},
    {u"mnu_字形索引選項", u"mnu_建宏漢語大字典選項", u"漢語大字典(建宏出版社)", option},
    {u"mnu_字形索引選項", nullptr, u"-"},
    {u"mnu_字形索引選項", u"mnu_中文大辭典選項", u"中文大辭典", option},
    {u"mnu_字形索引選項", nullptr, u"-"},
    {u"mnu_字形索引選項", u"mnu_說文解字詁林選項", u"說文解字詁林", option},
    {u"mnu_字形索引選項", u"mnu_中華說文解字選項", u"說文解字(中華書局)", option},
    {u"mnu_字形索引選項", nullptr, u"-"},
    {u"mnu_字形索引選項", u"mnu_金文編選項", u"金文編", option},
    {u"mnu_字形索引選項", u"mnu_金文詁林選項", u"金文詁林", option},
    {u"mnu_字形索引選項", u"mnu_殷周金文集成器號選項", u"殷周金文集成器號", option},
    {u"mnu_字形索引選項", u"mnu_殷周金文集成引得選項", u"殷周金文集成引得", option},
    {u"mnu_字形索引選項", nullptr, u"-"},
    {u"mnu_字形索引選項", u"mnu_甲骨刻辭類纂選項", u"殷墟甲骨刻辭類纂", option},
    {u"mnu_字形索引選項", u"mnu_甲骨文字詁林選項", u"甲骨文字詁林", option},
    {u"mnu_字形索引選項", u"mnu_甲骨文字集釋選項", u"甲骨文字集釋", option},
    {u"mnu_字形索引選項", nullptr, u"-"},
    {u"mnu_字形索引選項", u"mnu_楚系簡帛文字編選項", u"楚系簡帛文字編", option},
    {u"mnu_字形索引選項", u"mnu_楚系文字出處選項", u"楚系文字出處", option},
    {u"mnu_字形索引選項", nullptr, u"-"},
    {u"mnu_字形索引選項", u"mnu_Unicode選項", u"Unicode", option},
    {u"mnu_字形索引選項", u"mnu_Big5選項", u"Big5", option},
    {u"mnu_選項", u"mnu_字形演變選項", u"字形演變", F::none, nullptr, 0, true},
    {u"mnu_字形演變選項", u"mnu_甲骨文選項", u"甲骨文", option},
    {u"mnu_字形演變選項", u"mnu_金文選項", u"金文", option},
    {u"mnu_字形演變選項", u"mnu_楚系文字選項", u"楚系文字", option},
    {u"mnu_字形演變選項", u"mnu_小篆選項", u"小篆", option},
    {u"mnu_選項", u"mnu_複製選項", u"複製", F::none, nullptr, 0, true},
    {u"mnu_複製選項", u"mnu_複製到剪貼簿", u"自動複製選取字形到剪貼簿", option},
    {u"mnu_選項", u"mnu_儲存視窗設定", u"結束時儲存視窗設定", option | F::hidden | F::disabled},
    {u"mnu_選項", u"mnu_同時設定所有開啟視窗的字型大小及顏色", u"同時設定所有開啟視窗的字型大小及顏色",
     option | F::hidden | F::disabled},

    {nullptr, u"mnu_視窗", u"視窗", F::none, nullptr, 0, true},
    {u"mnu_視窗", u"mnu_水平並排", u"水平並排", F::disabled},
    {u"mnu_視窗", u"mnu_垂直並排", u"垂直並排"},
    {u"mnu_視窗", u"mnu_重疊顯示", u"重疊顯示"},
    {u"mnu_視窗", u"mnu_新增視窗", u"新增視窗", F::hidden | F::disabled},
    {u"mnu_視窗", u"mnu_排列圖示", u"排列圖示", F::disabled},
    {u"mnu_視窗", u"mnu_簡易瀏覽", u"預設開啟(基本)..."},
    {u"mnu_視窗", u"mnu_最佳瀏覽", u"預設開啟(進階)..."},

    {nullptr, u"mnu_說明", u"說明", F::none, nullptr, 0, true},
    {u"mnu_說明", u"mnu_說明主題", u"說明主題"},
    {u"mnu_說明", nullptr, u"-"},
    {u"mnu_說明", u"mnu_gkp", u"關於GlyphAtlas"},
};

} // namespace

// Returns a view of the whole static array, its length taken from the array, so the view stays
// valid for the program's life and nothing is copied. Only the 複製 and 貼上 entries carry shortcuts,
// Ctrl+C and Ctrl+V. Every other entry has a null shortcut. The index is 0 except on the mnu_部件代碼
// elements, and the submenu flag is off unless the entry opens a menu.
std::span<const MenuEntry> menuTable()
{
    // The array converts to the span implicitly, so adding or removing an entry needs no change
    // here.
    return entries;
}
