#pragma once

#include "SharedState.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <array>
#include <functional>

class TList;
struct ScriptTables;
namespace dao {
class Recordset;
}

// The levels of the glyph structure tree. 載入使用字形 adds, under one row,
// a row for each component of the glyph that row stands for: in regular
// script from its component sequence 部件序, in the four ancient scripts from
// its structural explanation (解形, or 解形二 for the seal script while the
// option 說文解形順序 is off), whose code letters give the component rows
// their role pictures. A composed component gets an empty placeholder child,
// which the window replaces by the next level when the row is opened.
//
// Rows carry: RowData the glyph's 編號 in the row's script (-999999 for a
// row of no glyph of its own; the regular-script number for a component
// shown in its regular-script form), RowTag its RowCopy code, and
// RowFontName the font that selects the row's script when it is opened.
// Main thread only.
class StructureTreeLoader
{
public:
    // shuowenOrder tells whether the option 說文解形順序 is checked.
    StructureTreeLoader(SharedState &state, TList &tree, std::function<bool()> shuowenOrder);

    // "○", "●", "□" and "■": an explanation that is one of them marks a
    // glyph that is not split further.
    static bool isMarker(const QString &character);

    // The window's copy of fontNameTable: entries from 0 up to the first empty
    // name; later entries stay empty.
    void copyFontNames();
    // The name of font number 字體; "" for a Null number, one outside 0 to 20,
    // or an entry that is empty.
    QString windowFontName(const QVariant &fontNumber) const;

    // Makes the 檢字表 of the font name's script the window's script
    // recordset and returns it.
    dao::Recordset &selectScript(const QString &fontName);

    // Role pictures given to rows since the last reset.
    int rolePictureCount() const { return pictureCount; }
    void resetRolePictureCount() { pictureCount = 0; }

    // Adds the child rows of `row`, whose glyph is found by its RowData (by
    // its text when that is 0) in the database of fontName's script. A row
    // that finds nothing gets no children.
    void 載入使用字形(int row, const QString &fontName);

private:
    enum class Shape { component, regularForm, dropped };

    void addRegularComponents(int parent, const QString &sequence);
    void addRegularComponent(int parent, const QString &component);
    void addScriptComponents(int parent, const QString &fontName, const QString &explanation);
    Shape shapeAfter(const QStringList &items, qsizetype at) const;
    int addScriptComponent(int parent, const QString &fontName, const QString &component);
    int addRegularFormRow(int parent, const QString &component);
    int addNoGlyphRow(int parent, const QString &text, const QString &fontName = {});
    void addPlaceholder(int parent);
    // Gives `row` the role picture of the code letters after position `at`
    // and moves `at` to the last character they use.
    void ApplyRowLayoutCodes(const QStringList &items, qsizetype &at, int row);
    QString explanationOf(const dao::Recordset &glyphs, bool seal) const;
    bool seekSealRow(dao::Recordset &glyphs, const QString &component) const;
    int connectionSymbol(const QString &character, int from, int to) const;
    const QString &noGlyphText() const;

    SharedState &state;
    TList &tree;
    std::function<bool()> shuowenOrder;
    std::array<QString, SharedState::fontCount> windowFontNames;
    dao::Recordset *scriptGlyphRecordset = nullptr;
    int pictureCount = 0;
    // FindConnectionSymbol(first character of the current item, 4, 14).
    int itemSymbolIndex = 0;
};
