/*
 * Builds five SQLite-style fixture databases in a temporary folder (the main one plus the seal,
 * bronze, oracle-bone and Chu ones) and starts the main window on them with the glyph windows
 * installed. It then gives tests helpers to open a child window by its kind, find its tree, read
 * the tree's row texts and the status box, tick a menu item and click a row. Every helper goes
 * through main, so SetUp must run first. treeOf and rowTexts need a child TList named tree字形樹狀結構
 * in the window.
 */
#include "VariantWindowFixture.h"

#include "FixtureDatabases.h"
#include "MainWindowBoxes.h"
#include "TreeTestActions.h"
#include "VariantWindows.h"
#include "WindowRegistry.h"

#include <QAction>
#include <QLineEdit>

using namespace Qt::StringLiterals;

namespace {

// These rows are appended to base-main.sql. Row 11 links to the first row of every ancient
// database (小篆編號 1, 金文編號 2, 甲骨文編號 3, 楚系文字編號 4). char(57345) gives row 13 its private-use 字碼, and
// in group 2 the 形碼 0 marks 10 as the seal head.
const QString mainRows = uR"sql(
INSERT INTO 檢字表 (編號, 字形, 字碼, 字體, 連接符號, 部件序, 小篆編號, 小篆, 金文編號, 甲骨文編號, 楚系文字編號,
                    漢語大字典, 部首, 遠東漢語大字典, 建宏漢語大字典, 中文大辭典索引, 中文大辭典部首, Unicode, BIG5) VALUES
    (10, '峯', '峯', 0, 1, '山夆', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 'AE6F'),
    (11, '峰', '峰', 0, 1, '山夆', 1, 'S1', 2, 3, 4, 1, 46, '1-2-3', NULL, '3-456', NULL, '5CF0', 'AE70'),
    (12, '崶', '崶', 0, 1, '山封', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
    (13, NULL, char(57345), 3, 2, '山丰', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
    (14, '篆', '篆', 13, 1, '竹彖', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
    (15, '山', '山', 0, 0, '山', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL);
INSERT INTO 異體字表 (組號, 形碼, 編號, 類別) VALUES
    (1, 1, 11, NULL), (1, 2, 10, 7), (1, 3, 12, 9), (1, 4, 13, NULL), (1, 5, 14, 3),
    (2, 0, 10, NULL), (2, 2, 11, 2);
INSERT INTO 異體字根 (組號, 形碼, 編號) VALUES (7, 1, 1), (7, 2, 2), (7, 3, 3);
INSERT INTO 康熙部首 (編號, 字形) VALUES (46, '山');
INSERT INTO 說文部首 (編號, 字形) VALUES (1, '一');
)sql"_s;

// Seal row 1 points back to main 11 through 楷書編號, matching 峰's 小篆編號 1. Seal row 2 points to main
// 3.
const QString sealRows = uR"sql(
INSERT INTO 檢字表 (編號, 字形, 字碼, 字體, 楷書編號, 字源, 部首, 卷, 詁林索引, 中華索引) VALUES
    (1, NULL, 'S1', 13, 11, '說文', 1, '九下', '8-100', NULL),
    (2, NULL, 'S2', 14, 3, NULL, NULL, NULL, NULL, NULL),
    (3, NULL, 'S3', 13, NULL, NULL, NULL, NULL, NULL, NULL);
INSERT INTO 異體字表 (組號, 形碼, 編號) VALUES (5, 0, 2), (5, 1, 1), (5, 2, 3);
)sql"_s;

// The single bronze row belongs to main 11, and 補遺 adds reference places for main 10 by its 楷書編號.
const QString bronzeRows = uR"sql(
INSERT INTO 檢字表 (編號, 字形, 字碼, 字體, 楷書編號, 集成器名, 器名缺字, 金文編索引, 集成器號) VALUES
    (2, NULL, 'B2', 15, 11, '毛公鼎', '1', '1-2-3', '2841');
INSERT INTO 補遺 (楷書編號, 金文編索引, 金文詁林索引, 集成引得索引) VALUES (10, '9-9-9', NULL, '7-77');
)sql"_s;

const QString oracleRows = uR"sql(
INSERT INTO 檢字表 (編號, 字形, 字碼, 字體, 楷書編號, 甲骨文字集釋) VALUES (3, NULL, 'O3', 16, 11, '9-3001');
)sql"_s;

const QString chuRows = uR"sql(
INSERT INTO 檢字表 (編號, 字形, 字碼, 字體, 楷書編號, 出處) VALUES (4, NULL, 'C4', 17, 11, '');
)sql"_s;

} // namespace

void VariantWindowFixture::SetUp()
{
    // An ASSERT in SetUp ends the test before main is built, so no helper runs without the
    // databases.
    ASSERT_TRUE(dir.isValid());
    const std::filesystem::path folder = dir.path().toStdU16String();
    fixtures::buildDatabases(folder,
                             {{u"glyphkeep.mdb"_s, fixtures::fixtureText(u"rows/base-main.sql"_s) + mainRows},
                              {u"gkpseal.mdb"_s, sealRows},
                              {u"gkpbronz.mdb"_s, bronzeRows},
                              {u"gkpjiagu.mdb"_s, oracleRows},
                              {u"gkpchu.mdb"_s, chuRows}});
    // The main window shares the fixture's state, which lets tests set fonts and read counts
    // directly.
    main = std::make_unique<mdi漢字字形>(state, folder);
    installVariantWindows(*main);
    main->MDIForm_Load();
    // The fixture's font table has no fonts 9 to 12; a window copies the
    // table up to its first empty entry.
    for (size_t font = 9; font <= 12; ++font)
        state.fontNameTable[font] = u"新細明體"_s;
    main->show();
}

GlyphWindowFrame &VariantWindowFixture::open(WindowKind kind)
{
    main->openChildWindow(kind);
    // EXPECT rather than ASSERT, because gtest's ASSERT macros can only be used in functions that
    // return void.
    auto *window = dynamic_cast<GlyphWindowFrame *>(main->loadedWindows().findByKind(kind));
    EXPECT_NE(window, nullptr);
    return *window;
}

TList &VariantWindowFixture::treeOf(GlyphWindowFrame &window) const
{
    // findChild searches all descendants, so the tree is found even though it is nested inside the
    // window's layout.
    return *window.findChild<TList *>(u"tree字形樹狀結構"_s);
}

QStringList VariantWindowFixture::rowTexts(const GlyphWindowFrame &window) const
{
    const auto *tree = window.findChild<TList *>(u"tree字形樹狀結構"_s);
    QStringList texts;
    // Texts are taken in row order, from 0 to RowCount() − 1.
    for (int row = 0; row < tree->RowCount(); ++row)
        texts.append(tree->RowText(row));
    return texts;
}

void VariantWindowFixture::check(const QString &menuItem, bool checked)
{
    main->menuItem(menuItem)->setChecked(checked);
}

QString VariantWindowFixture::statusText() const
{
    // The status box belongs to the main window, not to the child, so every child's messages are
    // read here.
    return mainBoxes(*main).txt狀態->text();
}

void VariantWindowFixture::clickRow(GlyphWindowFrame &window, int row)
{
    treeActions::clickRow(treeOf(window), row);
}
