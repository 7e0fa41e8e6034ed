/*
 * Tests profile::WritePrivateProfileString and profile::WritePrivateProfileStrings on files of raw
 * bytes. Each case puts starting bytes in the profile file through ProfileFolder, makes one or
 * more writes, then compares the file's exact bytes and what GetPrivateProfileString or
 * GetPrivateProfileInt reads back. Parameterised suites cover edits at byte level, line break
 * styles, and which names and values are accepted. Fixture tests cover new files in code page 950,
 * replacement by rename that keeps hard links and permissions, failures that must leave the file
 * and folder as they were, and removal of leftover temporary files. folderEntries proves that no
 * stray file remains.
 */
#include "FileSizeLimit.h"
#include "Profile.h"
#include "ProfileFolder.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// One write case: the file's bytes before, the section, key and value written, and the exact bytes
// the whole file must hold afterwards.
struct Edit {
    QByteArray before;
    QString section;
    QString key;
    QString value;
    QByteArray after;
};

// GoogleTest finds this overload by argument-dependent lookup to name a failing parameter; it
// prints the starting bytes and the write but not the expected bytes.
void PrintTo(const Edit &edit, std::ostream *os)
{
    PrintTo(edit.before, os);
    *os << " [" << edit.section.toStdString() << "] " << edit.key.toStdString() << '='
        << edit.value.toStdString();
}

using OneWrite = ProfileCases<Edit>;

// Both the whole file and the read-back are checked, so a write that touched any other byte, or
// put the value where the reader does not look, fails. "(default)" differs from every value, so a
// key the reader cannot find shows as a mismatch.
TEST_P(OneWrite, ChangesOneLineAndKeepsEveryOtherByte)
{
    const Edit &edit = GetParam();
    folder.write(edit.before);
    ASSERT_TRUE(profile::WritePrivateProfileString(edit.section, edit.key, edit.value, folder.file()));
    EXPECT_EQ(folder.read(), edit.after);
    EXPECT_EQ(profile::GetPrivateProfileString(edit.section, edit.key, u"(default)"_s, 256,
                                               folder.file()),
              edit.value);
}

// Lines before [Font] that must come through unchanged: a comment with high bytes, a key before
// any section, and a value with spaces around "=" in another section.
const QByteArray head = bytes("; \xA4\xA4 \x80\xFF\r\n"
                              "fontname=before any section\r\n"
                              "[Convert]\r\n"
                              "path = C:\\x \r\n"
                              "[Font]\r\n");
// Lines after the edited one: trailing spaces, NUL and high bytes inside a line, a blank line, a
// lone LF break and a last line with no break.
const QByteArray tail = bytes("fontsize=12   \r\n"
                              "junk \x00\xFF\x80 line\r\n"
                              "\r\n"
                              "[Other]\n"
                              "fontname=keep");
// A file with no section, NULs, CR-only breaks and a line of "=" signs; a write may only append to
// it. It ends without a break, so the expected bytes add "\r\n" before the new [s].
const QByteArray garbage =
    bytes("\x00\x01\xFF\xFE\xA4\r\n\x80\x80 garbage \x00 \n\n\xA4=\xFF\r====\t\x00");

