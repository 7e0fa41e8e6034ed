/*
 * Opens the main database read-only with one read transaction held open, prepares the row seek and
 * the radical seek once, and builds a bar of plain boxes that copy the fonts and widths of the
 * main window's boxes. type puts a glyph into the glyph box. lookUp binds that box's text and
 * steps the row seek; on a match, fillBoxes sets every box from the row and calls radicalGlyph for
 * the radical box. Each statement is reset after use so the next lookup can rebind it.
 */
#include "BareGlyphLookup.h"

#include "ComposeFormula.h"
#include "MainWindowBoxes.h"

#include <QHBoxLayout>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace {

// The columns of glyphRowSql.
enum Column {
    // Each value is its column's index in the select list of glyphRowSql, so this order must
    // follow that SQL: 部件序, the last of the 19, is 18.
    編號, 小篆編號, 金文編號, 甲骨文編號, 楚系文字編號, 字體, 字形, 字碼, 筆畫, 部首, 部首筆畫, 注音, BIG5, 倉頡,
    遠東漢語大字典, 組字字數, 組字字數二, 連接符號, 部件序
};

sqlite3_stmt *prepare(sqlite3 *db, const char *sql)
{
    sqlite3_stmt *statement = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    return statement;
}

bool isNull(sqlite3_stmt *statement, int column)
{
    return sqlite3_column_type(statement, column) == SQLITE_NULL;
}

// The column as text; "" for Null.
QString text(sqlite3_stmt *statement, int column)
{
    // A Null field gives a null pointer, hence the empty string, and integer fields come back as
    // their decimal text; the byte count halved is the count of UTF-16 units, so 林 is 2 bytes and
    // 1 unit.
    const auto *characters = static_cast<const char16_t *>(sqlite3_column_text16(statement, column));
    return characters ? QString::fromUtf16(characters, sqlite3_column_bytes16(statement, column) / 2) : QString();
}

QVariant value(sqlite3_stmt *statement, int column)
{
    // Null gives an invalid QVariant and integers a qint64; any other type comes back as text.
    if (isNull(statement, column))
        return {};
    if (sqlite3_column_type(statement, column) == SQLITE_INTEGER)
        return sqlite3_column_int64(statement, column);
    return text(statement, column);
}

} // namespace

