#include "GlyphPictureFolder.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <csignal>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <thread>
#include <vector>

namespace {

class PictureFolder : public testing::Test {
protected:
    std::filesystem::path root() const { return dir.path().toStdU16String(); }
    void touch(const std::filesystem::path &file)
    {
        QFile out(QString::fromStdU16String(file.u16string()));
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    }
    // Claims the next picture file and keeps it.
    std::optional<std::filesystem::path> claim(short &count, int &number)
    {
        auto file = glyphPictureFolder::nextPictureFile(root(), count, number);
        if (!file)
            return std::nullopt;
        file->keep();
        return file->path();
    }
    QTemporaryDir dir;
};

TEST_F(PictureFolder, CreatedOneLevelDeepInTheTempFolder)
{
    EXPECT_EQ(glyphPictureFolder::GlyphTempFolder(root()), std::nullopt); // no Temp folder
    std::filesystem::create_directory(root() / "Temp");
    EXPECT_EQ(glyphPictureFolder::GlyphTempFolder(root()), root() / "Temp" / "GlyphkeepTempDir");
    EXPECT_TRUE(std::filesystem::is_directory(root() / "Temp" / "GlyphkeepTempDir"));
}

TEST_F(PictureFolder, AnythingButAFolderInItsPlaceGivesNone)
{
    std::filesystem::create_directories(root() / "Temp");
    touch(root() / "Temp" / "GlyphkeepTempDir");
    EXPECT_EQ(glyphPictureFolder::GlyphTempFolder(root()), std::nullopt);
    std::filesystem::remove(root() / "Temp" / "GlyphkeepTempDir");
    std::filesystem::create_symlink(root() / "elsewhere", root() / "Temp" / "GlyphkeepTempDir");
    EXPECT_EQ(glyphPictureFolder::GlyphTempFolder(root()), std::nullopt); // a link to nothing
    std::filesystem::create_directory(root() / "elsewhere");
    EXPECT_EQ(glyphPictureFolder::GlyphTempFolder(root()), root() / "Temp" / "GlyphkeepTempDir");
}

TEST_F(PictureFolder, NewPicturesTakeTheNextFreeNumber)
{
    touch(root() / "~cp1.bmp");
    touch(root() / "~cp2.bmp");
    touch(root() / "~cp4.bmp");
    short count = 0;
    int number = 0;
    EXPECT_EQ(claim(count, number), root() / "~cp3.bmp");
    EXPECT_EQ(count, 1);
    EXPECT_EQ(number, 3);
    EXPECT_EQ(claim(count, number), root() / "~cp5.bmp");
    EXPECT_EQ(count, 2);
    EXPECT_EQ(number, 5);
}

// A folder that keeps the pictures of many earlier runs: their numbers are
// passed over up to the first free one, holes first.
TEST_F(PictureFolder, ManyKeptPicturesArePassedOverToTheFirstFreeNumber)
{
    for (int i = 1; i <= 2000; ++i)
        if (i != 700 && i != 1500)
            touch(root() / ("~cp" + std::to_string(i) + ".bmp"));
    short count = 0;
    int number = 0;
    for (const int expected : {700, 1500, 2001, 2002})
        EXPECT_EQ(claim(count, number), root() / ("~cp" + std::to_string(expected) + ".bmp"));
    EXPECT_EQ(count, 4);
}

// Beside ~cp1.bmp, an entry takes number 2 only when it has that picture's
// very name, whatever kind of entry it is.
TEST_F(PictureFolder, OnlyAnEntryOfThePicturesOwnNameTakesItsNumber)
{
    const struct {
        const char *entry;
        bool folder;
        int claimed;
    } cases[] = {
        {"~cp2.bmp", false, 3},
        {"~cp2.bmp", true, 3},
        {"~cp02.bmp", false, 2},
        {"~cp2.BMP", false, 2},
        {"~cp2.bmp~", false, 2},
        {"cp2.bmp", false, 2},
        {"~cp2x.bmp", false, 2},
        {"~cp.bmp", false, 2},
        {"~cp99999999999.bmp", false, 2},
    };
    for (const auto &c : cases) {
        QTemporaryDir folder;
        const std::filesystem::path here = folder.path().toStdU16String();
        touch(here / "~cp1.bmp");
        if (c.folder)
            std::filesystem::create_directory(here / c.entry);
        else
            touch(here / c.entry);
        short count = 0;
        int number = 0;
        auto file = glyphPictureFolder::nextPictureFile(here, count, number);
        ASSERT_TRUE(file) << c.entry;
        EXPECT_EQ(number, c.claimed) << c.entry << (c.folder ? " (a folder)" : "");
    }
}

TEST_F(PictureFolder, FileNumbersGoOnPast32767)
{
    // A folder that pictures of earlier runs filled up to ~cp32767.
    short count = 0;
    int number = 32766;
    EXPECT_EQ(claim(count, number), root() / "~cp32767.bmp");
    EXPECT_EQ(claim(count, number), root() / "~cp32768.bmp");
    EXPECT_EQ(count, 2);
}

TEST_F(PictureFolder, ARunMakesAtMost32767Pictures)
{
    short count = 32766;
    int number = 0;
    EXPECT_EQ(claim(count, number), root() / "~cp1.bmp");
    EXPECT_EQ(claim(count, number), std::nullopt);
    EXPECT_EQ(count, 32767);
    EXPECT_EQ(number, 1);
}

TEST_F(PictureFolder, AClaimIsAnEmptyFileRemovedUnlessKept)
{
    const mode_t before = ::umask(027);
    short count = 0;
    int number = 0;
    {
        const auto file = glyphPictureFolder::nextPictureFile(root(), count, number);
        ::umask(before);
        ASSERT_TRUE(file);
        EXPECT_EQ(std::filesystem::file_size(file->path()), 0u);
        struct stat status{};
        ASSERT_EQ(::stat(file->path().c_str(), &status), 0);
        EXPECT_EQ(status.st_mode & 0777, 0640u) << "the user's umask";
    }
    EXPECT_FALSE(std::filesystem::exists(root() / "~cp1.bmp")) << "not kept: no picture was drawn";
    EXPECT_EQ(claim(count, number), root() / "~cp2.bmp") << "the number is used up all the same";
    EXPECT_TRUE(std::filesystem::exists(root() / "~cp2.bmp"));
}

// The picture goes into the claimed file itself, whole and once; a claim
// moved elsewhere (a list of a document's pictures) still writes and keeps it.
TEST_F(PictureFolder, APictureIsWrittenIntoItsClaimOnce)
{
    short count = 0;
    int number = 0;
    const QByteArray picture = QByteArray("BM") + QByteArray(200, '\x05');
    {
        auto claimed = glyphPictureFolder::nextPictureFile(root(), count, number);
        ASSERT_TRUE(claimed);
        glyphPictureFolder::PictureFile file = *std::move(claimed);
        EXPECT_TRUE(file.write(picture));
        EXPECT_FALSE(file.write(picture)) << "written once, then closed";
        file.keep();
    }
    QFile written(QString::fromStdU16String((root() / "~cp1.bmp").u16string()));
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), picture);
    {
        auto unkept = glyphPictureFolder::nextPictureFile(root(), count, number);
        ASSERT_TRUE(unkept);
        EXPECT_TRUE(unkept->write(picture));
    }
    EXPECT_FALSE(std::filesystem::exists(root() / "~cp2.bmp")) << "written but not kept";
}

