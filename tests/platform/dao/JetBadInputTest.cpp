#include "JetTestSupport.h"

#include "DaoTestSupport.h"
#include "EngineError.h"
#include "JetError.h"
#include "Recordset.h"

#include <QFile>

#include <functional>

namespace {

using jettest::JetTest;

struct BadJetFile {
    const char *name;
    const char *file;
    std::function<void(const std::filesystem::path &)> damage;
    int number;
    const char16_t *inDescription;
};

void PrintTo(const BadJetFile &c, std::ostream *out)
{
    *out << c.name;
}

QByteArray contentsOf(const std::filesystem::path &file)
{
    QFile input(QString::fromStdU16String(file.u16string()));
    EXPECT_TRUE(input.open(QIODevice::ReadOnly));
    return input.readAll();
}

class JetBadInput : public JetTest, public ::testing::WithParamInterface<BadJetFile>
{
};

// The engine error with a description that says what is wrong, never a
// crash; nothing in the cache for a later start to trust, and the Jet file
// as it was.
TEST_P(JetBadInput, RaisesTheEngineErrorAndCachesNothing)
{
    const BadJetFile &c = GetParam();
    const auto file = copyOf(c.file, QStringLiteral("glyphkeep.mdb"));
    c.damage(file);
    const QByteArray damaged = contentsOf(file);
    try {
        engine.OpenDatabase(file);
        FAIL() << "opened";
    } catch (const dao::EngineError &error) {
        EXPECT_EQ(error.Number(), c.number) << error.Description().toStdString();
        EXPECT_TRUE(error.Description().contains(QStringLiteral("glyphkeep.mdb"))) << error.Description().toStdString();
        EXPECT_TRUE(error.Description().contains(QString::fromUtf16(c.inDescription)))
            << error.Description().toStdString();
    }
    EXPECT_EQ(cacheEntries(), QStringList());
    EXPECT_EQ(contentsOf(file), damaged);
}

INSTANTIATE_TEST_SUITE_P(
    Files, JetBadInput,
    ::testing::Values(
        BadJetFile{"Jet3Password", "testV1997.mdb",
                   [](const auto &file) { jettest::xorBytes(file, 0x42, "secret"); }, 3031, u"password"},
        BadJetFile{"Jet4Password", "indexTestV2000.mdb",
                   [](const auto &file) { jettest::xorBytes(file, 0x42, QByteArray("p\0w\0", 4)); }, 3031,
                   u"password"},
        BadJetFile{"Encrypted", "indexTestV1997.mdb",
                   [](const auto &file) { jettest::xorBytes(file, 0x3E, "\x01\x02\x03\x04"); }, 3049, u"encrypted"},
        BadJetFile{"AccessAfter2003", "indexTestV2000.mdb",
                   [](const auto &file) { jettest::patch(file, 4, "Standard Jet DB", "Standard ACE DB"); }, 3343,
                   u"Unrecognized database format"},
        BadJetFile{"Empty", "testV1997.mdb", [](const auto &file) { jettest::truncate(file, 0); }, 3343,
                   u"Unrecognized database format"},
        BadJetFile{"CutInsideTheHeader", "testV1997.mdb", [](const auto &file) { jettest::truncate(file, 100); },
                   3049, u"cut short"},
        BadJetFile{"CutInsideAPage", "compIndexTestV2000.mdb",
                   [](const auto &file) { jettest::truncate(file, 71680); }, 3049, u"cut short"},
        BadJetFile{"CutBetweenPagesLosingRows", "compIndexTestV2000.mdb",
                   [](const auto &file) { jettest::truncate(file, 20 * 4096); }, 3049,
                   u"the rows of table 'Table1' do not match its count of 512 rows"},
        // One byte of the definition of MSysObjects that makes libmdb crash.
        BadJetFile{"ReaderCrashes", "testUnicodeCompV2003.mdb",
                   [](const auto &file) { jettest::patch(file, 2 * 4096 + 55, QByteArrayView("\0", 1), "\xD9"); }, 3049,
                   u"Cannot read the Jet database"},
        // The type byte of field C in the definition of Table1 (page 29 of 2 KiB pages).
        BadJetFile{"FieldOfUnknownType", "testV1997.mdb",
                   [](const auto &file) { jettest::patch(file, 29 * 2048 + 95, "\x02", "\x11"); }, 3049,
                   u"the field 'C' of table 'Table1' has a type the engine does not read (17)"},
        // A page of Table1's rows that libmdb goes round in for ever.
        BadJetFile{"ReaderStalls", "testV1997.mdb", [](const auto &file) { jettest::zero(file, 46 * 2048, 2048); },
                   3049, u"it sent nothing for 2000 ms"},
        // The length of the name of Table2's index ".rC" (page 41 of 2 KiB pages).
        BadJetFile{"IndexWithoutName", "indexTestV1997.mdb",
                   [](const auto &file) { jettest::patch(file, 41 * 2048 + 241, "\x03", QByteArrayView("\0", 1)); },
                   3049, u"the table 'Table2' has an index without a name"}),
    [](const ::testing::TestParamInfo<BadJetFile> &info) { return std::string(info.param.name); });

class JetUnexpectedTables : public JetTest
{
};

// Tables other than the glyph schema's come through as they are; the
// schema's own are then missing, as they would be from a native file.
TEST_F(JetUnexpectedTables, OpenAndLeaveTheSchemasTablesFieldsAndIndexesMissing)
{
    const auto database = engine.OpenDatabase(copyOf("testV1997.mdb", QStringLiteral("glyphkeep.mdb")));
    try {
        database->OpenRecordset(QString::fromUtf16(u"檢字表"));
        FAIL() << "opened a table the file does not have";
    } catch (const dao::EngineError &error) {
        EXPECT_EQ(error.Number(), int(dao::JetError::TableNotFound));
        EXPECT_TRUE(error.Description().contains(QString::fromUtf16(u"檢字表")));
    }
    const auto table = database->OpenRecordset(QStringLiteral("Table1"));
    EXPECT_TRUE(daotest::raises(dao::JetError::ItemNotFound, [&] { table->Fields(QString::fromUtf16(u"字形")); }));
    EXPECT_TRUE(daotest::raises(dao::JetError::NotAnIndex, [&] { table->setIndex(QString::fromUtf16(u"字形")); }));
}

} // namespace
