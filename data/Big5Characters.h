#pragma once

#include <vector>

class UnihanProperties;

// A standard Big5 character: level 1 A440-C67E (the frequent characters),
// level 2 C940-F9D5.
struct Big5Character {
    int code = 0;
    char32_t character = 0;
};

// The standard Big5 characters of kBigFive in code order (13,053 in the
// Unihan database, among them the compatibility ideographs U+FA0C and U+FA0D
// of the two codes that repeat a character).
std::vector<Big5Character> standardBig5Characters(const UnihanProperties &unihan);

bool isBig5LevelOne(int code);
