/*
 * Tests how ConversionEngine picks files by extension and copies plain-text files into an output
 * folder without an office. FileKinds checks fileKindOf on its own. The fixture builds an empty
 * mapping database, opens it with CodeMapping and wires the engine's progress callbacks to the
 * status field, so each test can read the last status text. The last two tests check that links in
 * the output folder never lead a conversion to write into any file but its own output.
 */
#include "CodeMapping.h"
#include "ConversionEngine.h"
#include "FileKind.h"
#include "MappingFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

struct KindCase {
    QString name;
    FileKind kind;
};

// Lets gtest show a case by its file name when it fails.
void PrintTo(const KindCase &c, std::ostream *os)
{
    *os << c.name.toStdString();
}

class FileKinds : public testing::TestWithParam<KindCase> {};

TEST_P(FileKinds, FollowTheExtensionInAnyCase)
{
    EXPECT_EQ(fileKindOf(GetParam().name), GetParam().kind);
}

// Only .doc, .ppt, .txt, .a, .b and .c are taken, in any letter case; the last extension decides,
// so t.txt.bak is not text, and .docx and .xls are not taken.
INSTANTIATE_TEST_SUITE_P(Names, FileKinds,
                         testing::Values(KindCase{u"x.DOC"_s, FileKind::Word}, KindCase{u"x.ppt"_s, FileKind::PowerPoint},
                                         KindCase{u"x.TXT"_s, FileKind::PlainText}, KindCase{u"y.a"_s, FileKind::PlainText},
                                         KindCase{u"z.B"_s, FileKind::PlainText}, KindCase{u"w.c"_s, FileKind::PlainText},
                                         KindCase{u"v.dst"_s, FileKind::None}, KindCase{u"u.docx"_s, FileKind::None},
                                         KindCase{u"noext"_s, FileKind::None}, KindCase{u"t.txt.bak"_s, FileKind::None},
                                         KindCase{u"b.xls"_s, FileKind::None}));

// An engine on an empty mapping, converting from "src" into "out".
class EngineTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QDir(dir.path()).mkpath(u"src"_s) && QDir(dir.path()).mkpath(u"out"_s));
        // No code in this mapping has a replacement, so text passes through unchanged.
        buildMappingDatabase(dir.filePath(u"glyphconv02.mdb"_s).toStdU16String(), {});
        mapping = std::make_unique<CodeMapping>(dir.filePath(u"glyphconv02.mdb"_s).toStdU16String());
        // The first two callbacks read and write status, and the third does nothing; no office
        // starter is given, since these tests use only plain-text and skipped names.
        engine = std::make_unique<ConversionEngine>(
            *mapping, stop,
            ConversionEngine::Progress{[this] { return status; }, [this](const QString &text) { status = text; }, [] {}},
            nullptr);
    }

    // Writes the bytes under src and returns the file's full path; the default is one CRLF-ended
    // line.
    QString source(const QString &name, const QByteArray &bytes = "text\r\n")
    {
        QFile file(dir.filePath(u"src/"_s + name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    }
    QString output(const QString &name) const { return dir.filePath(u"out/"_s + name); }

    QTemporaryDir dir;
    bool stop = false;
    QString status;
    std::unique_ptr<CodeMapping> mapping;
    std::unique_ptr<ConversionEngine> engine;
};

class PlainTextNames : public EngineTest, public testing::WithParamInterface<QString> {};

TEST_P(PlainTextNames, AreCopiedAndConverted)
{
    const QString name = GetParam();
    EXPECT_TRUE(engine->ConvertFile(source(name), output(name)));
    EXPECT_TRUE(QFile::exists(output(name)));
    // The status names the output file inside the engine's progress text.
    EXPECT_EQ(status, u"檔案"_s + output(name) + u"轉碼中"_s);
}

INSTANTIATE_TEST_SUITE_P(Names, PlainTextNames, testing::Values(u"x.TXT"_s, u"y.a"_s, u"z.B"_s, u"w.c"_s));

class OtherNames : public EngineTest, public testing::WithParamInterface<QString> {};

TEST_P(OtherNames, AreNeitherCopiedNorCounted)
{
    const QString name = GetParam();
    EXPECT_FALSE(engine->ConvertFile(source(name), output(name)));
    EXPECT_FALSE(QFile::exists(output(name)));
    // A skipped file is not counted and leaves the status untouched.
    EXPECT_TRUE(status.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Names, OtherNames, testing::Values(u"v.dst"_s, u"u.docx"_s, u"noext"_s, u"t.txt.bak"_s));

TEST_F(EngineTest, ADestinationThatIsTheSourceFileIsNeverOpened)
{
    const QString file = source(u"a.txt"_s, "\xFA\x40\r\n");
    // out/a.txt is a link back to the source, so writing that output would overwrite the source.
    ASSERT_TRUE(QFile::link(file, output(u"a.txt"_s)));

    EXPECT_FALSE(engine->ConvertFile(file, output(u"a.txt"_s)));
    // The source named as its own destination is refused as well.
    EXPECT_FALSE(engine->ConvertFile(file, file));
    QFile kept(file);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    // The source keeps its exact bytes.
    EXPECT_EQ(kept.readAll(), "\xFA\x40\r\n");
}

// Another user who may write to the output folder reads the batch's token
// from its lock file and plants links at every name a copy could be written
// under or moved to; each points at a file of the batch's user.
TEST_F(EngineTest, LinksPlantedInTheOutputFolderChangeNothingButTheirOwnNames)
{
    ASSERT_TRUE(engine->ConvertFile(source(u"a.txt"_s), output(u"a.txt"_s)));
    // After one conversion the batch has exactly one lock file in out.
    const QStringList locks = QDir(dir.filePath(u"out"_s)).entryList({u".~glyphkeep-*.lock"_s}, QDir::Files | QDir::Hidden);
    ASSERT_EQ(locks.size(), 1);
    // ".~glyphkeep-" is 12 characters and ".lock" is 5, so mid(12).chopped(5) leaves the token
    // between them.
    const QString token = locks.front().mid(12).chopped(5);
    QFile victim(dir.filePath(u"victim"_s));
    ASSERT_TRUE(victim.open(QIODevice::WriteOnly));
    victim.write("theirs");
    victim.close();
    // The first link's name is built from the token and b.txt, the second is b.txt itself.
    for (const QString &planted : {u".~glyphkeep-"_s + token + u"~b.txt"_s, u"b.txt"_s})
        ASSERT_TRUE(QFile::link(victim.fileName(), output(planted)));

    ASSERT_TRUE(engine->ConvertFile(source(u"b.txt"_s, "copy\r\n"), output(u"b.txt"_s)));

    ASSERT_TRUE(victim.open(QIODevice::ReadOnly));
    EXPECT_EQ(victim.readAll(), "theirs");
    // b.txt ends up a regular file with the new content, taking the link's place without writing
    // through it.
    EXPECT_FALSE(QFileInfo(output(u"b.txt"_s)).isSymLink());
    QFile copy(output(u"b.txt"_s));
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll(), "copy\r\n");
}

} // namespace