// Section and key names match without case, and only the first matching section is searched:
// "FONT" edits [Font] and keeps "FontName", and b=3 goes into [s] although [S] has b. Worked
// example: in "[s]\r\na=1\r\n; note\r\n\r\n \t\r\n[t]" the comment is the last non-blank line, so
// c=3 goes after it and the blank and tab-only lines stay before [t]. A file with no break at all,
// like "[s]", gets "\r\n".
INSTANTIATE_TEST_SUITE_P(
    Edits, OneWrite,
    testing::Values(
        // the value is replaced where the key stands, as code page 950 bytes
        Edit{head + bytes("  fontname \t=  \xB2\xD3\xA9\xFA\xC5\xE9   \r\n") + tail, u"Font"_s,
             u"fontname"_s, u"標楷體"_s, head + bytes("fontname=\xBC\xD0\xB7\xA2\xC5\xE9\r\n") + tail},
        // the key keeps the file's spelling; a second line of it stays
        Edit{"[Font]\r\nFontName=a\r\nfontname=b\r\n", u"FONT"_s, u"fontname"_s, u"c"_s,
             "[Font]\r\nFontName=c\r\nfontname=b\r\n"},
        // a missing key goes after the section's last non-blank line
        Edit{"[s]\r\na=1\r\n; note\r\n\r\n \t\r\n[t]\r\n", u"s"_s, u"c"_s, u"3"_s,
             "[s]\r\na=1\r\n; note\r\nc=3\r\n\r\n \t\r\n[t]\r\n"},
        Edit{"[s]\r\n\r\n[t]\r\nb=2\r\n\r\n", u"t"_s, u"k"_s, u"v"_s,
             "[s]\r\n\r\n[t]\r\nb=2\r\nk=v\r\n\r\n"},
        Edit{"[s]\r\n\r\n[t]\r\n", u"s"_s, u"k"_s, u"v"_s, "[s]\r\nk=v\r\n\r\n[t]\r\n"},
        Edit{"[s]\r\na=1\r\n[S]\r\nb=2\r\n", u"s"_s, u"b"_s, u"3"_s,
             "[s]\r\na=1\r\nb=3\r\n[S]\r\nb=2\r\n"},
        // 也 is A4 5D: its trail byte is "]"
        Edit{"[\xA4\x5D]\r\na=1\r\n", u"也"_s, u"b"_s, u"2"_s, "[\xA4\x5D]\r\na=1\r\nb=2\r\n"},
        // a missing section goes at the end of the file
        Edit{"[s]\r\na=1\r\n\r\n", u"t"_s, u"b"_s, u"2"_s, "[s]\r\na=1\r\n\r\n[t]\r\nb=2\r\n"},
        Edit{garbage, u"s"_s, u"k"_s, u"v"_s, garbage + "\r\n[s]\r\nk=v\r\n"},
        // a last line without line break keeps it unless a line follows
        Edit{"[s]\na=1", u"s"_s, u"a"_s, u"2"_s, "[s]\na=2"},
        Edit{"[s]\na=1", u"s"_s, u"b"_s, u"3"_s, "[s]\na=1\nb=3\n"},
        Edit{"[s]", u"s"_s, u"b"_s, u"3"_s, "[s]\r\nb=3\r\n"}));

class ProfileWrite : public testing::Test {
protected:
    // Writes one value to the fixture's profile file and returns the writer's result.
    bool write(const QString &section, const QString &key, const QString &value)
    {
        return profile::WritePrivateProfileString(section, key, value, folder.file());
    }

    QStringList folderEntries() const
    {
        // Hidden entries are listed too, so a leftover temporary file whose name starts with a dot
        // would still break the equality checks.
        return QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }

    ProfileFolder folder;
};

// The padded values check that the writer stores trailing spaces as given: "2" left-justified to
// 250 is "2" plus 249 spaces. The readers still give 2, -60 and the name without the spaces, and
// only the one profile file exists afterwards.
TEST_F(ProfileWrite, CreatesAMissingFileInBig5WithTheValuesAsGiven)
{
    ASSERT_TRUE(write(u"Start"_s, u"first"_s, u"2"_s.leftJustified(250)));
    ASSERT_TRUE(write(u"Window"_s, u"left"_s, u"-60"_s.leftJustified(255)));
    ASSERT_TRUE(write(u"Font"_s, u"fontname"_s, u"標楷體"_s.leftJustified(255)));
    ASSERT_TRUE(write(u"字集"_s, u"常用字"_s, u"1"_s.leftJustified(250)));
    ASSERT_TRUE(write(u"選項"_s, u"copy"_s, u"1"_s));

    EXPECT_EQ(folder.read(),
              "[Start]\r\nfirst=2" + QByteArray(249, ' ') + "\r\n"
              "[Window]\r\nleft=-60" + QByteArray(252, ' ') + "\r\n"
              "[Font]\r\nfontname=\xBC\xD0\xB7\xA2\xC5\xE9" + QByteArray(252, ' ') + "\r\n"
              "[\xA6\x72\xB6\xB0]\r\n\xB1\x60\xA5\xCE\xA6\x72=1" + QByteArray(249, ' ') + "\r\n"
              "[\xBF\xEF\xB6\xB5]\r\ncopy=1\r\n");
    EXPECT_EQ(profile::GetPrivateProfileInt(u"Start"_s, u"first"_s, 0, folder.file()), 2);
    EXPECT_EQ(profile::GetPrivateProfileInt(u"Window"_s, u"left"_s, 0, folder.file()), -60);
    EXPECT_EQ(profile::GetPrivateProfileString(u"Font"_s, u"fontname"_s, u""_s, 256, folder.file()),
              u"標楷體"_s);
    EXPECT_EQ(profile::GetPrivateProfileInt(u"字集"_s, u"常用字"_s, 0, folder.file()), 1);
    EXPECT_EQ(folderEntries(), QStringList{u"glyphkeep.ini"_s});
}

