#include "PinyinZhuyin.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

struct Reading {
    QString pinyin;
    QString zhuyin;
};

void PrintTo(const Reading &reading, std::ostream *os)
{
    *os << reading.pinyin.toStdString();
}

class PinyinZhuyin : public testing::TestWithParam<Reading>
{
};

TEST_P(PinyinZhuyin, GivesZhuyinAndToneDigit)
{
    EXPECT_EQ(zhuyinOfPinyin(GetParam().pinyin).toStdString(), GetParam().zhuyin.toStdString());
}

INSTANTIATE_TEST_SUITE_P(
    Syllables, PinyinZhuyin,
    testing::Values(
        // Initial and final, the four tones and the neutral one.
        Reading{u"mù"_s, u"ㄇㄨ4"_s}, Reading{u"ma"_s, u"ㄇㄚ5"_s}, Reading{u"jiāng"_s, u"ㄐㄧㄤ1"_s},
        Reading{u"shuǐ"_s, u"ㄕㄨㄟ3"_s}, Reading{u"bō"_s, u"ㄅㄛ1"_s}, Reading{u"ér"_s, u"ㄦ2"_s},
        // Syllables of ㄓ ㄔ ㄕ ㄖ ㄗ ㄘ ㄙ alone.
        Reading{u"zhī"_s, u"ㄓ1"_s}, Reading{u"rì"_s, u"ㄖ4"_s}, Reading{u"sì"_s, u"ㄙ4"_s},
        // y and w spellings; ui, iu and un for uei, iou, uen.
        Reading{u"yī"_s, u"ㄧ1"_s}, Reading{u"yǒu"_s, u"ㄧㄡ3"_s}, Reading{u"yuán"_s, u"ㄩㄢ2"_s},
        Reading{u"wéi"_s, u"ㄨㄟ2"_s}, Reading{u"wǔ"_s, u"ㄨ3"_s}, Reading{u"guì"_s, u"ㄍㄨㄟ4"_s},
        Reading{u"liù"_s, u"ㄌㄧㄡ4"_s}, Reading{u"lún"_s, u"ㄌㄨㄣ2"_s},
        // u after j, q, x is ü; ü after n, l is written.
        Reading{u"xué"_s, u"ㄒㄩㄝ2"_s}, Reading{u"jūn"_s, u"ㄐㄩㄣ1"_s}, Reading{u"qióng"_s, u"ㄑㄩㄥ2"_s},
        Reading{u"lǜ"_s, u"ㄌㄩ4"_s}, Reading{u"nüè"_s, u"ㄋㄩㄝ4"_s},
        // Interjections and ê.
        Reading{u"ń"_s, u"ㄋ2"_s}, Reading{u"hm"_s, u"ㄏㄇ5"_s}, Reading{u"ê"_s, u"ㄝ5"_s},
        // No Mandarin syllable.
        Reading{u"xyz"_s, u""_s}, Reading{u""_s, u""_s}));

TEST(TaiwanReading, IsTheSecondOfTwoReadings)
{
    EXPECT_EQ(taiwanReading(u"sēn shēn"_s), u"shēn"_s);
    EXPECT_EQ(taiwanReading(u"mù"_s), u"mù"_s);
    EXPECT_EQ(taiwanReading(u""_s), u""_s);
}

} // namespace
