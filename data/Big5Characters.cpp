/*
 * Collects the standard Big5 characters from Unihan's kBigFive values: those whose code falls in
 * level 1 or level 2, sorted by code. isBig5LevelOne tests the first range by itself.
 */
#include "Big5Characters.h"

#include "UnihanProperties.h"

#include <algorithm>

namespace {

constexpr int levelOneFirst = 0xA440;
constexpr int levelOneLast = 0xC67E;
constexpr int levelTwoFirst = 0xC940;
constexpr int levelTwoLast = 0xF9D5;

} // namespace

bool isBig5LevelOne(int code)
{
    return code >= levelOneFirst && code <= levelOneLast;
}

std::vector<Big5Character> standardBig5Characters(const UnihanProperties &unihan)
{
    std::vector<Big5Character> characters;
    const QHash<char32_t, QString> &codes = unihan.values(unihan::bigFive);
    for (auto it = codes.cbegin(); it != codes.cend(); ++it) {
        // The value is read as hexadecimal. Text that fails to parse gives 0, which lies in
        // neither range, so the character is dropped.
        const int code = it.value().toInt(nullptr, 16);
        if (isBig5LevelOne(code) || (code >= levelTwoFirst && code <= levelTwoLast))
            characters.push_back({code, it.key()});
    }
    std::sort(characters.begin(), characters.end(),
              [](const Big5Character &a, const Big5Character &b) { return a.code < b.code; });
    return characters;
}
