/*
 * Builds each test's databases and main window, finds the open structure and palette windows, and
 * renders trees as comparable text. start writes the fixed bronze rows with each test's script
 * rows appended per file, and the main rows after emptying the base 檢字表. It then creates the main
 * window on that folder, installs the structure windows and runs MDIForm_Load. Every other helper
 * needs start to have run first. The window getters search the main window's loaded windows by
 * type. rowsOf turns each tree row into one line, so a whole tree compares as a QStringList.
 */
#include "StructureWindowFixture.h"

#include "FixtureDatabases.h"
#include "GlyphFixture.h"
#include "StructureWindows.h"
#include "TreeTestActions.h"
#include "frm字形結構.h"
#include "frm部件範例.h"

using namespace Qt::StringLiterals;

namespace {

const QString mainRows = uR"sql(
INSERT INTO 檢字表 (編號, 字形, 字碼, 字體, 連接符號, 部件序) VALUES
    (10, '口', NULL, 0, 0, '口'),
    (11, '木', NULL, 0, 0, '木'),
    (22, '林', NULL, 0, 1, '木木'),
    (23, '森', NULL, 0, 2, '木林');
)sql"_s;

const QString bronzeRows = uR"sql(
INSERT INTO 檢字表 (編號, 字形, 字體, 連接符號, 解形, 楷書編號) VALUES
    (1, '口', 15, 0, NULL, 10),
    (2, '木', 15, 0, NULL, 11),
    (3, '林', 15, 1, '木木', 22),
    (0, '月', 15, 0, NULL, NULL),
    (5, '田', 15, 0, '□', NULL);
)sql"_s;

// Maps the private-use symbol characters in a row's text back to the readable symbols that the
// expected rows are written with. The loop turns the eight code points from 0xF6A6 into ④ (row 4,
// '①' + 3) through ⑪ (row 11).
QString standIns(QString text)
{
    static const std::pair<char16_t, char16_t> symbols[] = {{0xF6A4, u'＋'}, {0xF6A3, u'－'}, {0xF6A5, u'＊'},
                                                            {0xF6B0, u'〇'}};
    for (const auto &[symbol, standIn] : symbols)
        text.replace(QChar(symbol), QChar(standIn));
    for (int row = 4; row <= 11; ++row)
        text.replace(QChar(char16_t(0xF6A6 + row - 4)), QChar(char16_t(u'①' + row - 1)));
    return text;
}

// Returns the first loaded window of this exact type, or null when none is loaded.
template<class Window>
Window *loaded(mdi漢字字形 &main)
{
    for (QWidget *window : main.loadedWindows().windows()) {
        if (auto *found = dynamic_cast<Window *>(window))
            return found;
    }
    return nullptr;
}

} // namespace

void StructureWindowFixture::start(const QString &extraMainRows, const QMap<QString, QString> &scriptRows)
{
    QMap<QString, QString> rows;
    rows.insert(u"gkpbronz.mdb"_s, withSymbols(bronzeRows));
    // A test's rows for a file are appended after any rows already set for it, so the bronze file
    // keeps its fixed glyphs and a test's UPDATE can change them.
    for (auto it = scriptRows.begin(); it != scriptRows.end(); ++it)
        rows[it.key()] += withSymbols(it.value());
    // The base rows are loaded first, then 檢字表 is emptied, so only the fixture's glyphs and the
    // test's extra rows remain in it.
    rows.insert(u"glyphkeep.mdb"_s,
                fixtures::fixtureText(u"rows/base-main.sql"_s) + u"DELETE FROM 檢字表;"_s + withSymbols(mainRows + extraMainRows));
    const std::filesystem::path folder = dir.path().toStdU16String();
    fixtures::buildDatabases(folder, rows);
    main = std::make_unique<mdi漢字字形>(state, folder);
    installStructureWindows(*main);
    main->MDIForm_Load();
}

frm字形結構 &StructureWindowFixture::openStructureWindow()
{
    main->openChildWindow(windowKind::structure);
    frm字形結構 *window = loaded<frm字形結構>(*main);
    EXPECT_NE(window, nullptr);
    return *window;
}

TList &StructureWindowFixture::structureTree()
{
    return *loaded<frm字形結構>(*main)->findChild<TList *>(u"tree字形樹狀結構"_s);
}

frm部件範例 &StructureWindowFixture::openPalette(WindowKind symbolClass)
{
    // The pending kind is set before openChildWindow, in the order the header ties to the palette
    // menu commands.
    state.pendingWindowKind = symbolClass;
    main->openChildWindow(symbolClass);
    frm部件範例 *window = loaded<frm部件範例>(*main);
    EXPECT_NE(window, nullptr);
    return *window;
}

TList &StructureWindowFixture::paletteTree()
{
    return *loaded<frm部件範例>(*main)->findChild<TList *>(u"tree字形樹狀結構"_s);
}

void StructureWindowFixture::openGlyphWindow(WindowKind kind)
{
    openRecordingGlyphWindow(*main, kind, loadCalls);
}

void StructureWindowFixture::clickRow(TList &tree, int row)
{
    treeActions::clickRow(tree, row);
}

void StructureWindowFixture::openRow(TList &tree, int row)
{
    treeActions::openRow(tree, row);
}

QStringList StructureWindowFixture::rowsOf(const TList &tree)
{
    QStringList rows;
    for (int row = 0; row < tree.RowCount(); ++row) {
        // Example: the top row of 林 loaded as number 22 starts as "林 0 22", its text, RowTag and
        // RowData joined by spaces.
        QString line = standIns(tree.RowText(row)) + u' ' + tree.RowTag(row).toString() + u' '
                       + QString::number(tree.RowData(row));
        // A negative picture index means the row has no role picture, so no "#" part is added.
        if (tree.RowPictureIndex(row) >= 0)
            line += u" #"_s + QString::number(tree.RowPictureIndex(row));
        // The leaf picture TreePicture66 is left out, so a leaf row ends at its number, as in "木 0
        // 11", while a composed row adds " TreePicture64".
        if (!tree.RowPicture(row).isNull() && tree.RowPicture(row) != tree.TreePicture66())
            line += u' ' + tree.RowPicture(row).id();
        rows.append(line);
    }
    return rows;
}
