// The builder run once on the sample sources; every test reads the result.
#include "ComponentCodes.h"
#include "ComposeFormula.h"
#include "CompositionSymbols.h"
#include "DBEngine.h"
#include "Database.h"
#include "DefaultDatabases.h"
#include "FixtureDatabases.h"
#include "FormulaAnalysis.h"
#include "GlyphFixture.h"
#include "Recordset.h"
#include "SampleSources.h"
#include "SharedState.h"
#include "SqlName.h"
#include "SymbolListSql.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::StringLiterals;

void PrintTo(const QVariant &value, std::ostream *os)
{
    *os << (value.isNull() ? "Null" : value.toString().toStdString());
}

namespace {

using Rows = QList<QVariantList>;

Rows query(const std::filesystem::path &folder, const QString &file, const QString &sql, const QVariantList &params = {})
{
    const dao::DBEngine engine;
    const auto database = engine.OpenDatabase(folder / file.toStdU16String());
    const auto recordset = database->OpenRecordset(sql, params);
    Rows rows;
    for (; !recordset->Eof(); recordset->MoveNext()) {
        QVariantList row;
        for (int i = 0; i < recordset->FieldCount(); ++i)
            row.append(recordset->Fields(i));
        rows.append(row);
    }
    database->Close();
    return rows;
}

class BuiltDatabases : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        built = std::make_unique<Built>();
        built->report = buildDefaultDatabases(built->sources.paths(), folder());
    }
    static void TearDownTestSuite() { built.reset(); }

    static std::filesystem::path folder() { return built->output.path().toStdU16String(); }
    static Rows mainRows(const QString &sql, const QVariantList &params = {})
    {
        return query(folder(), u"glyphkeep.mdb"_s, sql, params);
    }
    // Fields of the 檢字表 row of a glyph.
    static QVariantList glyphFields(const QString &glyph, const QString &fields)
    {
        return mainRows(u"SELECT "_s + fields + u" FROM 檢字表 WHERE 字形 = ?"_s, {glyph}).value(0);
    }
    static QVariant glyphField(const QString &glyph, const QString &field)
    {
        return glyphFields(glyph, field).value(0, u"(no row)"_s);
    }
    static int numberOf(const QString &glyph) { return glyphField(glyph, u"編號"_s).toInt(); }
    static QString glyphOfUnicode(const QString &unicode)
    {
        return mainRows(u"SELECT 字形 FROM 檢字表 WHERE Unicode = ?"_s, {unicode}).value(0).value(0).toString();
    }

    struct Built {
        SampleSources sources;
        QTemporaryDir output;
        BuildReport report;
    };
    static std::unique_ptr<Built> built;
};

std::unique_ptr<BuiltDatabases::Built> BuiltDatabases::built;

TEST_F(BuiltDatabases, HoldExactlyTheSchemaInEveryFile)
{
    QTemporaryDir schemaOnly;
    fixtures::buildDatabases(schemaOnly.path().toStdU16String());
    const QString objects = u"SELECT type, name, tbl_name, sql FROM sqlite_master ORDER BY name"_s;
    for (const QString &file : fixtures::databaseFiles) {
        SCOPED_TRACE(file.toStdString());
        EXPECT_EQ(query(folder(), file, objects), query(schemaOnly.path().toStdU16String(), file, objects));
    }
}

TEST_F(BuiltDatabases, NumberTheStandardCharactersInBig5OrderThenTheOthers)
{
    const Rows rows = mainRows(u"SELECT 編號, 字形, BIG5, 字碼, 字體 FROM 檢字表 ORDER BY 編號"_s);
    QString standard;
    QStringList codes;
    for (const QVariantList &row : rows) {
        EXPECT_EQ(row[3], row[1]); // the glyph's code in font 0
        EXPECT_EQ(row[4], 0);
        if (!row[2].isNull()) {
            EXPECT_EQ(row[0].toInt(), standard.size() + 1);
            standard += row[1].toString();
            codes.append(row[2].toString());
        }
    }
    EXPECT_EQ(standard, u"一人匕卜兀口子工干介尸斗日月木比水王他占只台回她江杏牠肝里林門品面峰迴隻鬥乾國梁理森發窗筆幹歲裡臺颱嘿嘴嘩"
                        u"髮總檯"
                        u"麵體"
                        u"\uFA0C囗体棽戠摠儓"_s); // A259 is no standard code
    EXPECT_EQ(codes.first(), u"A440"_s);
    EXPECT_EQ(codes.last(), u"E8F5"_s);
    EXPECT_EQ(built->report.standardCharacters, 65);

    // The others: characters and the symbols between components in
    // code-point order, then the private-use codes.
    QString others;
    for (qsizetype i = standard.size(); i < rows.size(); ++i)
        others += rows[i][1].toString();
    EXPECT_EQ(others.chopped(2), u"⺊⺮⺼䆫丨丿乚乛乹亁亗今儿刅发囘囬囯国土岁峯嵗廻总搃枱歳氵牕窓窻緫縂聿裏軆门鬦鬪鬬鬭麪麫"_s
                                     + withSymbols(u"－＋＊（）"_s));
    EXPECT_TRUE(ComponentCodes::isPrivateUse(others.back()));
    EXPECT_LT(others[others.size() - 2], others.back());
}

