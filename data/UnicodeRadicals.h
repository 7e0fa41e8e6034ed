#pragma once

#include <QHash>

#include <filesystem>
#include <vector>

// The Kangxi radical numbers 1 to 214 and the ideograph of each, from
// Unicode's CJKRadicals.txt (lines "number; radical character; ideograph";
// the numbers with a prime, the simplified radicals, are left out).
struct KangxiRadical {
    int number = 0;
    char32_t ideograph = 0;
};
std::vector<KangxiRadical> readKangxiRadicals(const std::filesystem::path &file);

// From Unicode's EquivalentUnifiedIdeograph.txt: for an ideograph outside the
// Basic Multilingual Plane, the CJK radical character (U+2E80 to U+2FDF) that
// stands for it, such as U+2EAE ⺮ for U+25AD7 𥫗. The first such radical
// wins.
QHash<char32_t, char32_t> readRadicalStandIns(const std::filesystem::path &file);

// From the same file: each radical character and its equivalent ideograph
// (U+2EBC ⺼ and U+8089 肉).
QHash<char32_t, char32_t> readRadicalEquivalents(const std::filesystem::path &file);
