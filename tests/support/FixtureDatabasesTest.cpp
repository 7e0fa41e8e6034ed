/*
 * Checks that the fixture databases hold what the program reads. programLayout lists the expected
 * tables, fields and indexes for each file. The first test builds every file without rows, opens
 * each listed table, looks up the fields by name and sets each index. The second gives rows to one
 * file, finds them there by Seek and checks that the main file stays empty.
 */
#include "FixtureDatabases.h"

#include "DBEngine.h"
#include "Database.h"
#include "EngineError.h"
#include "Recordset.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// One table's expectation: the listed fields must be among the table's fields, which may hold
// more, and each listed index must be settable.
struct TableLayout {
    QString file;
    QString table;
    QStringList fields;
    QStringList indexes;
};

// These fields are shared by the 檢字表 table of every file below, and each entry adds that file's
// own fields to them.
const QStringList glyphFields = {
    u"編號"_s, u"字形"_s, u"字碼"_s, u"字體"_s, u"連接符號"_s, u"部件序"_s, u"部件序二"_s,
    u"字根序"_s, u"字根序二"_s, u"字根組"_s, u"字根組二"_s, u"筆畫"_s, u"部首筆畫"_s,
    u"部首"_s, u"注音"_s, u"BIG5"_s, u"倉頡"_s, u"遠東漢語大字典"_s, u"組字字數"_s,
    u"組字字數二"_s, u"組字字數(常用字)"_s, u"組字字數(Big5)"_s, u"組字字數(簡化字)"_s,
    u"組字字數(漢語大字典)"_s, u"常用字"_s, u"簡化字"_s, u"漢語大字典"_s, u"部首筆畫排序"_s,
    u"六書"_s, u"解形"_s, u"解形二"_s, u"重複"_s,
};

// The list is taken by value, so the shared glyphFields stays unchanged and each entry gets its
// own copy.
QStringList with(QStringList list, const QStringList &more)
{
    list += more;
    return list;
}

// What the program reads of each database: every table, field and index it names.
std::vector<TableLayout> programLayout()
{
    std::vector<TableLayout> layout;
    // Three tables that every database file is expected to carry.
    for (const QString &file : fixtures::databaseFiles) {
        layout.push_back({file, u"字根"_s, {u"字形"_s, u"編號"_s}, {u"字形"_s}});
        layout.push_back({file, u"異寫字根"_s, {u"字根"_s, u"異寫"_s}, {u"字根"_s}});
        layout.push_back({file, u"異體字表"_s, {u"組號"_s, u"形碼"_s, u"編號"_s}, {}});
    }
    const QStringList scriptNumber = {u"楷書編號"_s};
    layout.push_back({u"glyphkeep.mdb"_s, u"檢字表"_s,
                      with(glyphFields, {u"小篆編號"_s, u"金文編號"_s, u"甲骨文編號"_s, u"楚系文字編號"_s,
                                         u"小篆"_s, u"建宏漢語大字典"_s, u"中文大辭典索引"_s, u"Unicode"_s,
                                         u"中文大辭典部首"_s}),
                      {u"編號"_s, u"字形"_s, u"構字式"_s, u"字根序"_s, u"字根序二"_s, u"字根組"_s, u"字根組二"_s}});
    layout.push_back({u"gkpseal.mdb"_s, u"檢字表"_s,
                      with(glyphFields, {u"楷書編號"_s, u"卷"_s, u"詁林索引"_s, u"中華索引"_s, u"字源"_s}),
                      {u"編號"_s, u"字形"_s}});
    layout.push_back({u"gkpbronz.mdb"_s, u"檢字表"_s,
                      with(glyphFields, {u"楷書編號"_s, u"集成器名"_s, u"器名缺字"_s, u"集成器號"_s,
                                         u"金文編索引"_s, u"金文詁林索引"_s, u"集成引得索引"_s}),
                      {u"編號"_s, u"字形"_s}});
    layout.push_back({u"gkpjiagu.mdb"_s, u"檢字表"_s,
                      with(glyphFields, {u"楷書編號"_s, u"甲骨刻辭類纂"_s, u"甲骨文字詁林"_s, u"甲骨文字集釋"_s}),
                      {u"編號"_s, u"字形"_s}});
    layout.push_back({u"gkpchu.mdb"_s, u"檢字表"_s,
                      with(glyphFields, {u"楷書編號"_s, u"楚系簡帛文字編"_s, u"出處"_s}),
                      {u"編號"_s, u"字形"_s}});
    layout.push_back({u"gkpbronz.mdb"_s, u"補遺"_s,
                      {u"楷書編號"_s, u"金文編索引"_s, u"金文詁林索引"_s, u"集成引得索引"_s}, {u"楷書編號"_s}});
    const QString main = u"glyphkeep.mdb"_s;
    const QStringList strokeFields = {u"編號"_s, u"字形"_s, u"筆畫"_s, u"首筆"_s};
    // A second 字根 entry for the main file checks further fields without repeating the common ones,
    // since each entry is checked on its own.
    layout.push_back({main, u"字根"_s, {u"Big5"_s, u"簡化字"_s, u"筆畫"_s, u"首筆"_s}, {}});
    layout.push_back({main, u"異體字表"_s, {u"類別"_s}, {}});
    layout.push_back({main, u"異體字根"_s, {u"組號"_s, u"形碼"_s, u"編號"_s}, {}});
    layout.push_back({main, u"字體"_s, {u"編號"_s, u"名稱"_s}, {}});
    layout.push_back({main, u"符號"_s, {u"編號"_s, u"字形"_s}, {}});
    layout.push_back({main, u"常用符號及部件類型"_s, {u"類型"_s, u"說明"_s}, {}});
    layout.push_back({main, u"常用符號及部件"_s, {u"編號"_s, u"字形"_s, u"類型"_s}, {}});
    layout.push_back({main, u"康熙部首"_s, strokeFields, {u"編號"_s}});
    layout.push_back({main, u"說文部首"_s, strokeFields, {u"編號"_s}});
    layout.push_back({main, u"八卦"_s, {u"編號"_s, u"字形"_s}, {}});
    // These tables share the stroke fields and have no index to check.
    for (const QString &table : {u"小篆獨體字"_s, u"金文字根"_s, u"部件外字"_s})
        layout.push_back({main, table, strokeFields, {}});
    return layout;
}

