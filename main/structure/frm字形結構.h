#pragma once

#include "StructureTreeLoader.h"
#include "TreeWindowFrame.h"

class QToolButton;
namespace dao {
class Recordset;
}

// The glyph structure window (kind 12, caption "字形結構"): the glyph as the
// single top row, under it the components it is built from, each composed
// component opening onto its own components. In the ancient scripts the
// component rows carry role pictures (sound, abbreviated, mirrored,
// repeated, ...). The window follows the main window's current glyph unless
// it is locked; selecting a row makes that glyph the current glyph and loads
// it into the other glyph windows. There is at most one such window.
class frm字形結構 : public TreeWindowFrame
{
public:
    explicit frm字形結構(MainWindowPort &main, QWidget *parent = nullptr);
    ~frm字形結構() override;

    // Run once, after the window is placed in its MDI frame.
    void Form_Load();
    void Form_Activate() override;

    // Rebuilds the tree for the glyph of this number in the database the
    // font name selects; does nothing while locked or for a number of 0 or
    // less.
    void 載入字形(const QString &fontName, const QString &glyphText, qint32 glyphNumber);
    // Adds the child rows of one row (the next level of the structure).
    void 載入使用字形(int row, const QString &fontName);

    // The lock button's step: locks an unlocked window and unlocks a locked one.
    void imglock_Click();
    bool locked() const;

private:
    void unloadSteps() override;
    void onTreeItemSelected();
    void onTreeItemExpand(int row);
    bool showsCompositionSymbol() const;
    void addPlainTopRow(const QString &glyphText);
    void addGlyphTopRow(const QString &fontName, const dao::Recordset &glyphs);
    QString topRowFont(const QString &fontName, const QVariant &fontNumber) const;

    QToolButton *imglock;
    StructureTreeLoader loader;
    QString lockTag = QStringLiteral("0"); // "1" locked, "0" unlocked
};