TEST_F(BuiltDatabases, WriteFormulasFromTheDescriptionSequences)
{
    struct Expected {
        QString glyph;
        int kind;
        QString sequence;
        QString roots;
    };
    const QString jen = glyphOfUnicode(u"201A2"_s); // 𠆢, beyond the Basic Multilingual Plane
    const QString part = glyphField(u"今"_s, u"部件序"_s).toString().first(1); // {88}, which no character writes
    const Expected expected[] = {
        {u"江"_s, 1, u"氵工"_s, u"氵工"_s},
        {u"杏"_s, 2, u"木口"_s, u"木口"_s},
        {u"回"_s, 3, u"囗口"_s, u"囗口"_s},
        {u"林"_s, 5, u"⑤木"_s, u"木木"_s},
        {u"品"_s, 5, u"⑥口"_s, u"口口口"_s},
        {u"森"_s, 5, u"⑥木"_s, u"木木木"_s},
        {u"梁"_s, 4, u"（氵＋刅）－木"_s, u"氵刅木"_s}, // the Taiwan sequence
        {u"棽"_s, 2, u"林今"_s, u"木木"_s + part + u"乛"_s},
        {u"介"_s, 4, jen + u"－（丿＋丨）"_s, jen + u"丿丨"_s},
        {u"筆"_s, 2, u"⺮聿"_s, u"⺮聿"_s},
        {u"兀"_s, 2, u"一儿"_s, u"一丿乚"_s},
        {u"\uFA0C"_s, 2, u"一儿"_s, u"一丿乚"_s}, // its twin's data
        // A radical stays a root: a leaf, unless its parts are useful
        // components of their own.
        {u"尸"_s, 0, u"尸"_s, u"尸"_s},
        {u"木"_s, 0, u"木"_s, u"木"_s},
        {u"比"_s, 9, u"⑤匕"_s, u"比"_s},
        {u"口"_s, 0, u"口"_s, u"口"_s},
    };
    for (const Expected &e : expected) {
        SCOPED_TRACE(e.glyph.toStdString());
        EXPECT_EQ(glyphFields(e.glyph, u"連接符號, 部件序, 字根序"_s), QVariantList({e.kind, withSymbols(e.sequence), e.roots}));
    }
    EXPECT_TRUE(ComponentCodes::isPrivateUse(jen[0]));
    EXPECT_TRUE(ComponentCodes::isPrivateUse(part[0]));
    EXPECT_EQ(built->report.withFormula, 18);
}

// What the structure window lists for a glyph: each character of 部件序,
// a repeat symbol with its component; none of them may be missing.
TEST_F(BuiltDatabases, GiveEveryComponentOfAStructureTreeARow)
{
    const QSet<QString> glyphs = [] {
        QSet<QString> all;
        for (const QVariantList &row : mainRows(u"SELECT 字形 FROM 檢字表"_s))
            all.insert(row[0].toString());
        return all;
    }();
    for (const QVariantList &row : mainRows(u"SELECT 字形, 部件序 FROM 檢字表 WHERE BIG5 IS NOT NULL"_s)) {
        const QString sequence = row[1].toString();
        for (qsizetype i = 0; i < sequence.size(); ++i) {
            if (compositionSymbols::isRepeatSymbol(sequence[i]))
                ++i;
            else
                EXPECT_TRUE(glyphs.contains(sequence[i])) << row[0].toString().toStdString();
        }
    }
    // The symbols between the components of 梁 are rows without keys.
    EXPECT_EQ(glyphFields(withSymbols(u"（"_s), u"連接符號, 部件序, 字根序, 字根組, 組字字數"_s),
              QVariantList({0, withSymbols(u"（"_s), QVariant(), QVariant(), 0}));
    EXPECT_EQ(mainRows(u"SELECT count(*) FROM 字根 WHERE 字形 = ?"_s, {withSymbols(u"＋"_s)}), Rows({{0}}));
}

