/*
 * Checks the Big5 text-file converter byte for byte. Each test builds a mapping database from
 * rows, writes the input to in.txt, converts it into a fresh out.txt and compares the bytes.
 * Parameterized suites cover the first and last codes of the user-defined blocks, a table of byte
 * cases that share one set of rows, file errors raised as numbered EngineErrors, and long lines
 * that cross the 64 KiB reading pieces. useRows must run before convert, because it creates the
 * converter; calling it again rebuilds both the database and the converter.
 */
#include "CaseNames.h"
#include "CodeMapping.h"
#include "Codepage950.h"
#include "EngineError.h"
#include "MappingFixture.h"
#include "TextFileConverter.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Encodes through code page 950, so expected bytes can be written as text.
QByteArray big5(const QString &text)
{
    return codepage950::fromUnicode(text);
}

// The character of a code of the Big5 user-defined rows.
QString userDefined(std::uint16_t code)
{
    // The high byte is the lead and the low byte the trail: 0xFA40 gives FA 40, which is decoded
    // into one character.
    const char bytes[] = {char(code >> 8), char(code & 0xFF)};
    return codepage950::toUnicode(QByteArrayView(bytes, 2));
}

class TextFileConverterTest : public testing::Test {
protected:
    // Only the path is set here; each test creates the database through useRows.
    void SetUp() override { mappingFile = std::filesystem::path(dir.path().toStdU16String()) / "glyphconv01.mdb"; }

    void useRows(const std::vector<MappingRow> &rows)
    {
        buildMappingDatabase(mappingFile, rows);
        mapping = std::make_unique<CodeMapping>(mappingFile);
        converter = std::make_unique<TextFileConverter>(*mapping);
    }

    // Converts the bytes as a file; nullopt when the copy is gone.
    std::optional<QByteArray> convert(const QByteArray &bytes, bool stop = false)
    {
        const QString source = dir.filePath(u"in.txt"_s);
        const QString destination = dir.filePath(u"out.txt"_s);
        QFile in(source);
        EXPECT_TRUE(in.open(QIODevice::WriteOnly | QIODevice::Truncate));
        in.write(bytes);
        in.close();
        QFile::remove(destination); // a copy is always a new file
        // A true stop is seen from the converter's first stop check.
        const bool kept = converter->ConvertTextFile(source.toStdU16String(), destination.toStdU16String(), stop);
        QFile out(destination);
        // The return value must match whether the copy exists, so a false result that leaves a
        // file behind fails here.
        EXPECT_EQ(kept, out.exists());
        if (!out.open(QIODevice::ReadOnly))
            return std::nullopt;
        return out.readAll();
    }

    QTemporaryDir dir;
    std::filesystem::path mappingFile;
    std::unique_ptr<CodeMapping> mapping;
    std::unique_ptr<TextFileConverter> converter;
};

// The first and last code of each user-defined block.
class UserDefinedBlocks : public TextFileConverterTest, public testing::WithParamInterface<std::uint16_t> {};

TEST_P(UserDefinedBlocks, AMappedCodeBecomesItsFormulaAndAnUnmappedOneStays)
{
    const QString code = userDefined(GetParam());
    // Each code must decode to a single UTF-16 unit so that it can serve as one mapping key.
    ASSERT_EQ(code.size(), 1);
    // The formula holds U+F6A4, which has no row, to show that a formula's own characters are
    // written as they stand.
    useRows({{code, u"日\uF6A4月"_s}});
    const QByteArray line = "x" + big5(code) + "y\r\n";

    EXPECT_EQ(convert(line), "x" + big5(u"日\uF6A4月"_s) + "y\r\n");

    // Rebuilt with no rows, the same line must come back unchanged.
    useRows({});
    EXPECT_EQ(convert(line), line);
}

INSTANTIATE_TEST_SUITE_P(FirstAndLastCodes, UserDefinedBlocks,
                         testing::Values(0xFA40, 0xFEFE, 0x8E40, 0xA0FE, 0x8140, 0x8DFE, 0xC6A1, 0xC8FE));

struct ByteCase {
    const char *name;
    QByteArray source;
    QByteArray copy;
};

// Names each case in the test output by its label.
void PrintTo(const ByteCase &c, std::ostream *os)
{
    *os << c.name;
}

