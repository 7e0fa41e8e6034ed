/*
 * Checks how profile::GetPrivateProfileInt and GetPrivateProfileString read a key from a file each
 * test writes into its ProfileFolder: how a number or text is taken from the raw value bytes, when
 * the caller's default comes back, how names are matched after decoding, and how line breaks and
 * junk bytes are handled. The parameterized suites pair raw file bytes with the expected result,
 * and every test writes its file before reading it.
 */
#include "Profile.h"
#include "ProfileFolder.h"

#include <gtest/gtest.h>

#include <climits>

using namespace Qt::StringLiterals;

namespace {

// Default for text reads that no case's real value equals, so a result equal to it means the
// default came back.
const QString missing = u"(default)"_s;

// One integer read, taken with a default of 0, so an expected 0 can mean either a parsed zero or
// the default.
struct IntegerCase {
    QByteArray value; // the bytes after "k="
    int expected;
};

void PrintTo(const IntegerCase &c, std::ostream *os)
{
    PrintTo(c.value, os);
}

using IntegerRead = ProfileCases<IntegerCase>;

TEST_P(IntegerRead, TakesTheWholeNumberAtTheStartOfTheValue)
{
    folder.write("[s]\r\nk=" + GetParam().value + "\r\n");
    EXPECT_EQ(profile::GetPrivateProfileInt(u"s"_s, u"k"_s, 0, folder.file()), GetParam().expected);
}

// Leading blanks and an opening quote do not stop the number; an optional sign and decimal digits
// are taken up to the first other byte, so "1.9" gives 1 while "- 5" and "0x1F" give 0. Values
// past the int range clamp: "2147483648" gives INT_MAX and "-2147483649" gives INT_MIN.
INSTANTIATE_TEST_SUITE_P(
    Values, IntegerRead,
    testing::Values(IntegerCase{"12abc", 12}, IntegerCase{"-60", -60}, IntegerCase{"  7 ", 7},
                    IntegerCase{"", 0}, IntegerCase{"x1", 0}, IntegerCase{"1.9", 1},
                    IntegerCase{"1" + QByteArray(249, ' '), 1}, IntegerCase{"\t7\t", 7},
                    IntegerCase{"+5", 5}, IntegerCase{"007", 7}, IntegerCase{"-", 0},
                    IntegerCase{"- 5", 0}, IntegerCase{"0x1F", 0}, IntegerCase{"\"12\"", 12},
                    IntegerCase{bytes("12\0" "7"), 12}, IntegerCase{"\xA2\xB0\xA2\xB1", 0} /* full-width 12 */,
                    IntegerCase{"2147483647", INT_MAX}, IntegerCase{"2147483648", INT_MAX},
                    IntegerCase{"-2147483648", INT_MIN}, IntegerCase{"-2147483649", INT_MIN},
                    IntegerCase{"99999999999999999999999", INT_MAX},
                    IntegerCase{"-99999999999999999999999", INT_MIN}));

class ProfileRead : public testing::Test {
protected:
    ProfileFolder folder;
};

// The default comes back for an empty value, a value with no digits, a missing key, a missing
// section and a file that does not exist.
TEST_F(ProfileRead, IntegerGivesTheDefaultWhenThereIsNoNumber)
{
    folder.write(bytes("[s]\r\nempty=\r\nword=abc\r\n"));
    for (const QString &key : {u"empty"_s, u"word"_s, u"none"_s})
        EXPECT_EQ(profile::GetPrivateProfileInt(u"s"_s, key, 42, folder.file()), 42) << key.toStdString();
    EXPECT_EQ(profile::GetPrivateProfileInt(u"t"_s, u"empty"_s, 42, folder.file()), 42);
    EXPECT_EQ(profile::GetPrivateProfileInt(u"s"_s, u"k"_s, 42, folder.path() / "none.ini"), 42);
}

// One text read: the raw value bytes, the buffer size in bytes passed to the read, and the
// expected decoded text.
struct TextCase {
    QByteArray value; // the bytes after "k="
    int bufferSize;
    QString expected;
};

void PrintTo(const TextCase &c, std::ostream *os)
{
    PrintTo(c.value, os);
    *os << " in " << c.bufferSize << " bytes";
}

using TextRead = ProfileCases<TextCase>;

TEST_P(TextRead, GivesTheValueAsTheBufferHoldsIt)
{
    folder.write("[Font]\r\nfontname=" + GetParam().value + "\r\n");
    EXPECT_EQ(profile::GetPrivateProfileString(u"Font"_s, u"fontname"_s, missing,
                                               GetParam().bufferSize, folder.file()),
              GetParam().expected);
}

// The buffer keeps at most bufferSize - 1 bytes and drops a two-byte character cut at that limit:
// "abcdef" in 4 gives "abc", the six bytes of 標楷體 in 6 keep five bytes and so two characters, in 4
// one, and sizes 1 and 0 give "". Blanks around the value are trimmed but full-width blanks stay,
// one matching pair of quotes is removed, and a zero byte ends the value.
INSTANTIATE_TEST_SUITE_P(
    Values, TextRead,
    testing::Values(TextCase{"\xBC\xD0\xB7\xA2\xC5\xE9" + QByteArray(249, ' '), 256, u"標楷體"_s},
                    TextCase{" \t x y \t ", 256, u"x y"_s}, TextCase{"", 256, u""_s},
                    TextCase{"   ", 256, u""_s},
                    TextCase{"\xA1\x40x\xA1\x40", 256, u"\u3000x\u3000"_s} /* full-width blanks */,
                    TextCase{"\"quoted\"  ", 256, u"quoted"_s}, TextCase{"'q'", 256, u"q"_s},
                    TextCase{"\"\"", 256, u""_s}, TextCase{"\" a \"", 256, u" a "_s},
                    TextCase{"\"a'", 256, u"\"a'"_s}, TextCase{"\"", 256, u"\""_s},
                    TextCase{"a\"b\"", 256, u"a\"b\""_s}, TextCase{bytes("ab\0cd"), 256, u"ab"_s},
                    TextCase{"abcdef", 4, u"abc"_s}, TextCase{"abc", 4, u"abc"_s},
                    TextCase{"\xBC\xD0\xB7\xA2\xC5\xE9", 6, u"標楷"_s},
                    TextCase{"\xBC\xD0\xB7\xA2\xC5\xE9", 5, u"標楷"_s},
                    TextCase{"\xBC\xD0\xB7\xA2\xC5\xE9", 4, u"標"_s},
                    TextCase{"a\xBC\xD0", 3, u"a"_s}, TextCase{"abc", 1, u""_s},
                    TextCase{"abc", 0, u""_s}));

// An empty value present in the file gives "" rather than the default; only a missing file,
// section or key gives the default.
TEST_F(ProfileRead, TextGivesTheDefaultOnlyWhenFileSectionOrKeyIsMissing)
{
    EXPECT_EQ(profile::GetPrivateProfileString(u"Font"_s, u"fontname"_s, u"標楷體"_s, 256, folder.file()),
              u"標楷體"_s);
    folder.write(bytes("[Font]\r\nfontsize=12\r\nfontname=\r\n"));
    EXPECT_EQ(profile::GetPrivateProfileString(u"Font"_s, u"fontname"_s, u"標楷體"_s, 256, folder.file()),
              u""_s);
    EXPECT_EQ(profile::GetPrivateProfileString(u"Font"_s, u"none"_s, u"標楷體"_s, 256, folder.file()),
              u"標楷體"_s);
    EXPECT_EQ(profile::GetPrivateProfileString(u"Window"_s, u"fontname"_s, u"標楷體"_s, 256, folder.file()),
              u"標楷體"_s);
}

// The default is treated like a read value: trailing blanks go, leading ones stay, and it is cut
// to the buffer, so 5 bytes leave two of its three characters.
TEST_F(ProfileRead, DefaultLosesItsTrailingBlanksAndFitsTheBuffer)
{
    EXPECT_EQ(profile::GetPrivateProfileString(u"s"_s, u"k"_s, u" 標楷體 \t "_s, 256, folder.file()),
              u" 標楷體"_s);
    EXPECT_EQ(profile::GetPrivateProfileString(u"s"_s, u"k"_s, u"標楷體"_s, 5, folder.file()), u"標楷"_s);
}

// One name lookup: the whole file's bytes, the section and key asked for, and the value expected.
struct NameCase {
    QByteArray file;
    QString section;
    QString key;
    QString expected; // `missing` when the read gives the default
};

void PrintTo(const NameCase &c, std::ostream *os)
{
    PrintTo(c.file, os);
    *os << " [" << c.section.toStdString() << "] " << c.key.toStdString();
}

using NameMatch = ProfileCases<NameCase>;

TEST_P(NameMatch, FindsTheKeyByItsDecodedName)
{
    folder.write(GetParam().file);
    EXPECT_EQ(profile::GetPrivateProfileString(GetParam().section, GetParam().key, missing, 256,
                                               folder.file()),
              GetParam().expected);
}

// Names are trimmed and matched ignoring ASCII case, but only whole decoded names count and
// full-width letters never equal ASCII ones. An unclosed "[" still names a section, text after "]"
// is ignored, keys before the first section belong to none, a line without "=" is skipped, only
// the first [s] is searched and its first matching key wins, the value starts after the first "=",
// and ";" starts no comment.
INSTANTIATE_TEST_SUITE_P(
    Names, NameMatch,
    testing::Values(
        NameCase{"[Font]\r\nFontName=a\r\n", u"FONT"_s, u"fontname"_s, u"a"_s},
        NameCase{"  [ Font ]  \r\n \t fontname \t = a\r\n", u"Font"_s, u"fontname"_s, u"a"_s},
        NameCase{"[Font]\r\nfontname=a\r\n", u" Font\t"_s, u" fontname "_s, u"a"_s},
        NameCase{"[\xA6\x72\xB6\xB0]\r\n\xB1\x60\xA5\xCE\xA6\x72=1\r\n", u"字集"_s, u"常用字"_s, u"1"_s},
        NameCase{"[\xA6\x72\xB6\xB0]\r\n\xB1\x60\xA5\xCE\xA6\x72=1\r\n", u"字集"_s, u"常用"_s, missing},
        // full-width letters are other names, also when only their case differs
        NameCase{"[\xA2\xD4ont]\r\nk=1\r\n", u"Font"_s, u"k"_s, missing},
        NameCase{"[\xA2\xD4ont]\r\nk=1\r\n", u"Ｆont"_s, u"k"_s, u"1"_s},
        NameCase{"[\xA2\xD4ont]\r\nk=1\r\n", u"ｆont"_s, u"k"_s, missing},
        NameCase{"[Font]\r\n\xA2\xD4=1\r\n", u"Font"_s, u"f"_s, missing},
        // 也 is A4 5D: its trail byte is "]"
        NameCase{"[\xA4\x5D]\r\n\xA4\x5D=\xA4\x5D\r\n", u"也"_s, u"也"_s, u"也"_s},
        NameCase{"[name\r\nk=1\r\n", u"name"_s, u"k"_s, u"1"_s},
        NameCase{"[s] junk=2\r\nk=1\r\n", u"s"_s, u"k"_s, u"1"_s},
        NameCase{"k=1\r\n[s]\r\n", u"s"_s, u"k"_s, missing},
        NameCase{"k=1\r\n[s]\r\n", u""_s, u"k"_s, missing},
        NameCase{"[s]\r\nk\r\nk=2\r\n", u"s"_s, u"k"_s, u"2"_s},
        NameCase{"[s]\r\nk=1\r\nk=2\r\n", u"s"_s, u"k"_s, u"1"_s},
        NameCase{"[s]\r\nk=1\r\n[s]\r\nk=2\r\nj=3\r\n", u"s"_s, u"k"_s, u"1"_s},
        NameCase{"[s]\r\nk=1\r\n[s]\r\nk=2\r\nj=3\r\n", u"s"_s, u"j"_s, missing},
        NameCase{"[s]\r\n[t]\r\nk=1\r\n", u"s"_s, u"k"_s, missing},
        NameCase{"[s]\r\na=b=c\r\n", u"s"_s, u"a"_s, u"b=c"_s},
        NameCase{"[s]\r\n=v\r\n", u"s"_s, u""_s, u"v"_s},
        NameCase{"[s]\r\n;k=1\r\n", u"s"_s, u";k"_s, u"1"_s}));

using LineBreaks = ProfileCases<QByteArray>;

// Each file holds the same three keys with its own line breaks; CR, LF, CRLF and LF CR each end a
// line, and a stray byte just before a break does not join it to the next line.
TEST_P(LineBreaks, SeparateLinesAlike)
{
    folder.write(GetParam());
    EXPECT_EQ(profile::GetPrivateProfileInt(u"s"_s, u"k"_s, 0, folder.file()), 1);
    EXPECT_EQ(profile::GetPrivateProfileInt(u"t"_s, u"k"_s, 0, folder.file()), 2);
    EXPECT_EQ(profile::GetPrivateProfileInt(u"t"_s, u"j"_s, 0, folder.file()), 3);
}

INSTANTIATE_TEST_SUITE_P(Files, LineBreaks,
                         testing::Values(bytes("[s]\r\nk=1\r\n[t]\r\nk=2\r\nj=3\r\n"),
                                         bytes("[s]\nk=1\n[t]\nk=2\nj=3\n"),
                                         bytes("[s]\rk=1\r[t]\rk=2\rj=3\r"),
                                         bytes("[s]\r\nk=1\n\r[t]\rk=2\r\n\nj=3"),
                                         bytes("\xA4\r[s]\xA4\nk=1\xA4\r\n[t]\nk=2\x00\nj=3\xFF")));

// Bytes that form no section line give the default for every name asked, even the empty name and
// "=".
TEST_F(ProfileRead, FileOfGarbageReadsAsEmpty)
{
    folder.write(bytes("\x00\x01\xFF\xFE\xA4\r\n\x80\x80 garbage \x00 \n\n\xA4=\xFF\r====\t\x00"));
    EXPECT_EQ(profile::GetPrivateProfileInt(u""_s, u""_s, 5, folder.file()), 5);
    EXPECT_EQ(profile::GetPrivateProfileInt(u""_s, u"="_s, 5, folder.file()), 5);
    EXPECT_EQ(profile::GetPrivateProfileString(u"s"_s, u"k"_s, u"d"_s, 256, folder.file()), u"d"_s);
}

// Passing the folder itself as the file gives the defaults, as a missing file would.
TEST_F(ProfileRead, FolderGivenAsFileReadsAsMissing)
{
    EXPECT_EQ(profile::GetPrivateProfileInt(u"s"_s, u"k"_s, 5, folder.path()), 5);
    EXPECT_EQ(profile::GetPrivateProfileString(u"s"_s, u"k"_s, u"d"_s, 256, folder.path()), u"d"_s);
}

} // namespace