// The keys are what the formula analysis builds: every row is found by the
// formula ComposeFormula writes for it (rows sharing a formula by the last of
// them, as the analysis returns the last row of the typed kind).
TEST_F(BuiltDatabases, FindEveryRowByItsTypedFormula)
{
    SharedState state;
    state.OpenDatabases(folder());
    state.LoadConnectionSymbols(*state.OpenSharedRecordsets());
    const Rows rows = mainRows(u"SELECT 編號, 連接符號, 部件序 FROM 檢字表 WHERE 連接符號 BETWEEN 1 AND 5 ORDER BY 編號"_s);
    QHash<QString, int> lastWithFormula;
    for (const QVariantList &row : rows)
        lastWithFormula.insert(row[1].toString() + u'|' + row[2].toString(), row[0].toInt());
    ASSERT_GE(rows.size(), 10);
    for (const QVariantList &row : rows) {
        const QString typed = ComposeFormula(state, row[1], row[2]);
        SCOPED_TRACE(typed.toStdString());
        EXPECT_EQ(AnalyseFormula(state, typed).number, lastWithFormula.value(row[1].toString() + u'|' + row[2].toString()));
    }
    EXPECT_EQ(AnalyseFormula(state, withSymbols(u"兀－一"_s)).number, -1);
}

// A user types the standard character that a component looks like.
TEST_F(BuiltDatabases, FindFormulasTypedWithTheStandardCharacterAComponentLooksLike)
{
    SharedState state;
    state.OpenDatabases(folder());
    state.LoadConnectionSymbols(*state.OpenSharedRecordsets());
    // The 玉 radical 𤣩 is written as 王: it is 王 in formulas.
    EXPECT_EQ(glyphFields(u"理"_s, u"連接符號, 部件序"_s), QVariantList({1, u"王里"_s}));
    EXPECT_EQ(AnalyseFormula(state, withSymbols(u"王＋里"_s)).number, numberOf(u"理"_s));
    EXPECT_TRUE(glyphField(u"理"_s, u"字根序"_s).toString().contains(glyphField(u"王"_s, u"字根序"_s).toString()));
    // ⺼, ⺊ and 𠆢 keep codes of their own, tied to 月, 卜 (the Kangxi
    // radical that Unicode makes ⺊ equivalent to) and 人.
    EXPECT_EQ(glyphFields(u"肝"_s, u"連接符號, 部件序"_s), QVariantList({1, u"⺼干"_s}));
    EXPECT_EQ(AnalyseFormula(state, withSymbols(u"月＋干"_s)).number, numberOf(u"肝"_s));
    EXPECT_EQ(AnalyseFormula(state, withSymbols(u"（人－（丿＋丨））"_s)).number, numberOf(u"介"_s));
    EXPECT_EQ(glyphFields(u"占"_s, u"連接符號, 部件序"_s), QVariantList({2, u"⺊口"_s}));
    EXPECT_EQ(AnalyseFormula(state, withSymbols(u"卜－口"_s)).number, numberOf(u"占"_s));
    EXPECT_EQ(mainRows(u"SELECT 異寫 FROM 異寫字根 WHERE 字根 = ?"_s, {u"⺼"_s}), Rows({{u"月"_s}}));
}

TEST_F(BuiltDatabases, KeepVariantWrittenAndSortedKeys)
{
    EXPECT_EQ(glyphField(u"江"_s, u"部件序二"_s).toString(), u"水工"_s);
    EXPECT_EQ(glyphField(u"江"_s, u"字根序二"_s).toString(), u"水工"_s);
    EXPECT_EQ(glyphField(u"杏"_s, u"字根組"_s).toString(), u"口木"_s);  // 口 has fewer strokes
    EXPECT_EQ(glyphField(u"江"_s, u"字根組二"_s).toString(), u"工水"_s); // 工 before 水
    const Rows roots = mainRows(u"SELECT 字形, 編號, Big5, 簡化字, 筆畫, 首筆 FROM 字根 ORDER BY 編號"_s);
    QString order;
    for (const QVariantList &root : roots)
        order += root[0].toString();
    EXPECT_TRUE(order.startsWith(u"一"_s));
    EXPECT_LT(order.indexOf(u'口'), order.indexOf(u'木'));
    const QString membership = u"SELECT Big5, 簡化字, 筆畫, 首筆 FROM 字根 WHERE 字形 = ?"_s;
    EXPECT_EQ(mainRows(membership, {u"氵"_s}), Rows({{1, 0, 3, 4}}));
    EXPECT_EQ(mainRows(membership, {u"门"_s}), Rows({{0, 1, 3, 4}}));
}

