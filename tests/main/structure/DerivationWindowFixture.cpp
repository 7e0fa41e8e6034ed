/*
 * Builds the fixture databases in a temporary folder, starts a main window on them with the
 * structure windows installed, and opens the derivation window, keeping pointers to its query box
 * and tree. start must run first, since every other helper dereferences main, window, queryBox or
 * tree. The main database text is the base rows, then derivationRows, then the caller's mainRows,
 * so later statements can add to or change earlier ones. The other helpers act as a user would,
 * through the query box, tree clicks and menu commands, and read back the rows and the status box.
 */
#include "DerivationWindowFixture.h"

#include "FixtureDatabases.h"
#include "MainWindowBoxes.h"
#include "StructureWindows.h"
#include "TreeTestActions.h"

#include <QAction>
#include <QLineEdit>
#include <QMdiArea>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Adds fonts 9 to 12, empties 檢字表 and fills it with the eight glyphs the header lists; row 30 has
// a NULL 字形 and sets 字碼 instead, with 字體 3.
const QString derivationRows = uR"sql(
INSERT INTO 字體 (編號, 名稱) VALUES (9, '標楷體外字集九'), (10, '標楷體外字集十'), (11, '標楷體外字集十一'),
    (12, '標楷體外字集十二');
DELETE FROM 檢字表;
INSERT INTO 檢字表 (編號, 字形, 字碼, 字體, 連接符號, 部件序, 部件序二, 字根序, 字根序二, 字根組, 字根組二,
                    組字字數, 常用字, 部首筆畫排序) VALUES
    (10, '口', NULL, 0, 0, '口', '口', '口', '口', '口', '口', 5, 1, 50),
    (11, '木', NULL, 0, 0, '木', '木', '木', '木', '木', '木', 4, 1, 60),
    (41, '本', NULL, 0, 0, '木一', '木一', '木一', '木一', '一木', '一木', 2, 1, 65),
    (21, '杏', NULL, 0, 2, '木口', '木口', '木口', '木口', '口木', '口木', 0, 1, 200),
    (22, '林', NULL, 0, 1, '木木', '木木', '木木', '木木', '木木', '木木', 3, 1, 210),
    (23, '森', NULL, 0, 2, '木林', '木林', '木木木', '木木木', '木木木', '木木木', 1, 0, 220),
    (20, '呆', NULL, 0, 2, '口木', '口木', '口木', '口木', '口木', '口木', 1, 1, 300),
    (30, NULL, char(57344), 3, 2, '口木木', '口木木', '口木木', '口木木', '口木木', '口木木', 2, 0, 400);
INSERT INTO 字根 (字形, 編號) VALUES ('口', 12), ('木', 40), ('一', 1);
)sql"_s;

} // namespace

void DerivationWindowFixture::start(const QString &mainRows, const QMap<QString, QString> &scriptRows)
{
    // A copy, so the main database's entry can be set; QMap::insert replaces any glyphkeep.mdb
    // entry the caller passed in scriptRows.
    QMap<QString, QString> rows = scriptRows;
    rows.insert(u"glyphkeep.mdb"_s, fixtures::fixtureText(u"rows/base-main.sql"_s) + derivationRows + mainRows);
    const std::filesystem::path folder = dir.path().toStdU16String();
    fixtures::buildDatabases(folder, rows);
    main = std::make_unique<mdi漢字字形>(state, folder);
    installStructureWindows(*main);
    main->MDIForm_Load();
    main->openChildWindow(windowKind::derivation);
    // The window is found by object name under the MDI area; dynamic_cast gives null for a widget
    // of another type, which the assertion then reports.
    window = dynamic_cast<frm字形孳乳 *>(main->mdiArea()->findChild<QWidget *>(u"frm字形孳乳"_s));
    ASSERT_NE(window, nullptr);
    queryBox = window->findChild<QLineEdit *>(u"txt構字式"_s);
    tree = window->findChild<TList *>(u"tree字形樹狀結構"_s);
    ASSERT_NE(queryBox, nullptr);
    ASSERT_NE(tree, nullptr);
}

void DerivationWindowFixture::search(const QString &query)
{
    queryBox->setText(query);
    // Return goes through the event system, so the window's own key handling runs the search.
    QTest::keyClick(queryBox, Qt::Key_Return);
}

QStringList DerivationWindowFixture::rowTexts() const
{
    QStringList texts;
    for (int row = 0; row < tree->RowCount(); ++row)
        texts.append(tree->RowText(row));
    return texts;
}

void DerivationWindowFixture::openRow(int row)
{
    treeActions::openRow(*tree, row);
}

void DerivationWindowFixture::clickRow(int row)
{
    treeActions::clickRow(*tree, row);
}

void DerivationWindowFixture::openGlyphWindow(WindowKind kind)
{
    // Each 載入字形 call of the opened window is appended to loadCalls, which tests compare against
    // expected lists.
    openRecordingGlyphWindow(*main, kind, loadCalls);
}

void DerivationWindowFixture::chooseListLevels()
{
    // Runs the command by its menu object name, as a user's menu click would.
    main->runMenuCommand(u"mnu_字形孳乳逐級列出單一部件"_s);
}

void DerivationWindowFixture::check(const QString &menuItem)
{
    main->menuItem(menuItem)->setChecked(true);
}

QString DerivationWindowFixture::statusText() const
{
    return mainBoxes(*main).txt狀態->text();
}
