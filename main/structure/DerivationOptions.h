#pragma once

#include <QString>

#include <functional>

// The glyph set a component search is limited to, chosen in the main
// window's menu 字集.
struct GlyphSet {
    QString setField;   // the 檢字表 field that marks members
    QString setFilter;  // the members as a condition over 檢字表 (fixed SQL text)
    QString countField; // 組字字數 counted within the set
    // Nonzero for the set of the numbers 1 to lastNumber (Big5): a row with a
    // greater 編號 lies outside it. 0: a row lies outside when its set field
    // is Null or 0.
    qint32 lastNumber = 0;
};

// What the component search reads of the main window's options at the
// moment it loads.
struct DerivationOptions {
    bool listLevels = false; // mnu_字形孳乳逐級列出單一部件
    bool inputOrder = false; // mnu_字形孳乳遵照輸入部件順序
    bool altForms = false;   // mnu_字形孳乳包含異寫部件
    bool sqlSyntax = false;  // mnu_字形孳乳採用SQL語法
    // The stored option [選項] 逐級列出 reads 1. The menu commands keep it in
    // step with listLevels, but the search tests each where it does.
    bool listLevelsStored = false;
    GlyphSet glyphSet;
};

// The options from the check marks of the main window's menu items (by item
// name) and the stored text of [選項] 逐級列出. The glyph set is that of the
// first checked of mnu_常用字, mnu_Big5, mnu_簡化字總表 and mnu_漢語大字典;
// with none checked, every glyph (編號 > 0).
DerivationOptions derivationOptions(const std::function<bool(const QString &menuItem)> &isChecked,
                                    const QString &storedListLevels);
