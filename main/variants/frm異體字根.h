#pragma once

#include "GlyphWindowFrame.h"
#include "WindowVocabulary.h"

// The variant components window (kind 14, caption "異體字根"): every group of
// 異體字根 of the main database that holds the glyph's regular-script form,
// each head with its variant components. The glyph is the root unless it
// heads its only group; in no group it stands alone.
class frm異體字根 : public GlyphWindowFrame
{
public:
    explicit frm異體字根(MainWindowPort &main, QWidget *parent = nullptr);

    void 載入字形(const QString &fontName, const QString &glyphText, qint32 number) override;

private:
    void setRow(int row, const QString &font, qint32 number, RowCopy copyCode, const Picture &picture);
};
