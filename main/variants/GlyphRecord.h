#pragma once

#include "WindowVocabulary.h"

#include <QString>
#include <QVariant>

namespace dao {
class Recordset;
}

// What the glyph windows show of one 檢字表 row.
struct GlyphRecord {
    qint32 number = 0;   // 編號, as sought
    bool found = false;
    QVariant glyph;      // 字形, may be Null
    QVariant code;       // 字碼, may be Null
    int fontNumber = 0;  // 字體, within 0 to 20 (0 for anything else)
    QVariant connection; // 連接符號, may be Null

    // 字形 when neither Null nor empty, else 字碼 when neither Null nor empty,
    // else "●".
    QString glyphText() const;
    // 字碼 when neither Null nor empty, else the glyph text.
    QString codeText() const;
    // The copy code of a row showing this glyph: the glyph when 字形 is
    // present, the formula when it is Null (or the row is missing).
    RowCopy copyCode() const { return glyph.isNull() ? RowCopy::formula : RowCopy::glyph; }
    // A plain component: 連接符號 0.
    bool isPlainComponent() const { return !connection.isNull() && connection.toInt() == 0; }
};

// Seeks the number on the index 編號 of a 檢字表 recordset and reads the row;
// a missing row gives a record that is not found, shown as "●". The
// recordset stays on the found row for further field reads.
GlyphRecord readGlyphRecord(dao::Recordset &glyphs, qint32 number);
