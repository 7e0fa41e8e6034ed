#include "FontCvtBitmap.h"

#include <gtest/gtest.h>

#include <utility>

using namespace Qt::StringLiterals;

namespace {

class IsBig5 : public testing::TestWithParam<std::pair<QString, bool>> {};

TEST_P(IsBig5, TellsStandardCharactersApart)
{
    EXPECT_EQ(FontCvtBitmap::IsBig5Character(GetParam().first), GetParam().second)
        << GetParam().first.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Characters, IsBig5,
    testing::Values(std::pair(u"一"_s, true),   // A440, first of the frequent characters
                    std::pair(u"籲"_s, true),   // C67E, their last
                    std::pair(u"乂"_s, true),   // C940, first of the less frequent
                    std::pair(u"龘"_s, true),   // F9D5, their last
                    std::pair(u"一A"_s, true),  // only the first character counts
                    std::pair(u"A一"_s, false), std::pair(u"A"_s, false), std::pair(u""_s, false),
                    std::pair(u"，"_s, false),  // A141, a Big5 symbol
                    std::pair(QString(QChar(0xF6A4)), false), // composition symbol, 8DF2
                    std::pair(QString(QChar(0xE000)), false), // user-defined row FA40
                    std::pair(QString(QChar(0xF848)), false), // user-defined row C8FE
                    std::pair(u"𠀀"_s, false),  // beyond the code page
                    std::pair(u"é"_s, false)));

} // namespace
