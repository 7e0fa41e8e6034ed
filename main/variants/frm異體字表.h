#pragma once

#include "GlyphWindowFrame.h"
#include "WindowVocabulary.h"

struct GlyphRecord;
struct ScriptTables;

// The variant table window (kind 13, caption "異體字表"): every variant group
// of 異體字表 that holds the glyph, in the database of the glyph's script.
// More than one group: the glyph as root with one head per group under it;
// one group: its head as the top row; none: the glyph alone. In regular
// script each variant shows the picture of its variant category.
class frm異體字表 : public GlyphWindowFrame
{
public:
    explicit frm異體字表(MainWindowPort &main, QWidget *parent = nullptr);

    void 載入字形(const QString &fontName, const QString &glyphText, qint32 number) override;

private:
    struct Load;

    void prepareTree() override;
    // headRow: the row the group's rows go under, set by a head.
    void addMember(Load &load, const GlyphRecord &member, int place, const QVariant &category, int &headRow);
    int addSealHead(const Load &load, const GlyphRecord &member);
    // Font of a root row, and of a member row (bronze-font rule optional).
    QString rootFont(int fontNumber) const;
    QString rowFont(const Load &load, int fontNumber, bool bronzeRule) const;
    void setRow(int row, const QString &font, qint32 number, RowCopy copyCode);
};