TEST_F(ProfileWrite, WritesQuestionMarksForCharactersWithoutBig5Code)
{
    ASSERT_TRUE(write(u"s"_s, u"k"_s, u"a\u00E9\U0001F600b"_s));
    EXPECT_EQ(folder.read(), bytes("[s]\r\nk=a??b\r\n"));
}

using LineBreakStyle = ProfileCases<QByteArray>;

TEST_P(LineBreakStyle, EditsKeepTheFilesLineBreaks)
{
    const QByteArray br = GetParam();
    // The replacement, the key added to [s] and the new section [u] all use the file's own break.
    // [u] is appended after "b=2" with no blank line added.
    folder.write("[s]" + br + "a=1" + br + br + "[t]" + br + "b=2" + br);
    const auto file = folder.file();
    ASSERT_TRUE(profile::WritePrivateProfileString(u"s"_s, u"a"_s, u"9"_s, file));
    ASSERT_TRUE(profile::WritePrivateProfileString(u"s"_s, u"c"_s, u"3"_s, file));
    ASSERT_TRUE(profile::WritePrivateProfileString(u"u"_s, u"d"_s, u"4"_s, file));
    EXPECT_EQ(folder.read(),
              "[s]" + br + "a=9" + br + "c=3" + br + br + "[t]" + br + "b=2" + br + "[u]" + br
                  + "d=4" + br);
}

INSTANTIATE_TEST_SUITE_P(Styles, LineBreakStyle,
                         testing::Values(bytes("\r\n"), bytes("\n"), bytes("\r")));

TEST_F(ProfileWrite, ReplacesTheFileRatherThanRewritingIt)
{
    folder.write(bytes("[s]\r\nk=1\r\n"));
    const auto before = folder.path() / "before.ini";
    // The hard link keeps the old inode reachable. After the write it still holds the old bytes,
    // which shows the writer created a new file and renamed it over the path instead of rewriting
    // the old one in place.
    std::filesystem::create_hard_link(folder.file(), before);

    ASSERT_TRUE(write(u"s"_s, u"k"_s, u"2"_s));

    QFile old(before);
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), bytes("[s]\r\nk=1\r\n"));
    EXPECT_EQ(folder.read(), bytes("[s]\r\nk=2\r\n"));
    EXPECT_EQ(folderEntries(), (QStringList{u"before.ini"_s, u"glyphkeep.ini"_s}));
}

TEST_F(ProfileWrite, KeepsTheFilesPermissions)
{
    folder.write(bytes("[s]\r\nk=1\r\n"));
    // 0640 is set on the old file and must carry over to the file that replaces it.
    const auto permissions = std::filesystem::perms::owner_read | std::filesystem::perms::owner_write
        | std::filesystem::perms::group_read;
    std::filesystem::permissions(folder.file(), permissions);
    ASSERT_TRUE(write(u"s"_s, u"k"_s, u"2"_s));
    EXPECT_EQ(std::filesystem::status(folder.file()).permissions(), permissions);
}

struct KeyValue {
    QString section;
    QString key;
    QString value;
    // A refused write returns false, leaves the file as it was and creates no file.
    bool accepted; // else refused: it would not read back as written
};

void PrintTo(const KeyValue &kv, std::ostream *os)
{
    *os << '[' << kv.section.toStdString() << "] " << kv.key.toStdString() << '='
        << kv.value.toStdString();
}

using NamesAndValues = ProfileCases<KeyValue>;

TEST_P(NamesAndValues, ReadBackAsWrittenOrAreRefusedWithTheFileUntouched)
{
    const KeyValue &kv = GetParam();
    const QByteArray before = bytes("[s]\r\nk=1\r\n");
    folder.write(before);
    // A refusal must be decided before anything is written. The second half removes the file and
    // checks that a refused write does not create it either.
    EXPECT_EQ(profile::WritePrivateProfileString(kv.section, kv.key, kv.value, folder.file()),
              kv.accepted);
    if (kv.accepted) {
        EXPECT_EQ(profile::GetPrivateProfileString(kv.section, kv.key, u"(default)"_s, 256,
                                                   folder.file()),
                  kv.value);
        return;
    }
    EXPECT_EQ(folder.read(), before);
    std::filesystem::remove(folder.file());
    EXPECT_FALSE(profile::WritePrivateProfileString(kv.section, kv.key, kv.value, folder.file()));
    EXPECT_FALSE(std::filesystem::exists(folder.file()));
}