BareGlyphLookup::BareGlyphLookup(const std::filesystem::path &mainDatabase, const QWidget &mainWindow,
                                 const SharedState &state)
    : m_state(state)
{
    sqlite3_open_v2(mainDatabase.c_str(), &m_db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
    // BEGIN alone reads nothing, so the schema count takes the read lock at once; no COMMIT
    // follows, so the transaction lasts until sqlite3_close.
    sqlite3_exec(m_db, "PRAGMA mmap_size = 1073741824; BEGIN; SELECT count(*) FROM sqlite_schema", nullptr, nullptr,
                 nullptr);
    m_glyph = prepare(m_db, glyphRowSql);
    m_radical = prepare(m_db, "SELECT 字形 FROM 康熙部首 WHERE 編號 = ?");

    const MainWindowBoxes mainBoxes(mainWindow);
    // Pairs each member of the box set with the main window box it copies; the boxes are made in
    // this order, which is the order texts() reads them back in.
    const std::pair<QLineEdit *GlyphAttributeBoxes::*, const QLineEdit *> looks[] = {
        {&GlyphAttributeBoxes::txt編號, mainBoxes.txt編號},
        {&GlyphAttributeBoxes::txt外字集, mainBoxes.txt外字集},
        {&GlyphAttributeBoxes::txt字形, mainBoxes.txt字形},
        {&GlyphAttributeBoxes::txt總筆畫, mainBoxes.txt總筆畫},
        {&GlyphAttributeBoxes::txt部首, mainBoxes.txt部首},
        {&GlyphAttributeBoxes::txt扣除部首筆畫, mainBoxes.txt扣除部首筆畫},
        {&GlyphAttributeBoxes::txt注音, mainBoxes.txt注音},
        {&GlyphAttributeBoxes::txt內碼, mainBoxes.txt內碼},
        {&GlyphAttributeBoxes::txt倉頡碼, mainBoxes.txt倉頡碼},
        {&GlyphAttributeBoxes::txt構字式, mainBoxes.txt構字式},
        {&GlyphAttributeBoxes::txt冊數, mainBoxes.txt冊數},
        {&GlyphAttributeBoxes::txt組字字數, mainBoxes.txt組字字數},
        {&GlyphAttributeBoxes::txt組字字數含異寫, mainBoxes.txt組字字數含異寫},
    };
    auto *layout = new QHBoxLayout(&m_bar);
    for (const auto &[member, look] : looks) {
        auto *box = new QLineEdit(&m_bar);
        box->setFont(look->font());
        box->setFixedWidth(look->width());
        layout->addWidget(box);
        m_boxes.*member = box;
    }
    m_bar.show();
}

BareGlyphLookup::~BareGlyphLookup()
{
    // Both statements are finalized before the connection closes, because sqlite3_close will not
    // close a connection that still has prepared statements.
    sqlite3_finalize(m_radical);
    sqlite3_finalize(m_glyph);
    sqlite3_close(m_db);
}

void BareGlyphLookup::type(const QString &glyph)
{
    ShowBoxText(m_boxes.txt字形, glyph);
}

void BareGlyphLookup::lookUp()
{
    const QString glyph = m_boxes.txt字形->text();
    // SQLITE_STATIC keeps only a pointer to glyph's data, which stays valid because the step and
    // the reset both run while glyph lives; the length is in bytes, two per UTF-16 unit.
    sqlite3_bind_text16(m_glyph, 1, glyph.utf16(), int(glyph.size() * 2), SQLITE_STATIC);
    // Without a matching row, every box keeps its previous text.
    if (sqlite3_step(m_glyph) == SQLITE_ROW)
        fillBoxes();
    sqlite3_reset(m_glyph);
}

QString BareGlyphLookup::number() const
{
    return m_boxes.txt編號->text();
}

QStringList BareGlyphLookup::texts() const
{
    QStringList shown;
    for (const QLineEdit *box : m_bar.findChildren<QLineEdit *>())
        shown.append(box->text());
    return shown;
}

void BareGlyphLookup::fillBoxes()
{
    // The four script numbers are read though no box shows them, so each lookup reads all 19
    // fields, as the bare seek does.
    for (int script = 小篆編號; script <= 楚系文字編號; ++script)
        benchmark::DoNotOptimize(sqlite3_column_int64(m_glyph, script));
    // The glyph box falls back from 字形 to 字碼, and to ● when both are Null.
    const QString glyphText = !isNull(m_glyph, 字形) ? text(m_glyph, 字形)
                              : !isNull(m_glyph, 字碼) ? text(m_glyph, 字碼)
                                                      : QStringLiteral("●");
    ShowBoxText(m_boxes.txt編號, text(m_glyph, 編號));
    ShowBoxText(m_boxes.txt外字集, text(m_glyph, 字體));
    ShowBoxText(m_boxes.txt字形, glyphText);
    ShowBoxText(m_boxes.txt總筆畫, text(m_glyph, 筆畫));
    // 部首 holds a radical number, shown as its glyph from 康熙部首; a Null number leaves the box empty.
    ShowBoxText(m_boxes.txt部首, isNull(m_glyph, 部首) ? QString() : radicalGlyph(sqlite3_column_int(m_glyph, 部首)));
    ShowBoxText(m_boxes.txt扣除部首筆畫, text(m_glyph, 部首筆畫));
    ShowBoxText(m_boxes.txt注音, ZhuyinToneMark(text(m_glyph, 注音)));
    ShowBoxText(m_boxes.txt內碼, text(m_glyph, BIG5));
    ShowBoxText(m_boxes.txt倉頡碼, CangjieToRadicalNames(text(m_glyph, 倉頡)));
    // The formula gets the raw kind and sequence values rather than their text, together with the
    // main window's shared state.
    ShowBoxText(m_boxes.txt構字式, ComposeFormula(m_state, value(m_glyph, 連接符號), value(m_glyph, 部件序)));
    ShowBoxText(m_boxes.txt冊數, text(m_glyph, 遠東漢語大字典));
    ShowBoxText(m_boxes.txt組字字數, text(m_glyph, 組字字數));
    ShowBoxText(m_boxes.txt組字字數含異寫, text(m_glyph, 組字字數二));
}

QString BareGlyphLookup::radicalGlyph(int radicalNumber)
{
    sqlite3_bind_int(m_radical, 1, radicalNumber);
    // A radical number with no row gives an empty string.
    const QString glyph = sqlite3_step(m_radical) == SQLITE_ROW ? text(m_radical, 0) : QString();
    sqlite3_reset(m_radical);
    return glyph;
}