class ByteCases : public TextFileConverterTest, public testing::WithParamInterface<ByteCase> {};

const QString e000 = QString(QChar(0xE000)), e001 = QString(QChar(0xE001)), e002 = QString(QChar(0xE002)),
              e003 = QString(QChar(0xE003)), e004 = QString(QChar(0xE004)), e005 = QString(QChar(0xE005)),
              e006 = QString(QChar(0xE006)), symbol = QString(QChar(0xF6A4));

TEST_P(ByteCases, WritesEveryOtherByteAsItStands)
{
    // One set of rows serves every case; rows that a case does not use leave its bytes alone.
    useRows({
        {e000, u"日月"_s},
        {e001, e002 + u"木"_s}, // holds a code that is itself mapped
        {e002, u"甲"_s},
        {e003, u"乙"_s},
        {e003, u"丙"_s}, // a second row of the same code
        {e004, QVariant()},
        {e005, u""_s},
        {e006, u"é木"_s}, // code page 950 cannot write é
        {u"'"_s, u"丁"_s},
    });
    EXPECT_EQ(convert(GetParam().source), GetParam().copy);
}

// Among the cases: e003 has two rows and the first, 乙, is used; a Null, empty or é-bearing formula
// leaves the original code in place; the apostrophe's row turns ' into 丁, while double quotes and
// percent signs pass unchanged; a broken FA before a newline does not swallow the mapped code
// after it.
INSTANTIATE_TEST_SUITE_P(
    Files, ByteCases,
    testing::Values(
        ByteCase{"standard characters", big5(u"中文字\r\n"_s), big5(u"中文字\r\n"_s)},
        ByteCase{"a mapped code", big5(u"a"_s + e000 + u"b"_s), big5(u"a日月b"_s)},
        ByteCase{"a formula is not examined again", big5(e001), big5(e002 + u"木"_s)},
        ByteCase{"the first row of a code", big5(e003 + e003), big5(u"乙乙"_s)},
        ByteCase{"a Null, empty or unwritable formula", big5(e004 + e005 + e006), big5(e004 + e005 + e006)},
        ByteCase{"a composition symbol without a row", big5(u"木"_s + symbol + u"木"_s), big5(u"木"_s + symbol + u"木"_s)},
        // A2CC and A451 are both 十, A2CE and A4CA both 卅: decoding and
        // encoding again would turn the first into the second
        ByteCase{"duplicate codes", QByteArray("\xA2\xCC\xA2\xCE\xA4\x51\xA4\xCA"),
                 QByteArray("\xA2\xCC\xA2\xCE\xA4\x51\xA4\xCA")},
        ByteCase{"line endings", QByteArray("a\nb\r\nc\rd\r\n\r\n\n"), QByteArray("a\nb\r\nc\rd\r\n\r\n\n")},
        ByteCase{"no line break at the end", big5(e000), big5(u"日月"_s)},
        ByteCase{"an empty file", QByteArray(), QByteArray()},
        ByteCase{"bytes that form no character", QByteArray("\x81\x30\xFF\x80 \xFA\n\xA4", 9),
                 QByteArray("\x81\x30\xFF\x80 \xFA\n\xA4", 9)},
        ByteCase{"a mapped code after a broken one", QByteArray("\xFA\n") + big5(e000),
                 QByteArray("\xFA\n") + big5(u"日月"_s)},
        ByteCase{"quotes and percent signs", QByteArray("it's 100% \"x\"\r\n"),
                 QByteArray("it") + big5(u"丁"_s) + "s 100% \"x\"\r\n"}),
    CaseName());

TEST_F(TextFileConverterTest, AStopEndsTheFileAfterItsFirstLineAndDeletesTheCopy)
{
    useRows({{e000, u"日月"_s}});
    const QByteArray source = big5(e000 + u"\r\n第二行\r\n"_s);

    // A stopped file leaves no copy, so its converted first line never stays on disk.
    EXPECT_EQ(convert(source, true), std::nullopt);
    EXPECT_EQ(convert(source, false), big5(u"日月\r\n第二行\r\n"_s));
}

struct FileFailure {
    const char *source;      // below the test's folder
    const char *destination; // below the test's folder
    // The EngineError number expected for this pair of paths.
    int error;
};