TEST_F(PictureFolder, AFolderThatTakesNoFileGivesNone)
{
    short count = 0;
    int number = 0;
    const std::filesystem::path missing = root() / "missing";
    EXPECT_EQ(glyphPictureFolder::nextPictureFile(missing, count, number), std::nullopt);
    EXPECT_EQ(count, 0);
}

// Conversions that draw into the folder at once (threads here; processes
// meet the same exclusive creation) never share a number.
TEST_F(PictureFolder, ConversionsAtOnceNeverShareANumber)
{
    constexpr int perConversion = 300;
    std::vector<std::vector<int>> numbers(4);
    std::vector<std::thread> conversions;
    for (auto &taken : numbers) {
        conversions.emplace_back([this, &taken] {
            short count = 0;
            int number = 0; // each starts at 1, as every run does
            for (int i = 0; i < perConversion; ++i)
                if (claim(count, number))
                    taken.push_back(number);
        });
    }
    for (std::thread &conversion : conversions)
        conversion.join();
    std::set<int> all;
    for (const auto &taken : numbers) {
        EXPECT_EQ(taken.size(), size_t(perConversion));
        all.insert(taken.begin(), taken.end());
    }
    EXPECT_EQ(all.size(), numbers.size() * perConversion);
}

// Runs a page run in a process of its own, as the page command does: its
// pictures are those of a run from the first (kept, or given back when
// `givenBack`), and it ends as `end` has it, killed or not.
void runInChild(const std::filesystem::path &folder, int kept, bool givenBack, void (*end)())
{
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        glyphPictureFolder::removeRunPicturesOnSignal();
        short count = 0;
        int number = 0;
        for (int i = 0; i < kept; ++i)
            if (auto file = glyphPictureFolder::nextPictureFile(folder, count, number))
                file->keep();
        if (givenBack)
            glyphPictureFolder::nextPictureFile(folder, count, number); // not drawn: removed again
        end();
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
}

std::vector<std::string> entries(const std::filesystem::path &folder)
{
    std::vector<std::string> names;
    for (const auto &entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// A page run killed before its page was saved leaves its pictures and its
// lock file, which lists them; the next run takes them away, but not the
// pictures of pages, nor a number the killed run gave back and another took.
TEST_F(PictureFolder, TheNextRunRemovesThePicturesOfAKilledRunOnly)
{
    short count = 0;
    int number = 0;
    ASSERT_TRUE(claim(count, number)); // ~cp1.bmp, a page's
    runInChild(root(), 3, true, [] { ::raise(SIGKILL); });
    std::vector<std::string> left = entries(root());
    ASSERT_EQ(left.size(), 5u) << "the lock file and four pictures";
    EXPECT_TRUE(left[0].starts_with(".~cprun-"));
    number = 0;
    EXPECT_EQ(claim(count, number), root() / "~cp5.bmp") << "the number given back";
    // Its first claim takes the killed run's pictures away first: their
    // numbers are free again.
    runInChild(root(), 1, false, glyphPictureFolder::keepRunPictures);
    EXPECT_EQ(entries(root()), (std::vector<std::string>{"~cp1.bmp", "~cp2.bmp", "~cp5.bmp"}));
}

} // namespace
