/*
 * Tests the engine's cache of converted Jet files: opening a Jet file leaves one .sqlite copy in
 * the cache folder that cacheEntries lists, and later opens use that copy unless the Jet file
 * changed or the copy is damaged. Each test copies a fixture into the per-test folder with copyOf,
 * reads it through textsOf, and then inspects cacheEntries or alters a copy found through
 * copyPath. A second group sets HOME and XDG_CACHE_HOME through EnvironmentVariable, which puts
 * back the earlier values when it goes out of scope, and checks where JetCache::defaultFolder
 * points.
 */
#include "JetTestSupport.h"

#include "DaoTestSupport.h"
#include "DamagedDatabase.h"
#include "DatabaseWriter.h"
#include "JetCache.h"
#include "Recordset.h"

#include <QDir>
#include <QFile>

#include <optional>

namespace {

using namespace std::chrono_literals;
using jettest::JetTest;

const QString Table1 = QStringLiteral("Table1");
const QString A = QStringLiteral("A");

QVariantList textsOf(dao::DBEngine &engine, const std::filesystem::path &file)
{
    // Reads column A of Table1 in walk order; for testV1997.mdb this gives originalTexts, "a" then
    // "abcdefg".
    const auto table = engine.OpenDatabase(file)->OpenRecordset(Table1);
    return daotest::walk(*table, A);
}

const QVariantList originalTexts{QStringLiteral("a"), QStringLiteral("abcdefg")};

class JetCache : public JetTest
{
protected:
    // Entries from cacheEntries are bare file names inside cacheFolder, so joining one onto that
    // folder gives the copy's full path.
    std::filesystem::path copyPath(const QString &name) const { return cacheFolder() / name.toStdU16String(); }
};

TEST_F(JetCache, TheFirstOpenConvertsIntoOneCopyThatLaterOpensServe)
{
    const auto jetFile = copyOf("testV1997.mdb", QStringLiteral("glyphkeep.mdb"));
    EXPECT_EQ(textsOf(engine, jetFile), originalTexts);
    const QStringList entries = cacheEntries();
    ASSERT_EQ(entries.size(), 1);
    EXPECT_TRUE(entries[0].endsWith(QStringLiteral(".sqlite"))) << entries[0].toStdString();

    // A copy that only the cache can have served: the Jet file is not read again.
    std::filesystem::remove(copyPath(entries[0]));
    // The new file holds only a table that the Jet file lacks, so opening servedFromTheCache
    // through jetFile can succeed only if the engine reads this copy and does not convert again.
    dao::DatabaseWriter writer(copyPath(entries[0]));
    writer.Execute(QStringLiteral("CREATE TABLE servedFromTheCache (x INTEGER)"));
    writer.Finish();
    EXPECT_NO_THROW(engine.OpenDatabase(jetFile)->OpenRecordset(QStringLiteral("servedFromTheCache")));
    // The entry list is unchanged, so no second copy was written beside the replaced one.
    EXPECT_EQ(cacheEntries(), entries);
}

TEST_F(JetCache, AChangedJetFileIsConvertedAgainAndItsEarlierCopyRemoved)
{
    const auto jetFile = copyOf("testV1997.mdb");
    EXPECT_EQ(textsOf(engine, jetFile), originalTexts);
    const QStringList before = cacheEntries();

    // replaceOnce requires equal lengths, so the size stays the same; moving the modification time
    // forward a minute means the file now differs in time as well as in content.
    jettest::replaceOnce(jetFile, "abcdefg", "gfedcba"); // same size
    std::filesystem::last_write_time(jetFile, std::filesystem::last_write_time(jetFile) + 1min);
    EXPECT_EQ(textsOf(engine, jetFile), (QVariantList{QStringLiteral("a"), QStringLiteral("gfedcba")}));
    const QStringList after = cacheEntries();
    ASSERT_EQ(after.size(), 1);
    // Still exactly one entry, but under another name: the new conversion took the place of the
    // earlier copy rather than sitting beside it.
    EXPECT_NE(after, before);
}

TEST_F(JetCache, ADamagedCopyIsConvertedAgain)
{
    const auto jetFile = copyOf("testV1997.mdb");
    EXPECT_EQ(textsOf(engine, jetFile), originalTexts);
    const QStringList entries = cacheEntries();
    ASSERT_EQ(entries.size(), 1);
    // Overwriting Table1's root page in the cached copy leaves a file that is present but
    // unreadable; the next open must convert again and write under the same entry name.
    damage::overwriteRootPage(copyPath(entries[0]), Table1);

    EXPECT_EQ(textsOf(engine, jetFile), originalTexts);
    EXPECT_EQ(cacheEntries(), entries);
}

TEST_F(JetCache, FilesOfOneNameSizeAndTimeInTwoFoldersHaveCopiesOfTheirOwn)
{
    ASSERT_TRUE(QDir(folder.path()).mkpath(QStringLiteral("one")));
    ASSERT_TRUE(QDir(folder.path()).mkpath(QStringLiteral("two")));
    const auto one = copyOf("testV1997.mdb", QStringLiteral("one/glyphkeep.mdb"));
    const auto two = copyOf("testV1997.mdb", QStringLiteral("two/glyphkeep.mdb"));
    jettest::replaceOnce(two, "abcdefg", "gfedcba");
    // The two files now share name, size and modification time and differ only in content and
    // folder, so the cache has to tell them apart by more than those three.
    std::filesystem::last_write_time(two, std::filesystem::last_write_time(one));

    EXPECT_EQ(textsOf(engine, one), originalTexts);
    EXPECT_EQ(textsOf(engine, two), (QVariantList{QStringLiteral("a"), QStringLiteral("gfedcba")}));
    // Reading one again after two shows that two's conversion did not replace one's copy.
    EXPECT_EQ(textsOf(engine, one), originalTexts);
    EXPECT_EQ(cacheEntries().size(), 2);
}

TEST_F(JetCache, AFolderThatCannotTakeTheCopyLeavesTheConversionInMemory)
{
    // A regular file at the cache folder's path means the folder cannot be created there.
    QFile notAFolder(QString::fromStdU16String(cacheFolder().u16string()));
    ASSERT_TRUE(notAFolder.open(QIODevice::WriteOnly));
    notAFolder.write("a file where the cache folder belongs");
    notAFolder.close();

    const auto jetFile = copyOf("testV1997.mdb");
    EXPECT_EQ(textsOf(engine, jetFile), originalTexts);
    // Only the blocking file and the Jet file exist, so the conversion was written nowhere else in
    // the test folder, yet the read above still returned the right texts.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              (QStringList{QStringLiteral("cache"), QStringLiteral("testV1997.mdb")}));
    ASSERT_TRUE(notAFolder.open(QIODevice::ReadOnly));
    EXPECT_EQ(notAFolder.readAll(), QByteArray("a file where the cache folder belongs"));
}

// A conversion cut off while writing leaves a temporary file, never a file
// under a copy's name; the next open converts again and removes it.
TEST_F(JetCache, ATemporaryFileLeftBehindIsNeverServedAndIsRemoved)
{
    const auto jetFile = copyOf("testV1997.mdb");
    textsOf(engine, jetFile);
    const QStringList entries = cacheEntries();
    ASSERT_EQ(entries.size(), 1);
    std::filesystem::remove(copyPath(entries[0]));
    // The left-over file takes the copy's name plus a suffix and begins with the SQLite header
    // string followed by zeros, so only its name shows that it is temporary.
    QFile leftOver(QString::fromStdU16String(copyPath(entries[0] + QStringLiteral(".Ab12Cd")).u16string()));
    ASSERT_TRUE(leftOver.open(QIODevice::WriteOnly));
    leftOver.write(QByteArray("SQLite format 3\0", 16) + QByteArray(100, '\0'));
    leftOver.close();

    EXPECT_EQ(textsOf(engine, jetFile), originalTexts);
    // The list again holds only the copy's name: the left-over was removed and a fresh conversion
    // written.
    EXPECT_EQ(cacheEntries(), entries);
}

// Sets an environment variable (unsets it for nullopt) until the end of the
// scope.
class EnvironmentVariable
{
public:
    // Saves the earlier value, or nullopt if the variable was unset, before overwriting it, so the
    // destructor can restore either state.
    EnvironmentVariable(const char *name, std::optional<QByteArray> value)
        : m_name(name)
        , m_saved(qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt)
    {
        set(value);
    }
    ~EnvironmentVariable() { set(m_saved); }

private:
    void set(const std::optional<QByteArray> &value)
    {
        if (value)
            qputenv(m_name, *value);
        else
            qunsetenv(m_name);
    }

