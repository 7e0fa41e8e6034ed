/*
 * Builds SQLite files through DatabaseWriter, damages them with the damage helpers, and checks how
 * the engine reports the result. Damage must be caught by OpenDatabase itself, and descriptions
 * gain a suffix naming the file and, where one applies, the table and the index. A DBEngine given
 * a cache folder writes the states of files it found sound to a "sound-databases" list there,
 * keyed by fileStateOf's name. A file whose state is on that list is opened without a check, so
 * damage behind an unchanged size and time only shows when a read reaches it. The SoundList cases
 * pin down exactly which lines of that list count as a match.
 */
#include "DaoTestSupport.h"

#include "DamagedDatabase.h"
#include "FileState.h"

#include <QDir>
#include <QFile>

#include <functional>

namespace {

using daotest::DaoTest;
using daotest::raises;
using dao::JetError;

// A table of a few hundred rows with an index, over several pages.
QString glyphTable()
{
    // Two indexes, so each can be overwritten on its own.
    QString script = QStringLiteral("CREATE TABLE 檢字表 (字形 TEXT, 編號 INTEGER);"
                                    "CREATE INDEX \"檢字表.字形\" ON 檢字表 (字形);"
                                    "CREATE INDEX \"檢字表.編號\" ON 檢字表 (編號);");
    // 400 rows with the characters U+4E01 to U+4F90 and the numbers 1 to 400 fill several pages,
    // so cutting the file in half lands inside the data.
    for (int number = 1; number <= 400; ++number)
        script += QStringLiteral("INSERT INTO 檢字表 VALUES ('%1', %2);").arg(QChar(0x4E00 + number)).arg(number);
    return script;
}

QString text(const std::filesystem::path &path)
{
    // Goes through UTF-16 so that non-ASCII paths compare exactly with the text in the
    // descriptions.
    return QString::fromStdU16String(path.u16string());
}

// The error that call raises; fails the test when it raises none.
dao::EngineError errorOf(const std::function<void()> &call)
{
    try {
        call();
    } catch (const dao::EngineError &error) {
        return error;
    }
    // ADD_FAILURE does not stop the test, so a placeholder error numbered 0 is returned and the
    // caller's checks on the number then fail as well.
    ADD_FAILURE() << "raised nothing";
    return dao::EngineError(0, {});
}

// One kind of damage: name becomes the test's suffix and its printed form, and apply changes the
// built file in place.
struct Damage {
    const char *name;
    std::function<void(const std::filesystem::path &)> apply;
};

// Lets gtest print the parameter by its name instead of dumping the struct's bytes.
void PrintTo(const Damage &damage, std::ostream *os)
{
    *os << damage.name;
}

class DamagedDatabase : public DaoTest, public testing::WithParamInterface<Damage>
{
};

// Damage shows when the file is opened, as error 11 naming the file, not at
// the first read that meets it.
TEST_P(DamagedDatabase, IsFoundWhenOpenedAndNamesTheFile)
{
    const auto file = build(glyphTable(), QStringLiteral("gkpseal.mdb"));
    // The file is first built complete, so any fault the engine finds comes from this damage
    // alone.
    GetParam().apply(file);
    const dao::EngineError error = errorOf([&] { engine.OpenDatabase(file); });
    // Masking the low byte also accepts extended codes: 267, for example, is 256 + 11 and gives
    // 11.
    EXPECT_EQ(error.Number() & 0xFF, 11) << error.what(); // SQLITE_CORRUPT, extended or not
    EXPECT_TRUE(error.Description().contains(text(file))) << error.what();
}

INSTANTIATE_TEST_SUITE_P(
    Damages, DamagedDatabase,
    testing::Values(Damage{"Truncated", [](const auto &file) { damage::truncate(file, std::filesystem::file_size(file) / 2); }},
                    Damage{"IndexOverwritten", [](const auto &file) { damage::overwriteRootPage(file, QStringLiteral("檢字表.字形")); }},
                    Damage{"SecondIndexOverwritten", [](const auto &file) { damage::overwriteRootPage(file, QStringLiteral("檢字表.編號")); }}),
    [](const testing::TestParamInfo<Damage> &info) { return std::string(info.param.name); });

class EngineErrorPlace : public DaoTest
{
};

TEST_F(EngineErrorPlace, AFolderInPlaceOfTheFileIsNamed)
{
    const auto file = pathOf(QStringLiteral("gkpchu.mdb"));
    // A directory where the file should be; only a nonzero number is required, since the point is
    // that the description names the path.
    std::filesystem::create_directory(file);
    const dao::EngineError error = errorOf([&] { engine.OpenDatabase(file); });
    EXPECT_NE(error.Number(), 0);
    EXPECT_TRUE(error.Description().contains(text(file))) << error.what();
}

TEST_F(EngineErrorPlace, AMissingIndexNamesTheFileAndTheTable)
{
    const auto file = build(glyphTable());
    const auto glyphs = engine.OpenDatabase(file)->OpenRecordset(QStringLiteral("檢字表"));
    // A valid index is accepted first, so the failure below cannot come from a recordset that
    // refuses every index.
    glyphs->setIndex(QStringLiteral("編號"));
    const dao::EngineError error = errorOf([&] { glyphs->setIndex(QStringLiteral("倉頡")); });
    EXPECT_EQ(error.Number(), int(JetError::NotAnIndex));
    EXPECT_EQ(error.Description(),
              QStringLiteral("'倉頡' is not an index in this table. [in '%1', table '檢字表']").arg(text(file)));
}

TEST_F(EngineErrorPlace, AMissingTableNamesTheFile)
{
    const auto file = build(glyphTable());
    const dao::EngineError error = errorOf([&] { engine.OpenDatabase(file)->OpenRecordset(QStringLiteral("字根")); });
    EXPECT_EQ(error.Number(), int(JetError::TableNotFound));
    EXPECT_EQ(error.Description(),
              QStringLiteral("The database engine cannot find the input table or query '字根'. [in '%1']").arg(text(file)));
}

TEST_F(EngineErrorPlace, ErrorsOfRecordsetsNameTheFileAndTheirTable)
{
    const auto file = build(glyphTable());
    const auto database = engine.OpenDatabase(file);
    const auto glyphs = database->OpenRecordset(QStringLiteral("檢字表"));
    // From the last row, moving next reaches the end; moving again has no current record, which is
    // the error expected here.
    const dao::EngineError noRecord = errorOf([&] { glyphs->MoveLast(); glyphs->MoveNext(); glyphs->MoveNext(); });
    EXPECT_EQ(noRecord.Number(), int(JetError::NoCurrentRecord));
    EXPECT_TRUE(noRecord.Description().endsWith(QStringLiteral(" [in '%1', table '檢字表']").arg(text(file))))
        << noRecord.what();

    // A query rather than a table, so its suffix names only the file and no table.
    const auto query = database->OpenRecordset(QStringLiteral("SELECT 字形 FROM 檢字表"));
    const dao::EngineError noField = errorOf([&] { query->Fields(QStringLiteral("部首")); });
    EXPECT_EQ(noField.Number(), int(JetError::ItemNotFound));
    EXPECT_TRUE(noField.Description().endsWith(QStringLiteral(" [in '%1']").arg(text(file)))) << noField.what();
    // what() begins with the number and a colon and then the message, while Description() carries
    // the place suffix.
    EXPECT_TRUE(QString::fromUtf8(noField.what()).startsWith(QStringLiteral("3265: Item not found")));
}

// The check runs once per state of the file: a file that has not changed
// since it was found sound is not read again, and one that changed is.
TEST_F(EngineErrorPlace, TheCheckIsRememberedUntilTheFileChanges)
{
    const QTemporaryDir cache;
    // This engine keeps its list of sound files in cache; the fixture's own engine does not
    // receive a folder.
    const dao::DBEngine checkingEngine(cache.path().toStdU16String());
    const auto file = build(glyphTable());
    checkingEngine.OpenDatabase(file)->Close();
    // One open of a sound file leaves exactly the list file in the cache folder.
    EXPECT_EQ(QDir(cache.path()).entryList(QDir::Files), QStringList{QStringLiteral("sound-databases")});

    damage::overwriteRootPage(file, QStringLiteral("檢字表.字形"));
    damage::restoreTime(file); // same size, same time: taken for the file found sound
    const auto database = checkingEngine.OpenDatabase(file);
    const auto glyphs = database->OpenRecordset(QStringLiteral("檢字表"));
    glyphs->setIndex(QStringLiteral("字形"));
    // Open skipped the check, so the damage shows only when the seek reads the overwritten index,
    // and the suffix then also names the index.
    const dao::EngineError seekError = errorOf([&] { glyphs->Seek(QStringLiteral("="), QStringLiteral("丁")); });
    EXPECT_EQ(seekError.Number() & 0xFF, 11);
    EXPECT_TRUE(seekError.Description().endsWith(
        QStringLiteral(" [in '%1', table '檢字表', index '字形']").arg(text(file))))
        << seekError.what();
    database->Close();

    // A new modification time gives the file a new state name, so the next open checks it again
    // and finds the damage.
    std::filesystem::last_write_time(file, std::filesystem::file_time_type::clock::now());
    EXPECT_TRUE(raises(11, [&] { checkingEngine.OpenDatabase(file); }));
}

// list builds the list file's bytes from the file's state name; a null list means no list file is
// written at all, and takenForSound is the outcome expected.
struct ListedState {
    const char *name;
    std::function<QByteArray(const QByteArray &state)> list; // the list's bytes; null: no list
    bool takenForSound;
};

void PrintTo(const ListedState &listed, std::ostream *os)
{
    *os << listed.name;
}

class SoundList : public DaoTest, public testing::WithParamInterface<ListedState>
{
};

// A damaged file whose state the list of files found sound names is taken
// for sound without a check; the state must be a line of its own, blanks
// around it aside: a line that begins or ends with it names another file or
// another time of this one.
TEST_P(SoundList, OnlyALineThatIsTheStateSparesTheCheck)
{
    const QTemporaryDir cache;
    const auto file = build(glyphTable());
    damage::overwriteRootPage(file, QStringLiteral("檢字表.字形"));
    damage::restoreTime(file);
    if (GetParam().list) {
        QFile list(cache.filePath(QStringLiteral("sound-databases")));
        ASSERT_TRUE(list.open(QIODevice::WriteOnly));
        // The state name is written as Latin-1 bytes, exactly as a line of the list.
        list.write(GetParam().list(dao::fileStateOf(file).name.toLatin1()));
    }
    const dao::DBEngine checkingEngine(cache.path().toStdU16String());
    if (GetParam().takenForSound)
        EXPECT_NO_THROW(checkingEngine.OpenDatabase(file)->Close());
    else
        EXPECT_TRUE(raises(11, [&] { checkingEngine.OpenDatabase(file); }));
}

INSTANTIATE_TEST_SUITE_P(
    Lists, SoundList,
    testing::Values(ListedState{"ALineAmongOthers", [](const QByteArray &state) { return "a-1-2\n" + state + "\nb-3-4\n"; }, true},
                    ListedState{"BlanksAround", [](const QByteArray &state) { return " \t" + state + " \r\n"; }, true},
                    ListedState{"LastLineUnended", [](const QByteArray &state) { return "a-1-2\n" + state; }, true},
                    ListedState{"ALaterTime", [](const QByteArray &state) { return state + "0\n"; }, false},
                    ListedState{"AnotherFilesEnd", [](const QByteArray &state) { return "0" + state + "\n"; }, false},
                    ListedState{"TwiceOnOneLine", [](const QByteArray &state) { return state + " " + state + "\n"; }, false},
                    ListedState{"NoList", nullptr, false}),
    [](const testing::TestParamInfo<ListedState> &info) { return std::string(info.param.name); });

} // namespace