TEST_F(BuiltDatabases, TakeAttributesFromTheSources)
{
    const auto attributes = [](const QString &glyph) {
        return glyphFields(glyph, u"筆畫, 部首, 部首筆畫, 注音, BIG5, 倉頡, 常用字, 簡化字, 漢語大字典, 部首筆畫排序, Unicode"_s);
    };
    EXPECT_EQ(attributes(u"江"_s), QVariantList({6, 85, 3, u"ㄐㄧㄤ1"_s, u"A6BF"_s, u"EM"_s, 1, 0, 1, 8503, u"6C5F"_s}));
    EXPECT_EQ(attributes(u"森"_s).value(3), u"ㄕㄣ1"_s); // the Taiwan reading
    EXPECT_EQ(attributes(u"棽"_s).mid(0, 1) + attributes(u"棽"_s).mid(6, 1), QVariantList({12, 0}));
    EXPECT_EQ(attributes(u"\uFA0C"_s),
              QVariantList({3, 10, 1, u"ㄨ4"_s, u"C94A"_s, u"MU"_s, 0, 0, 0, 1001, u"FA0C"_s}));
    EXPECT_EQ(attributes(u"门"_s), QVariantList({3, 169, 0, u"ㄇㄣ2"_s, QVariant(), u"IAN"_s, 0, 1, 0, 16900, u"95E8"_s}));
    EXPECT_EQ(attributes(u"氵"_s).value(0), 3);
    EXPECT_EQ(attributes(u"門"_s).value(5), u"AN"_s); // the code Unihan names, not the alternative before it
    // Each character's own count, also where Big5 puts it among characters
    // of fewer strokes.
    EXPECT_EQ(attributes(u"嘿"_s).value(0), 15);
    EXPECT_EQ(attributes(u"嘴"_s).value(0), 16);
    EXPECT_EQ(attributes(u"嘩"_s).value(0), 15);
}

TEST_F(BuiltDatabases, GroupVariantsUnderTheStandardForm)
{
    const auto groupOf = [](const QString &head) {
        return mainRows(u"SELECT v.形碼, v.編號, v.類別 FROM 異體字表 v WHERE v.組號 = "
                        u"(SELECT 組號 FROM 異體字表 WHERE 形碼 = 1 AND 編號 = ?) ORDER BY v.形碼"_s,
                        {numberOf(head)});
    };
    EXPECT_EQ(groupOf(u"門"_s), Rows({{1, numberOf(u"門"_s), QVariant()}, {2, numberOf(u"门"_s), 2}}));
    // A standard character's own simplified form is no member when it is a
    // standard character too.
    EXPECT_EQ(groupOf(u"髮"_s), Rows({{1, numberOf(u"髮"_s), QVariant()}, {2, numberOf(u"发"_s), 2}}));
    EXPECT_EQ(groupOf(u"乾"_s), Rows({{1, numberOf(u"乾"_s), QVariant()}, {2, numberOf(u"乹"_s), 4},
                                      {3, numberOf(u"亁"_s), 4}}));
    EXPECT_TRUE(groupOf(u"只"_s).isEmpty()); // 子 is only a semantic variant by one Cantonese dictionary
    // 裡 and 裏 head the same members: one group.
    EXPECT_EQ(mainRows(u"SELECT count(*) FROM 異體字表 WHERE 編號 = ?"_s, {numberOf(u"裏"_s)}), Rows({{1}}));

    // Each variant-written root under the root it writes or looks like.
    const QString jen = mainRows(u"SELECT 字形 FROM 檢字表 WHERE Unicode = '201A2'"_s).value(0).value(0).toString();
    const Rows variantRoots = mainRows(u"SELECT 組號, 形碼, 編號 FROM 異體字根 ORDER BY 組號, 形碼"_s);
    EXPECT_EQ(variantRoots, Rows({{1, 1, numberOf(u"水"_s)}, {1, 2, numberOf(u"氵"_s)},
                                  {2, 1, numberOf(u"月"_s)}, {2, 2, numberOf(u"⺼"_s)},
                                  {3, 1, numberOf(u"卜"_s)}, {3, 2, numberOf(u"⺊"_s)},
                                  {4, 1, numberOf(u"人"_s)}, {4, 2, numberOf(jen)}}));
    EXPECT_EQ(built->report.variantGroups, mainRows(u"SELECT max(組號) FROM 異體字表"_s)[0][0].toInt());
}

