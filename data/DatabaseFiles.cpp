/*
 * Writes the glyph databases through DatabaseWriter, building one INSERT per table from its column
 * names and running it for each row. 檢字表 is driven by glyphColumns, whose entries pair a column
 * name with a function that reads it from a GlyphRow. writeMainDatabase runs the schema script
 * before filling any table and calls Finish last. writeDatabases adds the remaining files with
 * their schema only.
 */
#include "DatabaseFiles.h"

#include "CompositionSymbols.h"
#include "DatabaseWriter.h"
#include "FixedTables.h"
#include "GlyphSchema.h"
#include "MainTables.h"
#include "SqlName.h"

#include <QStringList>

#include <iterator>

using namespace Qt::StringLiterals;

namespace {

// 部首筆畫排序 of a row without a radical: after all 214 radicals.
constexpr int noRadicalSortKey = 215 * 100;

QVariant textOrNull(const QString &text)
{
    // An empty text is stored as Null, not as an empty string.
    return text.isEmpty() ? QVariant() : QVariant(text);
}

QVariant numberOrNull(const std::optional<int> &number)
{
    return number ? QVariant(*number) : QVariant();
}

QVariant nonZeroOrNull(int number)
{
    // Zero is stored as Null, so a first stroke of 0 reads as absent.
    return number != 0 ? QVariant(number) : QVariant();
}

int radicalSortKey(const GlyphRow &row)
{
    // Radical 85 with 3 residual strokes gives 8503. Rows without a radical get 21500, after 214 ×
    // 100 plus any residual count below 100.
    return row.radical ? *row.radical * 100 + row.residualStrokes.value_or(0) : noRadicalSortKey;
}

QString hexCode(uint code)
{
    // Upper-case hex without padding: 0xA440 gives "A440".
    return QString::number(code, 16).toUpper();
}

// The Unicode field: the code point of the glyph, or of the character that a
// private-use code stands for.
QVariant unicodeOf(const GlyphRow &row)
{
    return row.character != 0 ? QVariant(hexCode(row.character)) : QVariant();
}

struct Column {
    const char16_t *name;
    // Captureless lambdas convert to this plain function pointer.
    QVariant (*value)(const GlyphRow &row);
};

// The fields of 檢字表 the builder fills; the others stay Null. Every glyph is
// of the default font 字體 0, in which its code 字碼 is the glyph itself (what
// rich text writes for a formula that resolves to it).
const Column glyphColumns[] = {
    {u"編號", [](const GlyphRow &r) { return QVariant(r.number); }},
    {u"字形", [](const GlyphRow &r) { return QVariant(QString(r.glyph)); }},
    {u"字碼", [](const GlyphRow &r) { return QVariant(QString(r.glyph)); }},
    {u"字體", [](const GlyphRow &) { return QVariant(0); }},
    {u"連接符號", [](const GlyphRow &r) { return QVariant(r.formula.kind); }},
    {u"部件序", [](const GlyphRow &r) { return textOrNull(r.formula.sequence); }},
    {u"部件序二", [](const GlyphRow &r) { return textOrNull(r.variantSequence); }},
    {u"字根序", [](const GlyphRow &r) { return textOrNull(r.rootSequence); }},
    {u"字根序二", [](const GlyphRow &r) { return textOrNull(r.variantRootSequence); }},
    {u"字根組", [](const GlyphRow &r) { return textOrNull(r.componentSet); }},
    {u"字根組二", [](const GlyphRow &r) { return textOrNull(r.variantComponentSet); }},
    {u"筆畫", [](const GlyphRow &r) { return numberOrNull(r.strokes); }},
    {u"部首筆畫", [](const GlyphRow &r) { return numberOrNull(r.residualStrokes); }},
    {u"部首", [](const GlyphRow &r) { return numberOrNull(r.radical); }},
    {u"注音", [](const GlyphRow &r) { return textOrNull(r.zhuyin); }},
    {u"BIG5", [](const GlyphRow &r) { return r.big5Code ? QVariant(hexCode(uint(r.big5Code))) : QVariant(); }},
    {u"倉頡", [](const GlyphRow &r) { return textOrNull(r.cangjie); }},
    {u"組字字數", [](const GlyphRow &r) { return QVariant(r.uses.all); }},
    {u"組字字數二", [](const GlyphRow &r) { return QVariant(r.uses.withVariants); }},
    {u"組字字數(常用字)", [](const GlyphRow &r) { return QVariant(r.uses.commonUse); }},
    {u"組字字數(Big5)", [](const GlyphRow &r) { return QVariant(r.uses.big5); }},
    {u"組字字數(簡化字)", [](const GlyphRow &r) { return QVariant(r.uses.simplified); }},
    {u"組字字數(漢語大字典)", [](const GlyphRow &r) { return QVariant(r.uses.hanyuDaZidian); }},
    {u"常用字", [](const GlyphRow &r) { return QVariant(int(r.commonUse)); }},
    {u"簡化字", [](const GlyphRow &r) { return QVariant(int(r.simplified)); }},
    {u"漢語大字典", [](const GlyphRow &r) { return QVariant(int(r.hanyuDaZidian)); }},
    {u"部首筆畫排序", [](const GlyphRow &r) { return QVariant(radicalSortKey(r)); }},
    {u"Unicode", [](const GlyphRow &r) { return unicodeOf(r); }},
};

// "INSERT INTO table (a, b) VALUES (?, ?)" with quoted names.
QString insertStatement(const QString &table, const QStringList &columns)
{
    // Both this list and the values come from the same array in the same order, so each
    // placeholder meets its own value.
    QStringList names;
    for (const QString &column : columns)
        names.append(dao::quoteName(column));
    // For columns a and b this gives "(?, ?)", one placeholder per column.
    const QStringList placeholders(columns.size(), u"?"_s);
    return u"INSERT INTO "_s + dao::quoteName(table) + u" ("_s + names.join(u", "_s) + u") VALUES ("_s
           + placeholders.join(u", "_s) + u')';
}

void writeGlyphs(dao::DatabaseWriter &writer, const std::vector<GlyphRow> &glyphs)
{
    QStringList columns;
    for (const Column &column : glyphColumns)
        columns.append(QString::fromUtf16(column.name));
    // Built once and reused for every row.
    const QString insert = insertStatement(u"檢字表"_s, columns);
    for (const GlyphRow &row : glyphs) {
        QVariantList values;
        for (const Column &column : glyphColumns)
            values.append(column.value(row));
        writer.Execute(insert, values);
    }
}

void writeRoots(dao::DatabaseWriter &writer, const std::vector<RootEntry> &roots)
{
    // The Big5 and 簡化字 flags are written as 0 or 1.
    const QString insert = insertStatement(u"字根"_s, {u"字形"_s, u"編號"_s, u"Big5"_s, u"簡化字"_s, u"筆畫"_s, u"首筆"_s});
    for (const RootEntry &root : roots)
        writer.Execute(insert, {QString(root.glyph), root.number, int(root.big5), int(root.simplified),
                                numberOrNull(root.strokes), nonZeroOrNull(root.firstStroke)});
}

void writeVariants(dao::DatabaseWriter &writer, const QString &table, const std::vector<VariantMember> &members,
                   bool withCategory)
{
    QStringList columns = {u"組號"_s, u"形碼"_s, u"編號"_s};
    // Only 異體字表 carries 類別; a category of 0 is written as Null.
    if (withCategory)
        columns.append(u"類別"_s);
    const QString insert = insertStatement(table, columns);
    for (const VariantMember &member : members) {
        QVariantList values = {member.group, member.place, member.number};
        if (withCategory)
            values.append(nonZeroOrNull(member.category));
        writer.Execute(insert, values);
    }
}

void writeFixedTables(dao::DatabaseWriter &writer)
{
    const QString symbol = insertStatement(u"符號"_s, {u"編號"_s, u"字形"_s});
    // The row numbers of 符號, 八卦 and 常用符號及部件類型 start at 1, and row is reset before each table.
    int row = 0;
    for (const char16_t code : compositionSymbols::inTableOrder)
        writer.Execute(symbol, {++row, QString(QChar(code))});

    const QString font = insertStatement(u"字體"_s, {u"編號"_s, u"名稱"_s});
    // Fonts are numbered from 0, matching 字體 0 given to every glyph row.
    for (qsizetype number = 0; number < qsizetype(std::size(fontNames)); ++number)
        writer.Execute(font, {int(number), QString::fromUtf16(fontNames[number])});

    const QString trigram = insertStatement(u"八卦"_s, {u"編號"_s, u"字形"_s});
    row = 0;
    for (const char16_t code : trigrams)
        writer.Execute(trigram, {++row, QString(QChar(code))});

    const QString paletteClass = insertStatement(u"常用符號及部件類型"_s, {u"類型"_s, u"說明"_s});
    row = 0;
    for (const char16_t *name : paletteClassNames)
        writer.Execute(paletteClass, {++row, QString::fromUtf16(name)});
}

void writeAltForms(dao::DatabaseWriter &writer, const std::vector<AltFormRoot> &altForms)
{
    const QString insert = insertStatement(u"異寫字根"_s, {u"字根"_s, u"異寫"_s});
    for (const AltFormRoot &pair : altForms)
        writer.Execute(insert, {QString(QChar(pair.root)), QString(QChar(pair.standard))});
}

void writeRadicals(dao::DatabaseWriter &writer, const std::vector<RadicalRow> &radicals)
{
    const QString insert = insertStatement(u"康熙部首"_s, {u"編號"_s, u"字形"_s, u"筆畫"_s, u"首筆"_s});
    for (const RadicalRow &radical : radicals)
        writer.Execute(insert, {radical.number, QString(radical.glyph), radical.strokes, nonZeroOrNull(radical.firstStroke)});
}

void writePalette(dao::DatabaseWriter &writer, const std::vector<PaletteEntry> &palette)
{
    const QString insert = insertStatement(u"常用符號及部件"_s, {u"編號"_s, u"字形"_s, u"類型"_s});
    for (const PaletteEntry &entry : palette)
        writer.Execute(insert, {entry.number, QString(entry.glyph), entry.paletteClass});
}

// Written in the order of their numbers: the palette lists the whole class
// in the table's own order.
void writePrivateUseComponents(dao::DatabaseWriter &writer, const std::vector<StrokeOrderedEntry> &components)
{
    const QString insert = insertStatement(u"部件外字"_s, {u"編號"_s, u"字形"_s, u"筆畫"_s, u"首筆"_s});
    for (const StrokeOrderedEntry &component : components)
        writer.Execute(insert, {component.number, QString(component.glyph), numberOrNull(component.strokes),
                                nonZeroOrNull(component.firstStroke)});
}

} // namespace

