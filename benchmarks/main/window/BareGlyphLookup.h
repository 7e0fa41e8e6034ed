#pragma once

#include "GlyphAttributes.h"

#include <QString>
#include <QWidget>

#include <filesystem>

struct sqlite3;
struct sqlite3_stmt;
struct SharedState;

// The bare reference of the lookup by glyph: the glyph's row of the main
// 檢字表 sought by a statement prepared once through the SQLite C API,
// reading the 19 fields that the lookup shows or tests, its radical's glyph
// by a second such statement, and the thirteen texts of the attribute bar set
// into thirteen plain boxes, each only when its text changes. The boxes take
// the fonts and widths of the main window's boxes; the texts follow the
// core's display rules (tone mark, Cangjie radical names, the formula from
// its kind and sequence with the composition symbols of the main window's
// state).
class BareGlyphLookup
{
public:
    // The seek of the glyph's row by 字形, with the 19 fields.
    static constexpr char glyphRowSql[] =
        "SELECT 編號, 小篆編號, 金文編號, 甲骨文編號, 楚系文字編號, 字體, 字形, 字碼, 筆畫, 部首,"
        " 部首筆畫, 注音, BIG5, 倉頡, 遠東漢語大字典, 組字字數, 組字字數二, 連接符號, 部件序"
        " FROM 檢字表 WHERE 字形 = ?";

    BareGlyphLookup(const std::filesystem::path &mainDatabase, const QWidget &mainWindow, const SharedState &state);
    ~BareGlyphLookup();
    BareGlyphLookup(const BareGlyphLookup &) = delete;
    BareGlyphLookup &operator=(const BareGlyphLookup &) = delete;

    // The glyph typed into the glyph box.
    void type(const QString &glyph);
    // Seeks the glyph box's text and fills the boxes from its row.
    void lookUp();
    QString number() const;
    // The texts of the thirteen boxes, in the order of the attribute bar.
    QStringList texts() const;

private:
    void fillBoxes();
    QString radicalGlyph(int radicalNumber);

    const SharedState &m_state;
    sqlite3 *m_db = nullptr;
    sqlite3_stmt *m_glyph = nullptr;
    sqlite3_stmt *m_radical = nullptr;
    QWidget m_bar;
    GlyphAttributeBoxes m_boxes;
};
