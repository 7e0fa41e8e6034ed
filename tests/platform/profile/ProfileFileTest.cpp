/*
 * Checks that ProfileFile keeps a file's bytes exactly: contents() returns its input unchanged
 * whatever its line breaks, zero bytes or undecodable bytes, and setValue rewrites only the line
 * of the key it sets.
 */
#include "ProfileFile.h"
#include "ProfileFolder.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class ProfileFileBytes : public testing::TestWithParam<QByteArray> {};

TEST_P(ProfileFileBytes, GivesBackTheBytesItWasMadeFrom)
{
    EXPECT_EQ(ProfileFile(GetParam()).contents(), GetParam());
}

INSTANTIATE_TEST_SUITE_P(
    Files, ProfileFileBytes,
    testing::Values(QByteArray(), bytes("\r\n"), bytes("\n\r"), bytes("\r\r\n\n"),
                    bytes("[s]\r\nk=1\r\n"), bytes("[s]\nk=1"), bytes("[s]\rk=1\r"),
                    bytes("[s]\r\n\x00\x00\r\nk=\xA4\xA4\x80\xFF\xA4\r\n"),
                    bytes("  [ s ] x\t\r\n\t k \t= v \t\r\n\r\n\r\n"), bytes("\xA4\r\xA4\n\xA4")));

TEST(ProfileFile, EditsOnlyTheLineItChanges)
{
    const QByteArray before = bytes("\x00junk\xFF\r\n[s]\rk=1\r\n\xA4\xA4\n");
    ProfileFile file(before);
    // Only the value on the k line changes; the junk line, the lone CR after [s] and the last
    // LF-ended line stay as they were.
    file.setValue(u"s", u"k", u"22");
    EXPECT_EQ(file.contents(), bytes("\x00junk\xFF\r\n[s]\rk=22\r\n\xA4\xA4\n"));
    EXPECT_EQ(file.value(u"s", u"k"), u"22"_s);
}

} // namespace