TEST(FixtureDatabases, HoldEveryTableFieldAndIndexTheProgramReads)
{
    QTemporaryDir folder;
    const std::filesystem::path path = folder.path().toStdU16String();
    fixtures::buildDatabases(path);

    dao::DBEngine engine;
    for (const TableLayout &expected : programLayout()) {
        SCOPED_TRACE((expected.file + u' ' + expected.table).toStdString());
        // The file is opened again for each entry, while one engine serves them all.
        auto database = engine.OpenDatabase(path / expected.file.toStdU16String());
        auto table = database->OpenRecordset(expected.table);
        QStringList fields;
        for (int i = 0; i < table->FieldCount(); ++i)
            fields.append(table->FieldName(i));
        for (const QString &field : expected.fields)
            EXPECT_TRUE(fields.contains(field)) << field.toStdString();
        // An index counts as present when setIndex does not throw for it.
        for (const QString &index : expected.indexes)
            EXPECT_NO_THROW(table->setIndex(index)) << index.toStdString();
    }
}

TEST(FixtureDatabases, RowsGivenForOneFileLandInThatFileOnly)
{
    QTemporaryDir folder;
    const std::filesystem::path path = folder.path().toStdU16String();
    // Only gkpseal.mdb gets a row; every other file is built from its schema alone.
    fixtures::buildDatabases(path, {{u"gkpseal.mdb"_s, u"INSERT INTO 檢字表 (編號, 字形, 字體) VALUES (7, '水', 13);"_s}});

    dao::DBEngine engine;
    auto seal = engine.OpenDatabase(path / "gkpseal.mdb")->OpenRecordset(u"檢字表"_s);
    seal->setIndex(u"編號"_s);
    // Seek looks for the row by 編號 through the index just set, and NoMatch tells whether it was
    // found.
    seal->Seek(u"="_s, 7);
    ASSERT_FALSE(seal->NoMatch());
    EXPECT_EQ(seal->Fields(u"字形"_s).toString(), u"水"_s);

    auto main = engine.OpenDatabase(path / "glyphkeep.mdb")->OpenRecordset(u"檢字表"_s);
    // The main file's table of the same name stays empty, so the row went to gkpseal.mdb alone.
    EXPECT_EQ(main->RecordCount(), 0);
}

} // namespace
