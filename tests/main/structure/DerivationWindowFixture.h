#pragma once

#include "GlyphFixture.h" // PrintTo of texts
#include "RecordingGlyphWindow.h"
#include "SharedState.h"
#include "TList.h"
#include "frm字形孳乳.h"
#include "mdi漢字字形.h"

#include <QMap>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

// A main window started on fixture databases in a folder of its own, with
// the structure windows installed, and its component search window open.
//
// The main 檢字表 holds, in order of 部首筆畫排序: the components 口 and 木,
// the plain component 本 (連接符號 0), 杏, 林, 森, 呆 and an extension-font
// glyph (字碼 U+E000 in font 3). Counts 組字字數: 口 5, 木 4, 本 2, 杏 0,
// 林 3, 森 1, 呆 1, U+E000 2. Members of 常用字: all but 森 and U+E000.
class DerivationWindowFixture : public ::testing::Test
{
protected:
    // mainRows and scriptRows follow the rows above.
    void start(const QString &mainRows = {}, const QMap<QString, QString> &scriptRows = {});

    // Types the query into the query box and presses Enter.
    void search(const QString &query);
    // The text of every row, in row order ("" for a placeholder).
    QStringList rowTexts() const;
    // Opens a row as the user does, with a click on its expander.
    void openRow(int row);
    // Selects a row with a click.
    void clickRow(int row);
    // A child window of a glyph kind whose 載入字形 records its calls; its
    // open flag set.
    void openGlyphWindow(WindowKind kind);
    // Options as the user sets them in the menu 選項.
    void chooseListLevels();
    void check(const QString &menuItem);

    QString statusText() const;

    QTemporaryDir dir;
    SharedState state;
    std::unique_ptr<mdi漢字字形> main;
    frm字形孳乳 *window = nullptr;
    QLineEdit *queryBox = nullptr;
    TList *tree = nullptr;
    QList<LoadCall> loadCalls;
};