class FileFailures : public TextFileConverterTest, public testing::WithParamInterface<FileFailure> {};

TEST_P(FileFailures, RaiseTheEngineError)
{
    // No rows are needed, because the failure comes from the files and not from the mapping.
    useRows({});
    // present.txt exists and is empty; it is the source in two cases and also the destination in
    // the last one.
    QFile present(dir.filePath(u"present.txt"_s));
    ASSERT_TRUE(present.open(QIODevice::WriteOnly));
    present.close();
    try {
        converter->ConvertTextFile(dir.filePath(QString::fromUtf8(GetParam().source)).toStdU16String(),
                                   dir.filePath(QString::fromUtf8(GetParam().destination)).toStdU16String(), false);
        ADD_FAILURE() << "no error";
    } catch (const dao::EngineError &error) {
        EXPECT_EQ(error.Number(), GetParam().error);
    }
}

INSTANTIATE_TEST_SUITE_P(Files, FileFailures,
                         testing::Values(FileFailure{"missing.txt", "out.txt", 53},
                                         FileFailure{"present.txt", "no folder/out.txt", 75},
                                         FileFailure{"present.txt", "present.txt", 75}));

TEST_F(TextFileConverterTest, ALinkPlantedAtTheCopysNameIsNeitherFollowedNorWrittenInto)
{
    useRows({});
    QFile victim(dir.filePath(u"victim.txt"_s));
    ASSERT_TRUE(victim.open(QIODevice::WriteOnly));
    victim.write("theirs");
    victim.close();
    QFile source(dir.filePath(u"in.txt"_s));
    ASSERT_TRUE(source.open(QIODevice::WriteOnly));
    source.write("mine\r\n");
    source.close();
    // Tried once with a link to an existing file and once with a dangling link; each must make
    // ConvertTextFile throw.
    for (const QString &target : {victim.fileName(), dir.filePath(u"absent.txt"_s)}) {
        const QString link = dir.filePath(u"out.txt"_s);
        // Removes the link left by the previous pass so that the next one can be created.
        QFile::remove(link);
        ASSERT_TRUE(QFile::link(target, link));
        EXPECT_THROW(converter->ConvertTextFile(source.fileName().toStdU16String(), link.toStdU16String(), false),
                     dao::EngineError);
    }
    // The linked file still has its own bytes, so nothing was written through the link.
    ASSERT_TRUE(victim.open(QIODevice::ReadOnly));
    EXPECT_EQ(victim.readAll(), "theirs");
    EXPECT_FALSE(QFile::exists(dir.filePath(u"absent.txt"_s))) << "a dangling link is not followed either";
}

// A file without line breaks is read in pieces of 64 KiB; a code whose
// lead byte ends a piece and a lead byte of its own that ends one are
// written as if the file were read whole.
struct PieceBoundary {
    const char *title;
    qsizetype fillBefore; // bytes before the code
};

void PrintTo(const PieceBoundary &c, std::ostream *os) { *os << c.title; }

class LongLines : public TextFileConverterTest, public testing::WithParamInterface<PieceBoundary> {};

TEST_P(LongLines, AreStreamedWithCodesAcrossThePiecesKeptWhole)
{
    // The lead byte of 0xFA40 is the byte that the first boundary case places at the end of the
    // first piece.
    const QString code = userDefined(0xFA40);
    useRows({{code, u"日月"_s}});
    // With 65535 bytes of fill the lead byte is the last byte of the first piece; with 65534 the
    // trail byte is; with 65536 the code starts the second piece.
    const QByteArray fill(GetParam().fillBefore, 'x');
    // The tail runs past the next piece boundary and ends with a stray FA and ten z bytes, none of
    // which may change.
    const QByteArray tail = QByteArray(70 * 1024, 'y') + "\xFA" + QByteArray(10, 'z');
    EXPECT_EQ(convert(fill + big5(code) + tail), fill + big5(u"日月"_s) + tail);
}

INSTANTIATE_TEST_SUITE_P(
    Boundaries, LongLines,
    testing::Values(PieceBoundary{"the code's lead byte ends the first piece", 64 * 1024 - 1},
                    PieceBoundary{"the code's trail byte ends the first piece", 64 * 1024 - 2},
                    PieceBoundary{"the code starts the second piece", 64 * 1024}));

} // namespace
