#include "JetTestSupport.h"

#include "DaoTestSupport.h"
#include "Recordset.h"

#include <QStringList>

#include <vector>

namespace {

using jettest::JetTest;
using jettest::patch;
using jettest::replaceOnce;
using jettest::schemaOf;

// Builds "stem1 type" up to "stemN type"; for example stem column, count 3 and TEXT give column1
// TEXT, column2 TEXT and column3 TEXT, and a count below 1 gives an empty list.
QStringList numberedFields(const QString &stem, int count, const QString &type)
{
    QStringList fields;
    for (int i = 1; i <= count; ++i)
        fields.append(QStringLiteral("%1%2 %3").arg(stem).arg(i).arg(type));
    return fields;
}

// One expected schema in schemaOf's line format: a line per table, each followed by its indexes in
// name order.
struct JetSchema {
    const char *file;
    QStringList schema;
};

// Lets gtest name a parameter by its file instead of dumping the struct's bytes.
void PrintTo(const JetSchema &schema, std::ostream *out)
{
    *out << schema.file;
}

class JetFileSchema : public JetTest, public ::testing::WithParamInterface<JetSchema>
{
};

// Tables in catalog order with their fields and types; every index by its
// name and key fields, relationship indexes included.
TEST_P(JetFileSchema, TablesFieldsAndIndexesComeThrough)
{
    const auto database = engine.OpenDatabase(copyOf(GetParam().file));
    EXPECT_EQ(schemaOf(*database), GetParam().schema);
}

// Shared by the Jet 3 and Jet 4 index test files, so both conversions must produce the same
// tables, fields and index names; the ..rC lines are the relationship indexes, kept under their
// stored names.
const QStringList indexTestSchema{
    QStringLiteral("Table1: id INTEGER, otherfk1 INTEGER, otherfk2 INTEGER, data TEXT, otherfk3 INTEGER"),
    QStringLiteral("Table1.PrimaryKey: id (unique)"),
    QStringLiteral("Table1.Table2Table1: otherfk1"),
    QStringLiteral("Table1.Table3Table1: otherfk2"),
    QStringLiteral("Table1.id: id"),
    QStringLiteral("Table2: id INTEGER, data TEXT"),
    QStringLiteral("Table2..rC: id"),
    QStringLiteral("Table2.PrimaryKey: id (unique)"),
    QStringLiteral("Table2.id: id"),
    QStringLiteral("Table3: id INTEGER, data TEXT"),
    QStringLiteral("Table3..rC: id"),
    QStringLiteral("Table3.PrimaryKey: id (unique)"),
    QStringLiteral("Table3.id: id"),
};

INSTANTIATE_TEST_SUITE_P(
    TestFiles, JetFileSchema,
    ::testing::Values(
        JetSchema{"testV1997.mdb",
                  {
                      QStringLiteral("Table1: A TEXT, B TEXT, C INTEGER, D INTEGER, E INTEGER, F REAL, G TEXT, H REAL, "
                                     "I INTEGER"),
                      QStringLiteral("Table1.B: B"),
                      QStringLiteral("Table1.PrimaryKey: A (unique)"),
                      QStringLiteral("Table2: ")
                          + numberedFields(QStringLiteral("column"), 89, QStringLiteral("TEXT")).join(u", "),
                      QStringLiteral("Table2.PrimaryKey: column1 (unique)"),
                      QStringLiteral("Table2.column10: column10"),
                      QStringLiteral("Table2.column14: column14"),
                      QStringLiteral("Table2.column75: column75"),
                      QStringLiteral("Table2.id: column1"),
                      QStringLiteral("Table3: a INTEGER, b TEXT"),
                      QStringLiteral("Table3.PrimaryKey: a (unique)"),
                      QStringLiteral("Table3.id: a"),
                      QStringLiteral("Table4: name TEXT, data TEXT"),
                      QStringLiteral("Table4.PrimaryKey: data (unique)"),
                  }},
        JetSchema{"indexTestV1997.mdb", indexTestSchema}, JetSchema{"indexTestV2000.mdb", indexTestSchema},
        JetSchema{"compIndexTestV2000.mdb",
                  {
                      QStringLiteral("Table1: CD_AGENTE INTEGER, RS_AGENTE TEXT, DC_AGENTE TEXT"),
                      QStringLiteral("Table1.CD_AGENTE: CD_AGENTE DESC"),
                  }},
        JetSchema{"testUnicodeCompV2003.mdb",
                  {
                      QStringLiteral("Table: ID INTEGER, Unicode TEXT"),
                      QStringLiteral("Table.PrimaryKey: ID (unique)"),
                      QStringLiteral("Table.Unicode: Unicode"),
                  }}));

// A Jet 3 file keeps text in the code page of the program that wrote it,
// whatever its header says (this one says 1252). The fixture puts Big5 bytes
// into Table1 of testV1997.mdb: its name in the catalog (page 18 of 2 KiB
// pages), and the texts of its second row; the user-defined rows FA40, 8DF1
// and C8FE hold the system's composition symbols.
class JetBig5 : public JetTest
{
protected:
    void SetUp() override
    {
        file = copyOf("testV1997.mdb", QStringLiteral("glyphkeep.mdb"));
        // patch first checks that "Table1" really lies at this offset, so a fixture with another
        // layout fails here instead of having other bytes overwritten.
        patch(file, 18 * 2048 + 921, "Table1", "\xC0\xCB\xA6\x72\xAA\xED");       // 檢字表
        // Each replacement has as many bytes as the text it replaces, as replaceOnce requires, and
        // each original must occur exactly once in the file.
        replaceOnce(file, "abcdefg", "\xC0\xCB\xA6\x72\xAA\xED\x67");           // 檢字表g
        replaceOnce(file, "hijklmnop", "\xA4\x40\xFA\x40\x8D\xF1\xC8\xFE\x70"); // 一, 3 symbols, p
    }

