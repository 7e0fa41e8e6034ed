#pragma once

#include "GlyphFixture.h" // PrintTo of texts
#include "GlyphWindowFrame.h"
#include "SharedState.h"
#include "TList.h"
#include "mdi漢字字形.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

// A main window started on fixture databases in a folder of its own, with
// the glyph windows installed.
//
// Main 檢字表 (besides the base rows 1 口, 2 木, 3 林): 10 峯, 11 峰 (with a
// counterpart in every ancient script and reference places), 12 崶, 13 (字形
// Null, 字碼 U+E001 in font 3), 14 篆 (字體 13), 15 山 (a component: 連接符號 0,
// in no group).
// 異體字表 of the main database: group 1 = head 11, variants 10 (類別 7),
// 12 (類別 9), 13 (Null), 14 (類別 3); group 2 = seal head 10 (形碼 0),
// variant 11 (類別 2). Seal 檢字表: 1 (楷書編號 11), 2 (楷書編號 3), 3 (no
// 楷書編號); seal 異體字表: group 5 = seal head 2, head 1, variant 3.
// 異體字根: group 7 = head 口, variants 木 (形碼 2) and 林 (形碼 3).
class VariantWindowFixture : public ::testing::Test
{
protected:
    void SetUp() override;

    // Opens the window of that kind as its menu item does.
    GlyphWindowFrame &open(WindowKind kind);
    TList &treeOf(GlyphWindowFrame &window) const;
    QStringList rowTexts(const GlyphWindowFrame &window) const;
    void check(const QString &menuItem, bool checked = true);
    // Selects a row with a click, as the user does.
    void clickRow(GlyphWindowFrame &window, int row);
    QString statusText() const;

    QTemporaryDir dir;
    SharedState state;
    std::unique_ptr<mdi漢字字形> main;
};
