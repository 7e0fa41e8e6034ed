#pragma once

// The variant-written roots of table 異寫字根: a root as written in a part of
// a character (字根, such as 氵 on the left of 江) and the root it writes
// (異寫, 水). The derived keys 字根序二 and 字根組二 replace the first by the
// second, so that a formula typed with either finds the same glyphs. ⻊ and
// ⺮ are the radical characters that write 𧾷 and 𥫗 in formulas; ⺼, the 肉
// radical of 肝, is tied to 月, which it looks like and is typed as.
struct AltFormRoot {
    char16_t root;
    char16_t standard;
};

inline constexpr AltFormRoot altFormRoots[] = {
    {u'氵', u'水'}, {u'扌', u'手'}, {u'忄', u'心'}, {u'亻', u'人'}, {u'糹', u'糸'}, {u'訁', u'言'},
    {u'釒', u'金'}, {u'飠', u'食'}, {u'艹', u'艸'}, {u'辶', u'辵'}, {u'刂', u'刀'}, {u'犭', u'犬'},
    {u'礻', u'示'}, {u'衤', u'衣'}, {u'灬', u'火'}, {u'攵', u'攴'}, {u'罒', u'网'}, {u'⺼', u'月'},
    {u'⻊', u'足'}, {u'⺮', u'竹'},
};