void writeMainDatabase(const std::filesystem::path &file, const MainTables &tables)
{
    dao::DatabaseWriter writer(file);
    // The schema must run first, since every insert after it needs its tables.
    writer.Execute(glyphSchema::schemaScript(u"glyphkeep.mdb"_s));
    writeFixedTables(writer);
    writeGlyphs(writer, tables.glyphs);
    writeRoots(writer, tables.roots);
    writeAltForms(writer, tables.altForms);
    writeVariants(writer, u"異體字表"_s, tables.variants, true);
    writeVariants(writer, u"異體字根"_s, tables.variantRoots, false);
    writeRadicals(writer, tables.radicals);
    writePalette(writer, tables.palette);
    writePrivateUseComponents(writer, tables.privateUseComponents);
    // Finish is the last call, after every table has been written.
    writer.Finish();
}

void writeDatabases(const std::filesystem::path &folder, const MainTables &tables)
{
    writeMainDatabase(folder / "glyphkeep.mdb", tables);
    // Skips the first entry of databaseFiles, since the main file is written above. Each other
    // file gets its schema and no rows.
    for (const QString &file : glyphSchema::databaseFiles.sliced(1)) {
        dao::DatabaseWriter writer(folder / file.toStdU16String());
        writer.Execute(glyphSchema::schemaScript(file));
        writer.Finish();
    }
}
