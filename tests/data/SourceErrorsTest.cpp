/*
 * Checks that spoiling any one builder source makes buildDefaultDatabases throw a SourceError
 * naming the spoilt file, and that the output folder keeps its older glyphkeep.mdb untouched with
 * no file beside it. Each Spoilt case pairs a function that picks a file from fresh sample sources
 * with a function that spoils it. The test builds the sources, spoils the file, fills the output
 * folder, then runs the build.
 */
#include "DefaultDatabases.h"
#include "SampleSources.h"
#include "SourceError.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

// A source spoilt one way, and the file the error must name.
struct Spoilt {
    // Becomes the test name's suffix and the printed parameter, so it must be a valid gtest name
    // with no spaces.
    const char *name;
    // Either a free function or a pointer to a SourcePaths path member, which std::function calls
    // through std::invoke.
    std::function<std::filesystem::path(const SourcePaths &)> file;
    std::function<void(const std::filesystem::path &)> spoil;
};

// Prints only the name, so a failure shows the case and not the bytes of the two function objects.
void PrintTo(const Spoilt &spoilt, std::ostream *os)
{
    *os << spoilt.name;
}

void removeFile(const std::filesystem::path &file)
{
    std::filesystem::remove(file);
}

// Keeps the first size / 2 bytes: an 11-byte file keeps 5. On a .bz2 file this cuts the compressed
// stream.
void cutInHalf(const std::filesystem::path &file)
{
    const QByteArray content = readFile(file);
    writeFile(file, content.first(content.size() / 2));
}

// Drops the last line ("# EOF" of a Unicode file).
void dropLastLine(const std::filesystem::path &file)
{
    // chop(1) drops the final newline so lastIndexOf finds the one before the last line: "a\n#
    // EOF\n" becomes "a\n# EOF", the newline is found at 1, and first(2) leaves "a\n".
    QByteArray content = readFile(file);
    content.chop(1);
    writeFile(file, content.first(content.lastIndexOf('\n') + 1));
}

// Drops the stroke sequence of the standard character 棽.
void dropStrokesOfAStandardCharacter(const std::filesystem::path &file)
{
    // The pattern needs a newline before 棽, so only a line start after the first line matches. The
    // +1 skips that newline, and the removal runs through the line's own newline.
    QByteArray content = readFile(file);
    const QByteArray line = QStringLiteral("棽\t").toUtf8();
    const qsizetype start = content.indexOf("\n" + line) + 1;
    content.remove(start, content.indexOf('\n', start) + 1 - start);
    writeFile(file, content);
}

// The Unihan files sit under unicodeFolder as .bz2 because SampleSources compresses them.
std::filesystem::path unihanReadings(const SourcePaths &paths)
{
    return paths.unicodeFolder / "Unihan_Readings.txt.bz2";
}

std::filesystem::path unihanVariants(const SourcePaths &paths)
{
    return paths.unicodeFolder / "Unihan_Variants.txt.bz2";
}

std::filesystem::path radicals(const SourcePaths &paths)
{
    return paths.unicodeFolder / "CJKRadicals.txt";
}

class SpoiltSource : public testing::TestWithParam<Spoilt>
{
};

TEST_P(SpoiltSource, StopsTheBuildNamingTheFileAndLeavesTheFolderAsItWas)
{
    // Fresh sources for each case, so one case's spoiling never reaches another.
    const SampleSources sources;
    const std::filesystem::path file = GetParam().file(sources.paths());
    GetParam().spoil(file);
    QTemporaryDir output;
    const std::filesystem::path folder = output.path().toStdU16String();
    // An existing database must survive a failed build unchanged and not be replaced or deleted.
    writeFile(folder / "glyphkeep.mdb", "an older database");

    try {
        buildDefaultDatabases(sources.paths(), folder);
        // FAIL() returns from the test, so the folder checks are skipped when no error is thrown.
        FAIL() << "no error";
    } catch (const SourceError &error) {
        // Only the file name is looked for in the message, not the full path.
        EXPECT_NE(std::string(error.what()).find(file.filename().string()), std::string::npos) << error.what();
    }
    // QDir::Hidden makes hidden leftovers count too. Only files are listed.
    EXPECT_EQ(QDir(output.path()).entryList(QDir::Files | QDir::Hidden), QStringList({u"glyphkeep.mdb"_s}));
    EXPECT_EQ(readFile(folder / "glyphkeep.mdb"), "an older database");
}

INSTANTIATE_TEST_SUITE_P(
    Sources, SpoiltSource,
    testing::Values(Spoilt{"MissingUnihanFile", unihanReadings, removeFile},
                    Spoilt{"CutShortUnihanFile", unihanVariants, cutInHalf},
                    Spoilt{"UnihanFileThatIsNoBzip2", unihanVariants,
                           [](const std::filesystem::path &file) { writeFile(file, "U+4E00\tkZVariant\tU+4E00\n"); }},
                    Spoilt{"MissingRadicals", radicals, removeFile},
                    Spoilt{"RadicalsWithoutTheirEnd", radicals, dropLastLine},
                    Spoilt{"MissingCangjie", &SourcePaths::cangjieFile, removeFile},
                    Spoilt{"MissingMojidata", &SourcePaths::mojidataFile, removeFile},
                    Spoilt{"CutShortMojidata", &SourcePaths::mojidataFile, cutInHalf},
                    Spoilt{"MissingStrokes", &SourcePaths::strokeFile, removeFile},
                    Spoilt{"StrokesLackingABig5Character", &SourcePaths::strokeFile, dropStrokesOfAStandardCharacter}),
    [](const testing::TestParamInfo<Spoilt> &info) { return std::string(info.param.name); });

} // namespace
