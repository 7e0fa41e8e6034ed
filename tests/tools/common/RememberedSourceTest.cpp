/*
 * Checks that RememberedSource::restore splits a stored path into a folder and a file name by what
 * exists on disk under a temporary tree, and that path() and the two path-text helpers join and
 * split at "/". A stored path that names nothing existing, or is empty, gives an empty source.
 */
#include "RememberedSource.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// A folder "src" holding the file "a.txt" and the folder "sub".
class RememberedSourceTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QDir(dir.path()).mkpath(u"src/sub"_s));
        QFile file(root() + u"/src/a.txt"_s);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }

    QString root() const { return dir.path(); }

    QTemporaryDir dir;
};

struct RestoreCase {
    // The temporary root is put in front of a stored path; an empty one is passed as a null
    // QString instead.
    QString stored;   // below the test's folder; "" stays empty
    QString folder;   // below the test's folder
    QString fileName;
    // When true, the folder, the file name and path() must all be empty; the other fields are not
    // compared.
    bool empty = false;
};

void PrintTo(const RestoreCase &c, std::ostream *os)
{
    *os << '"' << c.stored.toStdString() << '"';
}

class RestoreCases : public RememberedSourceTest, public testing::WithParamInterface<RestoreCase> {};

TEST_P(RestoreCases, TellsAFileFromAFolder)
{
    const RestoreCase &c = GetParam();
    const RememberedSource source = RememberedSource::restore(c.stored.isEmpty() ? QString() : root() + c.stored);
    if (c.empty) {
        EXPECT_TRUE(source.SourceFolder.isEmpty());
        EXPECT_TRUE(source.SourceFileName.isEmpty());
        EXPECT_TRUE(source.path().isEmpty());
        return;
    }
    EXPECT_EQ(source.SourceFolder, root() + c.folder);
    EXPECT_EQ(source.SourceFileName, c.fileName);
    // A folder alone is the whole path; a file adds "/" and its name.
    EXPECT_EQ(source.path(), c.fileName.isEmpty() ? root() + c.folder : root() + c.folder + u'/' + c.fileName);
}

// "/src/a.txt" exists as a file and splits; "/src" exists as a folder and has no file name;
// "/src/missing.txt" and "/gone/" name nothing, so they come back empty.
INSTANTIATE_TEST_SUITE_P(
    StoredPaths, RestoreCases,
    testing::Values(RestoreCase{u"/src/a.txt"_s, u"/src"_s, u"a.txt"_s},
                    RestoreCase{u"/src"_s, u"/src"_s, {}},
                    // a folder stored with its separator comes back without it
                    RestoreCase{u"/src/sub/"_s, u"/src/sub"_s, {}},
                    RestoreCase{u"/src/missing.txt"_s, {}, {}, true},
                    RestoreCase{u"/gone/"_s, {}, {}, true},
                    RestoreCase{u""_s, {}, {}, true}));

TEST(RememberedSourcePath, IsBuiltFromItsParts)
{
    EXPECT_EQ((RememberedSource{u"/a/b"_s, u"c.doc"_s}.path()), u"/a/b/c.doc"_s);
    EXPECT_EQ((RememberedSource{u"/a/b"_s, {}}.path()), u"/a/b"_s);
    // An empty folder still gets the separator, which gives "/x.txt".
    EXPECT_EQ((RememberedSource{u""_s, u"x.txt"_s}.path()), u"/x.txt"_s);
}

TEST(PathText, DropsOneTrailingSeparatorAndSplitsAtTheLast)
{
    // Only one separator is dropped, so "/a/b//" keeps one, and a lone "/" is kept as it is.
    EXPECT_EQ(withoutTrailingSeparator(u"/a/b//"_s), u"/a/b/"_s);
    EXPECT_EQ(withoutTrailingSeparator(u"/"_s), u"/"_s);
    // The split is at the last "/", so the dot in the folder name "b.c" does not matter.
    EXPECT_EQ(splitAtLastSeparator(u"/a/b.c/d.txt"_s).folder, u"/a/b.c"_s);
    EXPECT_EQ(splitAtLastSeparator(u"/a/b.c/d.txt"_s).name, u"d.txt"_s);
    // "/x" splits into an empty folder and the name "x".
    EXPECT_EQ(splitAtLastSeparator(u"/x"_s).folder, u""_s);
}

} // namespace
