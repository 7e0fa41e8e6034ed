#pragma once

#include <QString>

// Readings as 注音 stores them: Zhuyin followed by the tone digit 1 to 5 (5 the
// neutral tone), converted from Hanyu Pinyin with tone marks ("mù" gives
// "ㄇㄨ4", "ma" gives "ㄇㄚ5"). Pinyin splits into an initial and a final,
// each with its Zhuyin; the spelling rules of y, w and ü are undone first.

// The Zhuyin of one pinyin syllable; "" for a syllable that is no Mandarin
// syllable.
QString zhuyinOfPinyin(const QString &syllable);

// The Taiwan reading of a kMandarin value: the second of two readings, else
// the only one.
QString taiwanReading(const QString &mandarin);
