#pragma once

// Components that a user types as the standard character they look like.

// A component and the standard character.
struct LookAlike {
    char32_t component;
    char16_t standard;
};

// Components that the Taiwan standard writes as the standard character
// itself: they take its code, so that their formulas hold it (理 is 王 beside
// 里). The 玉 radical 𤣩 is written as 王.
inline constexpr LookAlike writtenAsStandard[] = {
    {0x248E9, u'王'},
};

// Components that only look like a standard character: they keep a code of
// their own and are tied to it in 異寫字根, beside the radical characters
// that Unicode gives an equivalent ideograph (⺊ and 卜). The top of 今 𠆢
// looks like 人.
inline constexpr LookAlike lookingLikeStandard[] = {
    {0x201A2, u'人'},
};