    const char *m_name;
    std::optional<QByteArray> m_saved;
};

// One environment case: the test name, the XDG_CACHE_HOME value (nullopt leaves it unset), and the
// folder defaultFolder must return.
struct CacheHome {
    const char *name;
    std::optional<QByteArray> xdgCacheHome;
    const char *folder;
};

class JetCacheFolder : public ::testing::TestWithParam<CacheHome>
{
};

// HOME is fixed so that the fallback path is known in advance; only an absolute XDG_CACHE_HOME is
// used as the base, and an unset, empty or relative one falls back to HOME/.cache.
TEST_P(JetCacheFolder, IsXdgCacheHomeWhenAbsoluteElseHomeDotCache)
{
    const EnvironmentVariable home("HOME", QByteArray("/home/reader"));
    const EnvironmentVariable cacheHome("XDG_CACHE_HOME", GetParam().xdgCacheHome);
    EXPECT_EQ(dao::JetCache::defaultFolder(), std::filesystem::path(GetParam().folder));
}

INSTANTIATE_TEST_SUITE_P(
    Environments, JetCacheFolder,
    ::testing::Values(CacheHome{"Absolute", QByteArray("/var/cache/reader"), "/var/cache/reader/glyphkeep"},
                      CacheHome{"Unset", std::nullopt, "/home/reader/.cache/glyphkeep"},
                      CacheHome{"Empty", QByteArray(), "/home/reader/.cache/glyphkeep"},
                      CacheHome{"Relative", QByteArray("cache"), "/home/reader/.cache/glyphkeep"}),
    [](const ::testing::TestParamInfo<CacheHome> &info) { return std::string(info.param.name); });

TEST_F(JetCache, TheDefaultEngineKeepsCopiesUnderXdgCacheHome)
{
    const EnvironmentVariable cacheHome("XDG_CACHE_HOME", folder.path().toUtf8());
    // A default-constructed engine takes its folder from defaultFolder, so pointing XDG_CACHE_HOME
    // at the test folder puts its one copy in the glyphkeep subfolder counted below.
    dao::DBEngine defaultEngine;
    EXPECT_EQ(textsOf(defaultEngine, copyOf("testV1997.mdb")), originalTexts);
    EXPECT_EQ(QDir(folder.filePath(QStringLiteral("glyphkeep"))).entryList(QDir::Files).size(), 1);
}

} // namespace