// Pairs of characters that must and must not share a variant group: a group
// holds one character's variants, never a chain through a character that is
// a word of its own.
struct KnownPair {
    const char16_t *characters;
    bool shared;
};

void PrintTo(const KnownPair &pair, std::ostream *os)
{
    *os << QString::fromUtf16(pair.characters).toStdString() << (pair.shared ? " share" : " apart");
}

class VariantPairs : public BuiltDatabases, public testing::WithParamInterface<KnownPair>
{
protected:
    static QSet<int> groupsOf(QChar glyph)
    {
        QSet<int> groups;
        for (const QVariantList &row : mainRows(u"SELECT v.組號 FROM 異體字表 v INNER JOIN 檢字表 g ON g.編號 = v.編號 "
                                                u"WHERE g.字形 = ?"_s,
                                                {QString(glyph)}))
            groups.insert(row[0].toInt());
        return groups;
    }
};

TEST_P(VariantPairs, ShareAGroupOnlyWhenOneIsAVariantOfTheOther)
{
    const QString pair = QString::fromUtf16(GetParam().characters);
    EXPECT_EQ(groupsOf(pair[0]).intersects(groupsOf(pair[1])), GetParam().shared);
}

INSTANTIATE_TEST_SUITE_P(
    KnownPairs, VariantPairs,
    testing::Values(KnownPair{u"門门", true}, KnownPair{u"回囬", true}, KnownPair{u"髮发", true},
                    KnownPair{u"發发", true}, KnownPair{u"臺台", true}, KnownPair{u"裡裏", true},
                    KnownPair{u"麵麪", true}, KnownPair{u"峰峯", true}, KnownPair{u"乾乹", true},
                    KnownPair{u"檯枱", true}, KnownPair{u"總总", true}, KnownPair{u"窗窓", true},
                    KnownPair{u"歲岁", true}, KnownPair{u"體体", true}, KnownPair{u"國国", true},
                    KnownPair{u"只子", false}, KnownPair{u"隻子", false}, KnownPair{u"只隻", false},
                    KnownPair{u"髮發", false}, KnownPair{u"幹乾", false}, KnownPair{u"干乾", false},
                    KnownPair{u"干幹", false}, KnownPair{u"裡里", false}, KnownPair{u"麵面", false},
                    KnownPair{u"臺颱", false}, KnownPair{u"臺檯", false}, KnownPair{u"颱檯", false},
                    KnownPair{u"他她", false}, KnownPair{u"里裏", false}, KnownPair{u"鬥斗", false}));

TEST_F(BuiltDatabases, CountTheGlyphsThatUseAComponent)
{
    const auto uses = [](const QString &glyph) {
        return glyphFields(glyph, u"組字字數, 組字字數二, [組字字數(常用字)], [組字字數(Big5)], [組字字數(簡化字)], "
                                  u"[組字字數(漢語大字典)]"_s);
    };
    EXPECT_EQ(uses(u"木"_s), QVariantList({4, 4, 4, 4, 0, 0})); // 杏 林 森 梁
    EXPECT_EQ(uses(u"氵"_s), QVariantList({2, 2, 2, 2, 0, 1}));  // 江 梁
    EXPECT_EQ(uses(u"水"_s), QVariantList({0, 2, 0, 0, 0, 0}));  // through 氵
    EXPECT_EQ(uses(u"森"_s), QVariantList({0, 0, 0, 0, 0, 0}));
}

