#pragma once

#include "RecordingGlyphWindow.h"
#include "SharedState.h"
#include "TList.h"
#include "mdi漢字字形.h"

#include <QMap>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

class frm字形結構;
class frm部件範例;

// A main window started with the structure windows installed, on fixture
// databases of its own folder. Rows are written with the stand-ins of
// withSymbols (＋ － ＊ the join operators, ④ to ⑪ the repeat symbols, 〇
// U+F6B0).
//
// The main 檢字表 holds 口 (10) and 木 (11) as plain components, 林 (22, 木木)
// and 森 (23, 木林); the bronze 檢字表 (字體 15) holds 口 (1), 木 (2, 楷書編號
// 11), 林 (3, composed of 木木), 月 (4, 編號 0 stands for none) and 田 (5,
// explained by the marker "□"). Tests add the glyphs they look at.
class StructureWindowFixture : public ::testing::Test
{
protected:
    void start(const QString &mainRows = {}, const QMap<QString, QString> &scriptRows = {});

    // Opens the structure window through the main window's opener.
    frm字形結構 &openStructureWindow();
    TList &structureTree();
    // Opens the palette of this class as the palette menu commands do.
    frm部件範例 &openPalette(WindowKind symbolClass);
    TList &paletteTree();

    // A child window of a glyph kind whose 載入字形 records its calls; its
    // open flag set.
    void openGlyphWindow(WindowKind kind);

    // Selects a row as the user does, with a click.
    static void clickRow(TList &tree, int row);
    // Opens a row as the user does, with a click on its expander.
    static void openRow(TList &tree, int row);

    // The rows of a tree, one line each: the text (in stand-ins), then the
    // RowTag, the RowData, the role picture index when it has one, and the
    // row picture's id when it is not the leaf picture.
    static QStringList rowsOf(const TList &tree);

    QTemporaryDir dir;
    SharedState state;
    std::unique_ptr<mdi漢字字形> main;
    QList<LoadCall> loadCalls;
};
