// The environment the batch office gets: a UTF-8 character type whatever
// the locale it is started from.
#include "Utf8Locale.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>

using office::libreoffice::withUtf8Locale;

namespace {

// One environment handed to withUtf8Locale and the entries it must come back with; `name` is used
// only to print the case.
struct LocaleCase {
    const char *name;
    std::vector<std::string> environment;
    std::vector<std::string> expected; // the same entries, in any order
};

// gtest's printing hook for this type, so a failing case reports its name instead of a dump of the
// struct's bytes.
void PrintTo(const LocaleCase &c, std::ostream *os)
{
    *os << c.name;
}

class Utf8Locale : public testing::TestWithParam<LocaleCase>
{
};

TEST_P(Utf8Locale, GivesTheOfficeAUtf8CharacterType)
{
    std::vector<std::string> given = withUtf8Locale(GetParam().environment);
    std::vector<std::string> expected = GetParam().expected;
    // The rule does not fix the order of the returned entries, so both lists are sorted before
    // they are compared.
    std::ranges::sort(given);
    std::ranges::sort(expected);
    EXPECT_EQ(given, expected);
}

// Every case whose effective locale is not UTF-8 expects LC_CTYPE=C.UTF-8 to be added. LC_ALL
// counts ahead of LANG in both directions, and a LC_CTYPE that is not UTF-8 or a LC_ALL=C is
// expected to be gone from the result.
INSTANTIATE_TEST_SUITE_P(
    Environments, Utf8Locale,
    testing::Values(
        LocaleCase{"no locale at all", {"HOME=/h"}, {"HOME=/h", "LC_CTYPE=C.UTF-8"}},
        LocaleCase{"POSIX by LANG", {"LANG=C", "HOME=/h"}, {"LANG=C", "HOME=/h", "LC_CTYPE=C.UTF-8"}},
        LocaleCase{"an empty LANG", {"LANG="}, {"LANG=", "LC_CTYPE=C.UTF-8"}},
        LocaleCase{"a UTF-8 LANG is kept", {"LANG=zh_TW.UTF-8"}, {"LANG=zh_TW.UTF-8"}},
        LocaleCase{"utf8 in any spelling", {"LANG=C.utf8"}, {"LANG=C.utf8"}},
        LocaleCase{"a Big5 LANG", {"LANG=zh_TW.BIG5"}, {"LANG=zh_TW.BIG5", "LC_CTYPE=C.UTF-8"}},
        LocaleCase{"LC_ALL=C wins over a UTF-8 LANG and is dropped",
                   {"LC_ALL=C", "LANG=zh_TW.UTF-8"}, {"LANG=zh_TW.UTF-8", "LC_CTYPE=C.UTF-8"}},
        LocaleCase{"a UTF-8 LC_ALL wins over LANG=C", {"LC_ALL=zh_TW.UTF-8", "LANG=C"}, {"LC_ALL=zh_TW.UTF-8", "LANG=C"}},
        LocaleCase{"a POSIX LC_CTYPE is replaced", {"LC_CTYPE=POSIX", "LANG=zh_TW.UTF-8"},
                   {"LANG=zh_TW.UTF-8", "LC_CTYPE=C.UTF-8"}},
        LocaleCase{"a name that only begins like LANG is not it", {"LANGUAGE=zh_TW.UTF-8"},
                   {"LANGUAGE=zh_TW.UTF-8", "LC_CTYPE=C.UTF-8"}}));

} // namespace