TEST_F(BuiltDatabases, FillTheSystemsOwnTables)
{
    QString symbols;
    for (const QVariantList &row : mainRows(u"SELECT 編號, 字形 FROM 符號"_s))
        symbols += row[1].toString();
    EXPECT_EQ(symbols, withSymbols(u"＋－＊④⑤⑥⑦⑧⑨⑩⑪（）〇"_s));

    const Rows fonts = mainRows(u"SELECT 編號, 名稱 FROM 字體 ORDER BY 編號"_s);
    ASSERT_EQ(fonts.size(), 18);
    for (int number = 0; number < 18; ++number) {
        EXPECT_EQ(fonts[number][0].toInt(), number);
        EXPECT_FALSE(fonts[number][1].toString().isEmpty());
    }
    EXPECT_EQ(fonts[0][1], u"標楷體"_s);
    EXPECT_EQ(fonts[1][1], u"標楷體外字集一"_s);
    EXPECT_EQ(fonts[13][1], u"北師大說文小篆"_s);
    EXPECT_EQ(fonts[17][1], u"Qenli楚系文字"_s);

    EXPECT_EQ(mainRows(u"SELECT 字形 FROM 八卦 ORDER BY 編號"_s).value(0).value(0), u"\uEDC7"_s);
    EXPECT_EQ(mainRows(u"SELECT count(*) FROM 八卦"_s)[0][0], 8);
    EXPECT_EQ(mainRows(u"SELECT 編號, 字形, 筆畫, 首筆 FROM 康熙部首 WHERE 編號 IN (75, 118) ORDER BY 編號"_s),
              Rows({{75, u"木"_s, 4, 1}, {118, u"竹"_s, 6, 3}}));
    EXPECT_EQ(mainRows(u"SELECT 字根, 異寫 FROM 異寫字根"_s).value(0), QVariantList({u"氵"_s, u"水"_s}));
    EXPECT_EQ(mainRows(u"SELECT 類型, 說明 FROM 常用符號及部件類型"_s),
              Rows({{1, u"構字符號"_s}, {2, u"常用部件"_s}, {3, u"異寫部件"_s}}));
    QString frequent; // by uses, then number: 一, 口 and 木 four each
    for (const QVariantList &row : mainRows(u"SELECT 字形 FROM 常用符號及部件 WHERE 類型 = 2 ORDER BY 編號"_s))
        frequent += row[0].toString();
    EXPECT_TRUE(frequent.startsWith(u"一口木"_s)) << frequent.toStdString();
}

// The palette 部件外字 lists the components on private-use codes: the class
// with no filter in the table's own order, which is the stroke order of 字根.
TEST_F(BuiltDatabases, ListTheComponentsOnPrivateUseCodesInStrokeOrder)
{
    QStringList privateUse;
    for (const QVariantList &row : mainRows(u"SELECT 字形 FROM 檢字表 ORDER BY 編號"_s)) {
        if (ComponentCodes::isPrivateUse(row[0].toString().front()))
            privateUse.append(row[0].toString());
    }
    ASSERT_GE(privateUse.size(), 2);
    EXPECT_EQ(built->report.privateUseComponents, privateUse.size());

    const Rows listed = mainRows(BuildSymbolListSql(u"部件外字"_s, 0, 0));
    const Rows table = mainRows(u"SELECT 編號, 字形, 筆畫, 首筆 FROM 部件外字 ORDER BY 編號"_s);
    ASSERT_EQ(table.size(), privateUse.size());
    QStringList members;
    int strokesBefore = 0;
    bool uncountedBefore = false;
    for (qsizetype i = 0; i < table.size(); ++i) {
        const QVariantList &row = table[i];
        SCOPED_TRACE(row[1].toString().toStdString());
        EXPECT_EQ(row[0].toInt(), i + 1);
        EXPECT_EQ(listed[i][0], row[1]) << "the unfiltered list follows the numbers";
        EXPECT_EQ(row[2], glyphField(row[1].toString(), u"筆畫"_s));
        // Counted rows come first, by count; the rows without a count last.
        if (!row[2].isNull()) {
            EXPECT_FALSE(uncountedBefore) << "a counted row after one without a count";
            EXPECT_LE(strokesBefore, row[2].toInt());
            strokesBefore = row[2].toInt();
        } else {
            uncountedBefore = true;
            EXPECT_TRUE(row[3].isNull());
        }
        members.append(row[1].toString());
    }
    members.sort();
    privateUse.sort();
    EXPECT_EQ(members, privateUse);
}

TEST_F(BuiltDatabases, LeaveTheTablesWithoutSourceEmpty)
{
    for (const QString &table : {u"說文部首"_s, u"小篆獨體字"_s, u"金文字根"_s})
        EXPECT_EQ(mainRows(u"SELECT count(*) FROM "_s + dao::quoteName(table))[0][0], 0) << table.toStdString();
    for (const QString &file : fixtures::databaseFiles.sliced(1))
        EXPECT_EQ(query(folder(), file, u"SELECT count(*) FROM 檢字表"_s)[0][0], 0) << file.toStdString();
}

} // namespace