// Brackets, "=" and ";" in a value, private-use characters, and spaces and quotes in names read
// back, so they are accepted. CR, LF or NUL anywhere, "]" in a section, "=" in a key, and a key
// that starts with "[" after blanks are refused.
INSTANTIATE_TEST_SUITE_P(
    Cases, NamesAndValues,
    testing::Values(KeyValue{u"[s"_s, u"k]"_s, u"=[x];y"_s, true},
                    KeyValue{u"字集"_s, u"常用字"_s, u"\uE000\uF6A3"_s, true},
                    KeyValue{u"s s"_s, u"k k"_s, u"'v\""_s, true},
                    KeyValue{u"s"_s, u"k"_s, u"1\r\n[x]"_s, false},
                    KeyValue{u"s"_s, u"k"_s, u"1\n"_s, false},
                    KeyValue{u"s"_s, u"k"_s, u"1\r"_s, false},
                    KeyValue{u"s"_s, u"k"_s, u"1\0"_s, false},
                    KeyValue{u"s"_s, u"k\r\nj"_s, u"1"_s, false},
                    KeyValue{u"s"_s, u"k\0"_s, u"1"_s, false},
                    KeyValue{u"s\n"_s, u"k"_s, u"1"_s, false},
                    KeyValue{u"s]"_s, u"k"_s, u"1"_s, false},
                    KeyValue{u"s"_s, u"k=j"_s, u"1"_s, false},
                    KeyValue{u"s"_s, u" \t[k"_s, u"1"_s, false}));

// The failures below bind every user, root included: no file is created
// below a regular file, and no file grows past the file size limit.
TEST_F(ProfileWrite, FailsWhereTheFolderIsARegularFileAndLeavesIt)
{
    const QByteArray before = bytes("[s]\r\nk=1\r\n");
    folder.write(before);
    // The path's parent is a regular file. Both the edit of an existing key and the new section
    // fail, and the file keeps its bytes.
    const std::filesystem::path below = folder.file() / "glyphkeep.ini";

    EXPECT_FALSE(profile::WritePrivateProfileString(u"s"_s, u"k"_s, u"2"_s, below));
    EXPECT_FALSE(profile::WritePrivateProfileString(u"t"_s, u"k"_s, u"2"_s, below));
    EXPECT_EQ(folder.read(), before);
    EXPECT_EQ(folderEntries(), QStringList{u"glyphkeep.ini"_s});
}

TEST_F(ProfileWrite, FailsOnAFullDiskAndLeavesTheFileWithoutATemporaryFile)
{
    const QByteArray before = bytes("[s]\r\nk=1\r\n");
    folder.write(before);
    {
        // The limit of 4 holds only inside this block, so the later read and listing run without
        // it. Both writes must fail and leave no temporary file behind.
        const FileSizeLimit fullDisk(4);
        EXPECT_FALSE(write(u"s"_s, u"k"_s, u"2"_s));
        EXPECT_FALSE(write(u"t"_s, u"k"_s, u"2"_s));
    }
    EXPECT_EQ(folder.read(), before);
    EXPECT_EQ(folderEntries(), QStringList{u"glyphkeep.ini"_s});
}

TEST_F(ProfileWrite, FailsWhenTheFolderIsMissingOrTheFileIsAFolder)
{
    // The write does not create a missing parent folder.
    EXPECT_FALSE(profile::WritePrivateProfileString(u"s"_s, u"k"_s, u"1"_s,
                                                    folder.path() / "missing" / "glyphkeep.ini"));
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "missing"));

    // A folder standing at the file's path makes the write fail, and the folder stays as it is.
    std::filesystem::create_directory(folder.file());
    EXPECT_FALSE(write(u"s"_s, u"k"_s, u"1"_s));
    EXPECT_TRUE(std::filesystem::is_directory(folder.file()));
    EXPECT_EQ(folderEntries(), QStringList{u"glyphkeep.ini"_s});
}

