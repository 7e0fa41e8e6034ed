#include "Codepage950.h"

#include <gtest/gtest.h>

namespace {

struct UserDefinedRange {
    int firstLead;
    int lastLead;
    int firstTrail; // of the first lead byte; later lead bytes start at 0x40
    char16_t firstCode;
};

// The user-defined rows in the order in which they fill the private-use area.
constexpr UserDefinedRange userDefinedRanges[] = {
    {0xFA, 0xFE, 0x40, 0xE000},
    {0x8E, 0xA0, 0x40, 0xE311},
    {0x81, 0x8D, 0x40, 0xEEB8},
    {0xC6, 0xC8, 0xA1, 0xF6B1},
};

bool isTrailByte(int b) { return (b >= 0x40 && b <= 0x7E) || (b >= 0xA1 && b <= 0xFE); }

QByteArray big5(int code)
{
    const char bytes[] = {char(code >> 8), char(code & 0xFF)};
    return QByteArray(bytes, 2);
}

TEST(Codepage950, EveryUserDefinedCodeMapsBothWaysToItsPrivateUseCharacter)
{
    int count = 0;
    for (const auto &range : userDefinedRanges) {
        char16_t expected = range.firstCode;
        for (int lead = range.firstLead; lead <= range.lastLead; ++lead) {
            const int firstTrail = lead == range.firstLead ? range.firstTrail : 0x40;
            for (int trail = firstTrail; trail <= 0xFE; ++trail) {
                if (!isTrailByte(trail))
                    continue;
                const QByteArray bytes = big5(lead << 8 | trail);
                const QString text = codepage950::toUnicode(bytes);
                ASSERT_EQ(text, QString(QChar(expected))) << std::hex << (lead << 8 | trail);
                ASSERT_EQ(codepage950::fromUnicode(text), bytes) << std::hex << int(expected);
                ++expected;
                ++count;
            }
        }
    }
    EXPECT_EQ(count, 6217);
}

TEST(Codepage950, CompositionSymbolsAndStandardCharacters)
{
    struct Case {
        int big5;
        char16_t unicode;
    };
    const Case cases[] = {
        {0xFA40, 0xE000}, {0x8DF1, 0xF6A3}, {0x8DFE, 0xF6B0}, {0xC8FE, 0xF848},
        {0xA4A4, u'中'},  {0xA4E5, u'文'},  {0xBCD0, u'標'},  {0xA1B4, u'●'},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(codepage950::toUnicode(big5(c.big5)), QString(QChar(c.unicode))) << std::hex << c.big5;
        EXPECT_EQ(codepage950::fromUnicode(QString(QChar(c.unicode))), big5(c.big5)) << std::hex << c.big5;
    }
}

TEST(Codepage950, MixedTextRoundTrips)
{
    const QString text = QStringLiteral("abc 標楷體外字集一 \uF6A4\uE000=1");
    EXPECT_EQ(codepage950::toUnicode(codepage950::fromUnicode(text)), text);
    EXPECT_EQ(codepage950::fromUnicode(u"A"), QByteArray("A"));
}

// ASCII text is read without the converter: it must read as the converter
// reads it, every byte below 0x80 as itself, alone or beside Big5 codes.
TEST(Codepage950, AsciiBytesAreThemselvesWithOrWithoutBig5Codes)
{
    QByteArray ascii;
    QString expected;
    for (int b = 0; b < 0x80; ++b) {
        ascii.append(char(b));
        expected.append(QChar(b));
    }
    EXPECT_EQ(codepage950::toUnicode(ascii), expected);
    EXPECT_EQ(codepage950::toUnicode(ascii + big5(0xA4A4)), expected + u'中');
    EXPECT_EQ(codepage950::toUnicode(QByteArray()), QString());
    EXPECT_EQ(codepage950::toUnicode(QByteArray("/opt/glyphkeep/glyphkeep")), u"/opt/glyphkeep/glyphkeep");
}

TEST(Codepage950, UnmappableCharactersBecomeQuestionMarks)
{
    EXPECT_EQ(codepage950::fromUnicode(u"中\u00E9文"), QByteArray("\xA4\xA4?\xA4\xE5"));
    EXPECT_EQ(codepage950::fromUnicode(QString::fromUtf8("\xF0\x9F\x98\x80")), QByteArray("?"));
}

// Characters without a code that the codec would skip: each must leave its "?"
// between its neighbours.
struct Unmappable {
    const char *name;
    std::u16string text;
};

class UnmappableCharacter : public testing::TestWithParam<Unmappable> {};

TEST_P(UnmappableCharacter, BecomesOneQuestionMark)
{
    // Not fromStdU16String: it would take U+FEFF for a byte order mark and drop it.
    const QString character(reinterpret_cast<const QChar *>(GetParam().text.data()), qsizetype(GetParam().text.size()));
    EXPECT_EQ(codepage950::fromUnicode(character), QByteArray("?"));
    EXPECT_EQ(codepage950::fromUnicode(QStringLiteral("中") + character + QStringLiteral("文")), QByteArray("\xA4\xA4?\xA4\xE5"));
    EXPECT_EQ(codepage950::fromUnicode(character + character + QStringLiteral("a")), QByteArray("??a"));
}

INSTANTIATE_TEST_SUITE_P(
    DefaultIgnorableAndBroken, UnmappableCharacter,
    testing::Values(Unmappable{"VariationSelector1", u"\uFE00"}, Unmappable{"ZeroWidthSpace", u"\u200B"},
                    Unmappable{"ByteOrderMark", u"\uFEFF"}, Unmappable{"SoftHyphen", u"\u00AD"},
                    Unmappable{"VariationSelector17", u"\U000E0100"},
                    Unmappable{"CombiningGraphemeJoiner", u"\u034F"},
                    Unmappable{"LoneHighSurrogate", std::u16string(1, char16_t(0xD800))},
                    Unmappable{"LoneLowSurrogate", std::u16string(1, char16_t(0xDC00))}),
    [](const testing::TestParamInfo<Unmappable> &info) { return std::string(info.param.name); });

TEST(Codepage950, AHighSurrogateBeforeAnotherCharacterIsOneQuestionMark)
{
    const QString text = QString(QChar(0xD800)) + QStringLiteral("中") + QChar(0xD83D) + QChar(0xDE00);
    EXPECT_EQ(codepage950::fromUnicode(text), QByteArray("?\xA4\xA4?"));
}

TEST(Codepage950, InvalidBytesDecodeToReplacementWithoutLosingNeighbours)
{
    // A lead byte cut off at the end of the input.
    EXPECT_EQ(codepage950::toUnicode(QByteArray("\xA4\xA4\xA4")), QString::fromUtf8("中\uFFFD"));
    // Every call starts clean: the cut-off lead byte does not reach the next call.
    EXPECT_EQ(codepage950::toUnicode(QByteArray("A")), QStringLiteral("A"));
    EXPECT_TRUE(codepage950::toUnicode(QByteArray("\xA4\x20x")).endsWith(u'x'));
    EXPECT_TRUE(codepage950::toUnicode({}).isEmpty());
}

} // namespace
