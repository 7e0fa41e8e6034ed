#pragma once

#include "GlyphWindowFrame.h"

// The glyph evolution window (kind 15, caption "字形演變"): the glyph as root
// and under it its forms in the ancient scripts the user chose in the menu
// 字形演變 (oracle bone, bronze, Chu, seal, in that order), each with its
// source line; a bronze vessel name that writes missing characters as
// formulas is a rich-text cell.
class frm字形演變 : public GlyphWindowFrame
{
public:
    explicit frm字形演變(MainWindowPort &main, QWidget *parent = nullptr);

    void 載入字形(const QString &fontName, const QString &glyphText, qint32 number) override;

private:
    struct Script;

    // Adds the script row and its source line; false when the script's
    // table has no row of the number.
    bool addScriptRow(const Script &script, const QString &fontName, qint32 number);
    void addSourceLine(int scriptRow, const QString &text, const QString &font, const QString &plainText);
};