TEST_F(ProfileWrite, SeveralEditsLeaveTheBytesOfAsManySingleWritesInOneReplacement)
{
    const QByteArray before = bytes("; note\r\n[Convert]\r\npath=C:\\x\r\n[Font]\nfontsize=12\n\n[Other]\r\nk=1");
    // The fourth edit is refused for its line break. The others still apply in order, so the last
    // edit to "first" wins over the first.
    const std::vector<profile::ProfileEdit> edits{
        {u"Start"_s, u"first"_s, u"2"_s.leftJustified(250)},
        {u"Font"_s, u"fontname"_s, u"標楷體"_s},
        {u"Font"_s, u"fontsize"_s, u"18   "_s},
        {u"Font"_s, u"fontname"_s, u"細明體\n[Start]"_s}, // refused: a line break
        {u"字集"_s, u"金文編"_s, u"1"_s},
        {u"OTHER"_s, u"K"_s, u"2"_s},
        {u"Start"_s, u"first"_s, u"3"_s},
    };
    ProfileFolder oneByOne;
    oneByOne.write(before);
    // The reference file applies the edits as single writes and ignores each result; the batch
    // must produce the same bytes.
    for (const profile::ProfileEdit &edit : edits)
        profile::WritePrivateProfileString(edit.section, edit.key, edit.value, oneByOne.file());
    folder.write(before);
    const auto hardLink = folder.path() / "before.ini";
    std::filesystem::create_hard_link(folder.file(), hardLink);

    EXPECT_FALSE(profile::WritePrivateProfileStrings(edits, folder.file())); // one was refused
    EXPECT_EQ(folder.read(), oneByOne.read());
    // A link count of 1 means the profile path no longer points at the old inode, so the batch
    // replaced the file. The call on the first three edits returns true because all of them are
    // accepted.
    EXPECT_EQ(std::filesystem::hard_link_count(hardLink), 1u); // replaced, not rewritten
    EXPECT_TRUE(profile::WritePrivateProfileStrings(std::span(edits).first(3), folder.file()));
}

TEST_F(ProfileWrite, SeveralEditsAllRefusedLeaveTheFileUntouched)
{
    const std::vector<profile::ProfileEdit> edits{{u"a]"_s, u"k"_s, u"1"_s}, {u"s"_s, u"k=1"_s, u"1"_s}};
    // When every edit is refused, no file is created.
    EXPECT_FALSE(profile::WritePrivateProfileStrings(edits, folder.file()));
    EXPECT_FALSE(std::filesystem::exists(folder.file()));
}

// A temporary file that a writer killed before its rename left behind goes at
// the next write; one that a live writer holds locked, and other files, stay.
TEST_F(ProfileWrite, RemovesTemporaryFilesThatNoWriterHolds)
{
    folder.write(bytes("[s]\r\nk=1\r\n"));
    // Names ending in five or seven characters, a hyphen or ".bak", or starting with another
    // file's name, stay. AbC123 and zz9ZZ0, six letters or digits after the profile file's name,
    // must be removed by the write.
    const QStringList others{u"glyphkeep.ini.bak"_s, u"glyphkeep.ini.AbC12"_s, u"glyphkeep.ini.AbC1234"_s,
                             u"glyphkeep.ini.AbC-12"_s, u"other.ini.AbC123"_s};
    for (const QString &name : others + QStringList{u"glyphkeep.ini.AbC123"_s, u"glyphkeep.ini.zz9ZZ0"_s}) {
        QFile file(QDir(folder.path()).filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[s]\r\nk=0\r\n");
    }
    // Held00 has the same form as a leftover, but this descriptor holds an exclusive flock on it,
    // so the write must leave it.
    const int held = ::open((folder.path() / "glyphkeep.ini.Held00").c_str(), O_WRONLY | O_CREAT, 0600);
    ASSERT_GE(held, 0);
    // Closing the descriptor also drops the lock, and the guard does this even when an ASSERT
    // returns early.
    const auto closeHeld = qScopeGuard([held] { ::close(held); });
    ASSERT_EQ(::flock(held, LOCK_EX), 0);

    ASSERT_TRUE(write(u"s"_s, u"k"_s, u"2"_s));

    QStringList expected = others + QStringList{u"glyphkeep.ini"_s, u"glyphkeep.ini.Held00"_s};
    QStringList entries = folderEntries();
    entries.sort();
    expected.sort();
    EXPECT_EQ(entries, expected);
    EXPECT_EQ(folder.read(), bytes("[s]\r\nk=2\r\n"));
}

TEST_F(ProfileWrite, ANewFileTakesTheUmasksPermissions)
{
    // With umask 027 a new file gets 0666 & ~027 = 0640. The umask is put back before the ASSERT
    // so that a failed write cannot leave it changed.
    const mode_t previous = ::umask(027);
    const bool written = write(u"s"_s, u"k"_s, u"1"_s);
    ::umask(previous);
    ASSERT_TRUE(written);
    using std::filesystem::perms;
    EXPECT_EQ(std::filesystem::status(folder.file()).permissions(),
              perms::owner_read | perms::owner_write | perms::group_read);
}

} // namespace