    std::filesystem::path file;
};

TEST_F(JetBig5, Jet3TextAndNamesDecodeAsCodePage950UserDefinedRowsIncluded)
{
    const auto database = engine.OpenDatabase(file);
    // Opening by the decoded name shows that the catalog entry went through code page 950 as well
    // as the row texts.
    const auto table = database->OpenRecordset(QString::fromUtf16(u"檢字表"));
    // The patched texts are in the second row, which is the last one.
    table->MoveLast();
    EXPECT_EQ(table->Fields(QStringLiteral("A")), QVariant(QString::fromUtf16(u"檢字表g")));
    // The three composition symbols arrive as the private-use characters between the first
    // character and p.
    EXPECT_EQ(table->Fields(QStringLiteral("B")), QVariant(QString::fromUtf16(u"一\uE000\uF6A3\uF848p")));
}

TEST_F(JetBig5, SeekFindsDecodedText)
{
    const auto database = engine.OpenDatabase(file);
    const auto table = database->OpenRecordset(QString::fromUtf16(u"檢字表"));
    // Seek on index B compares against the decoded string, so the index must hold decoded text for
    // this to match.
    table->setIndex(QStringLiteral("B"));
    table->Seek(QStringLiteral("="), QString::fromUtf16(u"一\uE000\uF6A3\uF848p"));
    ASSERT_FALSE(table->NoMatch());
    EXPECT_EQ(table->Fields(QStringLiteral("A")), QVariant(QString::fromUtf16(u"檢字表g")));
}

// The values of the current row's fields, in order.
QVariantList currentRow(const dao::Recordset &recordset)
{
    QVariantList row;
    for (int field = 0; field < recordset.FieldCount(); ++field)
        row.append(recordset.Fields(field));
    return row;
}

// Walks from MoveFirst until Eof, which leaves the recordset past its last row; an empty table
// gives an empty vector.
std::vector<QVariantList> rowsOf(dao::Recordset &recordset)
{
    std::vector<QVariantList> rows;
    for (recordset.MoveFirst(); !recordset.Eof(); recordset.MoveNext())
        rows.push_back(currentRow(recordset));
    return rows;
}

class JetValues : public JetTest
{
};

// Text, Byte, Integer, Long, Double, Date/Time, Currency and Yes/No of a Jet 3
// file, in table order.
TEST_F(JetValues, EveryTypeOfAJet3TableComesAsTheLayerServesIt)
{
    const auto database = engine.OpenDatabase(copyOf("testV1997.mdb"));
    const auto table = database->OpenRecordset(QStringLiteral("Table1"));
    // Byte, Integer and Long all arrive as 64-bit integers, Double and Currency as doubles,
    // Date/Time as "yyyy-MM-dd hh:mm:ss" text, and Yes/No as 0 or -1, as in column I.
    const std::vector<QVariantList> expected{
        {QStringLiteral("a"), QStringLiteral("b"), 0LL, 0LL, 0LL, 0.0, QStringLiteral("1981-12-12 00:00:00"), 0.0, 0LL},
        {QStringLiteral("abcdefg"), QStringLiteral("hijklmnop"), 2LL, 222LL, 333333333LL, 444.555,
         QStringLiteral("1974-09-21 00:00:00"), 3.5, -1LL},
    };
    EXPECT_EQ(rowsOf(*table), expected);
}

TEST_F(JetValues, Jet4CompressedUnicodeArrivesAsUnicode)
{
    const auto database = engine.OpenDatabase(copyOf("testUnicodeCompV2003.mdb"));
    const auto table = database->OpenRecordset(QStringLiteral("Table"));
    QString latin1Range; // U+0001 to U+00FF, stored in the compressed form
    // Counting from 1 leaves out U+0000, so the string is exactly 255 characters long.
    for (char16_t c = 1; c <= 0xFF; ++c)
        latin1Range.append(QChar(c));
    const QVariantList expected{
        QStringLiteral("only ascii chars"),
        QString::fromUtf16(u"ääkkösiä"),
        QString::fromUtf16(u"Мир"),
        QString::fromUtf16(u"\u03F0\u03B1\u1F76 \u03C4\u1F79\u03C4' "
                           u"\u1F10\u03B3\u1F7C \u039A\u1F7B\u03F0\u03BB\u03C9\u03C0\u03B1"),
        QString::fromUtf16(u"漢字仮名交じり文"),
        QString::fromUtf16(u"3L9\u001D52\u0002_AB(\u00A5\u0005!!V"),
        QString::fromUtf16(u"ümlaut"),
        latin1Range,
    };
    EXPECT_EQ(daotest::walk(*table, QStringLiteral("Unicode")), expected);
}

TEST_F(JetValues, NullNumbersStayNullAndEveryRowComes)
{
    const auto database = engine.OpenDatabase(copyOf("compIndexTestV2000.mdb"));
    const auto table = database->OpenRecordset(QStringLiteral("Table1"));
    // All 512 rows must be counted and walked; two of them have a null CD_AGENTE, which must stay
    // null and not become 0.
    EXPECT_EQ(table->RecordCount(), 512);
    const QVariantList agents = daotest::walk(*table, QStringLiteral("CD_AGENTE"));
    EXPECT_EQ(std::count_if(agents.begin(), agents.end(), [](const QVariant &v) { return v.isNull(); }), 2);
    EXPECT_EQ(agents.front(), QVariant(19LL));
}

// An index by its name with the table prefix cut off, and its key columns in key order.
struct IndexKeys {
    QString name;
    QStringList fields;
};

std::vector<IndexKeys> indexesOf(dao::Database &database, const QString &table)
{
    std::vector<IndexKeys> indexes;
    // One row per key column, ordered by index name and then key position, so the loop starts a
    // new entry each time the name changes.
    const auto keys = database.OpenRecordset(
        QStringLiteral("SELECT l.name, k.name FROM pragma_index_list(?) AS l, pragma_index_info(l.name) AS k"
                       " ORDER BY l.name, k.seqno"),
        {table});
    for (; !keys->Eof(); keys->MoveNext()) {
        // SQLite index names start with the table name and a dot, and mid cuts both: "Table1.B"
        // for Table1 becomes "B", and "Table2..rC" becomes ".rC".
        const QString name = keys->Fields(0).toString().mid(table.size() + 1);
        if (indexes.empty() || indexes.back().name != name)
            indexes.push_back({name, {}});
        indexes.back().fields.append(keys->Fields(1).toString());
    }
    return indexes;
}

QStringList tablesOf(dao::Database &database)
{
    QStringList tables;
    // Only tables are listed; the indexes of each one are read separately through indexesOf.
    const auto names = database.OpenRecordset(QStringLiteral("SELECT name FROM sqlite_schema WHERE type = 'table'"));
    for (; !names->Eof(); names->MoveNext())
        tables.append(names->Fields(0).toString());
    return tables;
}

// Finds each field's position by a linear search over FieldName, so every name in fields must be a
// field of the recordset.
QList<int> ordinalsOf(const dao::Recordset &recordset, const QStringList &fields)
{
    QList<int> ordinals;
    for (const QString &field : fields) {
        int ordinal = 0;
        while (recordset.FieldName(ordinal) != field)
            ++ordinal;
        ordinals.append(ordinal);
    }
    return ordinals;
}

// Picks key values out of a row in index order; for example, ordinals {2, 0} of row {x, y, z} give
// {z, x}.
QVariantList keysOf(const QVariantList &row, const QList<int> &ordinals)
{
    QVariantList keys;
    for (int ordinal : ordinals)
        keys.append(row[ordinal]);
    return keys;
}

class JetSeek : public JetTest, public ::testing::WithParamInterface<const char *>
{
};

// For the keys of every row: the row Seek finds is the first row of a walk in
// table order with those keys (equal keys come in insertion order).
TEST_P(JetSeek, SeekOnEveryConvertedIndexFindsWhatAScanFinds)
{
    const auto database = engine.OpenDatabase(copyOf(GetParam()));
    // Counts the seeks made, so the test fails if no file yields a single index and row to check.
    int seeks = 0;
    for (const QString &table : tablesOf(*database)) {
        const auto recordset = database->OpenRecordset(table);
        const std::vector<QVariantList> rows = rowsOf(*recordset);
        for (const IndexKeys &index : indexesOf(*database, table)) {
            SCOPED_TRACE((table + u'.' + index.name).toStdString());
            ASSERT_LE(index.fields.size(), 2) << "Seek takes one or two keys";
            const QList<int> ordinals = ordinalsOf(*recordset, index.fields);
            // setIndex takes the name without the table prefix, which is what indexesOf returns.
            recordset->setIndex(index.name);
            for (const QVariantList &row : rows) {
                const QVariantList keys = keysOf(row, ordinals);
                // Rows with any null key are left out, for example the two null CD_AGENTE rows of
                // compIndexTestV2000.mdb.
                if (std::any_of(keys.begin(), keys.end(), [](const QVariant &key) { return key.isNull(); }))
                    continue;
                if (keys.size() == 1)
                    recordset->Seek(QStringLiteral("="), keys[0]);
                else
                    recordset->Seek(QStringLiteral("="), keys[0], keys[1]);
                ASSERT_FALSE(recordset->NoMatch());
                // Since rows are in table order and equal keys come in insertion order, the first
                // row with equal keys is the one Seek must land on; there is always at least one,
                // because the sought row is itself in rows.
                const auto firstMatch = std::find_if(rows.begin(), rows.end(), [&](const QVariantList &candidate) {
                    return keysOf(candidate, ordinals) == keys;
                });
                EXPECT_EQ(currentRow(*recordset), *firstMatch);
                ++seeks;
            }
        }
    }
    EXPECT_GT(seeks, 0);
}

INSTANTIATE_TEST_SUITE_P(TestFiles, JetSeek,
                         ::testing::Values("testV1997.mdb", "indexTestV1997.mdb", "indexTestV2000.mdb",
                                           "compIndexTestV2000.mdb", "testUnicodeCompV2003.mdb"));

} // namespace
