#pragma once

#include "GlyphWindowFrame.h"

#include <span>

namespace dao {
class Recordset;
}

// The reference-work index window (kind 16, caption "字形索引"): the glyph as
// root and, for each reference work the user chose in the menu 字形索引, a
// branch with the glyph's place in it (volume, page, entry) as the databases
// store it, grouped by script, then its Unicode and Big5 codes.
class frm字形索引 : public GlyphWindowFrame
{
public:
    explicit frm字形索引(MainWindowPort &main, QWidget *parent = nullptr);

    void 載入字形(const QString &fontName, const QString &glyphText, qint32 number) override;

    // An edition: its menu item, the field of its place, the row texts.
    struct Edition {
        const char16_t *optionItem;
        const char16_t *field;
        const char16_t *text;
        const char16_t *linePrefix;
    };

private:
    bool anyChecked(std::span<const Edition> editions) const;
    // A group row with its lines and the editions whose item is checked and
    // whose field is not Null in the row.
    void addGroup(const QString &text, const QStringList &lines, const dao::Recordset &row,
                  std::span<const Edition> editions);
    int addTextRow(const QString &text, int parent, const Picture &picture);
};
