/*
 * Drives the 部件檢字 window through its fixture: opening and closing it, Enter searches over the
 * fixture rows, the listed-levels mode that opens one row at a time, glyph-set limits, row
 * selection feeding the main window and open glyph windows, drag and drop into the query box,
 * focus tracking and resizing. Each test calls start, then acts through search, clickRow and
 * openRow, and checks rows, row pictures and data, the status line and SharedState. A
 * parameterised suite runs unusual queries with and without the SQL syntax and checks only that
 * the status count and the tree agree.
 */
#include "DerivationWindowFixture.h"
#include "MainWindowBoxes.h"

#include <QAction>
#include <QApplication>
#include <QDrag>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMimeData>
#include <QRegularExpression>
#include <QTest>
#include <QTreeView>

using namespace Qt::StringLiterals;

namespace {

// The one character that fixture row 30 holds in 字碼; the tree shows it as that row's text.
const QString extensionGlyph = QString(QChar(0xE000));

// The status text after a load; count is the number of records the query matched, which can differ
// from the rows shown, as the Esc test checks.
QString finished(int count)
{
    return u"載入完畢！ 共 %1 個字形(部件)"_s.arg(count);
}

class DerivationWindowTest : public DerivationWindowFixture
{
};

TEST_F(DerivationWindowTest, OpensOnceWithAnEmptyTreeAndTheQueryBoxFocused)
{
    start();
    EXPECT_EQ(window->windowTitle(), u"部件檢字"_s);
    EXPECT_EQ(WindowRegistry::tag(window), u"11"_s);
    EXPECT_TRUE(state.derivationWindowOpen);
    EXPECT_EQ(state.focusedFieldId, 1);
    // Before any search the tree holds a single placeholder row with empty text.
    EXPECT_EQ(rowTexts(), QStringList{QString()});
    EXPECT_EQ(tree->RowPicture(0), tree->TreePicture66());
    EXPECT_EQ(tree->TreeFontSize(), state.fontSize);

    // A second open request reuses the existing window instead of adding a subwindow.
    main->openChildWindow(windowKind::derivation);
    EXPECT_EQ(main->mdiArea()->subWindowList().size(), 1);
    EXPECT_EQ(main->mdiArea()->findChild<QWidget *>(u"frm字形孳乳"_s), window);
}

TEST_F(DerivationWindowTest, AFirstRunPromptsForComponentsAndClosingUnloads)
{
    start();
    window->parentWidget()->close();
    // Closing only schedules deletion; flushing DeferredDelete events runs the teardown that
    // clears the open flag and the registry entry.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(state.derivationWindowOpen);
    EXPECT_EQ(main->loadedWindows().findByKind(windowKind::derivation), nullptr);

    // With firstRunSetting "1", the reopened window fills its query box with a prompt and selects
    // all of it, so typing replaces it.
    state.settings.firstRunSetting = u"1"_s;
    main->openChildWindow(windowKind::derivation);
    auto *reopened = main->mdiArea()->findChild<QLineEdit *>(u"txt構字式"_s);
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(reopened->text(), u"輸入一到多個部件後，再按Enter"_s);
    EXPECT_EQ(reopened->selectedText(), reopened->text());
}

TEST_F(DerivationWindowTest, EnterListsTheGlyphsThatHoldTheComponentUnderItsRoot)
{
    start();
    search(u"  木 "_s);
    // Spaces around the component do not change the search, and the box keeps them.
    EXPECT_EQ(queryBox->text(), u"  木 "_s);
    // Order follows 部首筆畫排序: root 木 (60), then 本 65, 杏 200, 林 210, 森 220, 呆 300 and row 30 at 400;
    // 口 (50) does not hold 木 and is left out.
    EXPECT_EQ(rowTexts(), (QStringList{u"木"_s, u"本"_s, u"杏"_s, u"林"_s, u"森"_s, u"呆"_s, extensionGlyph}));
    EXPECT_EQ(statusText(), finished(7));
    EXPECT_EQ(state.derivationStatusText, finished(7));
    EXPECT_EQ(state.loadedGlyphCount, 7); // the root counts in a regular-script root search
    EXPECT_EQ(state.searchFieldName, u"字根序"_s);

    // The record of the root glyph fills the root row.
    EXPECT_EQ(tree->RowData(0), 11);
    EXPECT_EQ(tree->RowTag(0).toInt(), 0);
    EXPECT_EQ(tree->RowPicture(0), tree->TreePicture17()); // 木 is part of further glyphs
    EXPECT_TRUE(tree->RowExpanded(0));
    EXPECT_EQ(tree->RowData(5), 20);
    EXPECT_EQ(tree->RowFontName(5), u"標楷體"_s);
    EXPECT_EQ(tree->RowPicture(5), tree->TreePicture66());
    // A glyph without 字形 shows its code in its extension font.
    EXPECT_EQ(tree->RowFontName(6), u"標楷體外字集三"_s);
    EXPECT_EQ(tree->RowTag(6).toInt(), 1);
    EXPECT_EQ(tree->ChildRowCount(3), 0); // root searches open no levels
}

TEST_F(DerivationWindowTest, ListedLevelsOpenRowByRowAndSkipPlainComponents)
{
    start();
    chooseListLevels();
    search(u"木"_s);
    // 本 is a plain component, 杏 is part of no glyph.
    EXPECT_EQ(rowTexts(), (QStringList{u"木"_s, u"林"_s, u""_s, u"森"_s, u"呆"_s, extensionGlyph, u""_s}));
    EXPECT_EQ(statusText(), finished(6));
    EXPECT_EQ(state.loadedGlyphCount, 4);
    EXPECT_EQ(tree->RowPicture(1), tree->TreePicture64());
    EXPECT_EQ(tree->RowPicture(3), tree->TreePicture66());
    EXPECT_FALSE(tree->RowExpanded(1));

    openRow(1);
    // Opening 林 turns its placeholder into 森, whose 部件序 is 木林, so 森 shows both under 林 and at the
    // top level.
    EXPECT_EQ(rowTexts(), (QStringList{u"木"_s, u"林"_s, u"森"_s, u"森"_s, u"呆"_s, extensionGlyph, u""_s}));
    EXPECT_TRUE(tree->RowExpanded(1));
    EXPECT_EQ(statusText(), finished(2)); // 林 itself and 森
    EXPECT_EQ(state.loadedGlyphCount, 4);

    // An opened level is not loaded again.
    tree->setRowExpanded(1, false);
    openRow(1);
    EXPECT_EQ(tree->RowCount(), 7);
}

TEST_F(DerivationWindowTest, TheGlyphSetLimitsTheSearch)
{
    start();
    main->chooseGlyphSet(u"mnu_常用字"_s);
    search(u"木"_s);
    // The 常用字 set keeps rows with 常用字 1, which drops 森 and row 30.
    EXPECT_EQ(rowTexts(), (QStringList{u"木"_s, u"本"_s, u"杏"_s, u"林"_s, u"呆"_s}));
    EXPECT_EQ(statusText(), finished(5));
}

TEST_F(DerivationWindowTest, ARootTheSetLeavesOutStillGetsItsNumber)
{
    start(uR"sql(INSERT INTO 檢字表 (編號, 字形, 字體, 連接符號, 部件序, 字根序, 字根組, 組字字數, 常用字, 部首筆畫排序)
                  VALUES (50, '囗', 0, 0, '囗', '囗', '囗', 1, 0, 500), (51, '因', 0, 2, '囗大', '囗大', '囗大', 0, 1, 510);)sql"_s);
    main->chooseGlyphSet(u"mnu_常用字"_s);
    search(u"囗"_s);
    EXPECT_EQ(rowTexts(), (QStringList{u"囗"_s, u"因"_s}));
    EXPECT_EQ(tree->RowData(0), 50);
    EXPECT_TRUE(tree->RowPicture(0).isNull());
}

TEST_F(DerivationWindowTest, ASealRootWithoutANumberStandsForItsRegularGlyph)
{
    // The seal root 口 has 編號 0 and 楷書編號 10, so the root row shows the regular-script glyph and
    // number while 呆 stays in the seal font; only 呆 is counted.
    start({}, {{u"gkpseal.mdb"_s, uR"sql(
        INSERT INTO 檢字表 (編號, 字形, 字體, 連接符號, 部件序, 字根序, 字根組, 組字字數, 楷書編號) VALUES
            (0, '口', 13, 0, '口', '口', '口', 2, 10),
            (5, '呆', 13, 2, '口木', '口木', '口木', 0, 20);)sql"_s}});
    main->chooseGlyphSet(u"mnu_小篆"_s);
    search(u"口"_s);
    EXPECT_EQ(rowTexts(), (QStringList{u"口"_s, u"呆"_s}));
    EXPECT_EQ(tree->RowFontName(0), u"標楷體"_s);
    EXPECT_EQ(tree->RowData(0), 10);
    EXPECT_EQ(tree->RowFontName(1), u"北師大說文小篆"_s);
    EXPECT_EQ(statusText(), finished(1));
}

TEST_F(DerivationWindowTest, AQueryThatFindsNothingLeavesTheTreeEmpty)
{
    start();
    search(u"木"_s);
    // A component no row holds and a blank query both clear the earlier seven rows, leaving no
    // placeholder, and report zero.
    for (const QString &query : {u"丅"_s, u"   "_s}) {
        search(query);
        EXPECT_EQ(tree->RowCount(), 0) << query.toStdString();
        EXPECT_EQ(statusText(), finished(0));
    }
}

TEST_F(DerivationWindowTest, SelectingARowShowsTheGlyphAndLoadsTheOpenGlyphWindowsInOrder)
{
    start();
    // loadCalls lists these windows in the reverse of the order they are opened here.
    for (WindowKind kind : {windowKind::variantComponent, windowKind::index, windowKind::evolution,
                            windowKind::variantTable, windowKind::structure})
        openGlyphWindow(kind);
    search(u"木"_s);
    // Cleared so the final check shows that the click writes the stored status line back.
    mainBoxes(*main).txt狀態->clear();

    // Row 5 of the seven-row 木 search is 呆, 編號 20.
    clickRow(5);
    EXPECT_EQ(mainBoxes(*main).txt字形->text(), u"呆"_s);
    EXPECT_EQ(mainBoxes(*main).txt編號->text(), u"20"_s);
    EXPECT_EQ(state.dragText, u"呆"_s);
    const QList<LoadCall> expected = {
        {windowKind::structure, u"標楷體"_s, u"呆"_s, 20},  {windowKind::variantTable, u"標楷體"_s, u"呆"_s, 20},
        {windowKind::evolution, u"標楷體"_s, u"呆"_s, 20},  {windowKind::index, u"標楷體"_s, u"呆"_s, 20},
        {windowKind::variantComponent, u"標楷體"_s, u"呆"_s, 20}};
    EXPECT_EQ(loadCalls, expected);
    EXPECT_EQ(statusText(), finished(7));
}

TEST_F(DerivationWindowTest, SelectionActsOnlyOnRowsOfOneCharacterAfterALoad)
{
    start();
    openGlyphWindow(windowKind::structure);
    clickRow(0); // the empty row before any load
    // Two components make a root row whose text is the whole query, tagged 3; it is not one
    // character, so clicking it loads nothing.
    search(u"口木"_s);
    ASSERT_EQ(tree->RowText(0), u"口木"_s);
    EXPECT_EQ(tree->RowTag(0).toInt(), 3);
    clickRow(0);
    EXPECT_TRUE(loadCalls.isEmpty());
    EXPECT_TRUE(mainBoxes(*main).txt字形->text().isEmpty());
}

TEST_F(DerivationWindowTest, EscStopsALoadAtItsFirstPauseAndEnterClearsIt)
{
    start();
    // The posted Esc is delivered only when the load processes events, so the load stops after its
    // root row.
    QCoreApplication::postEvent(queryBox, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
    search(u"木"_s);
    EXPECT_EQ(rowTexts(), QStringList{u"木"_s});
    EXPECT_EQ(statusText(), finished(7)); // the records of the query, not the rows shown

    QTest::keyClick(queryBox, Qt::Key_Escape); // no load runs: only the flag
    // Enter clears the stop flag, so this search shows all seven rows.
    search(u"木"_s);
    EXPECT_EQ(tree->RowCount(), 7);
}

TEST_F(DerivationWindowTest, ADraggedRowDropsItsTextOverTheQueryBoxSelection)
{
    start();
    search(u"木"_s);
    clickRow(5);
    ASSERT_EQ(state.dragText, u"呆"_s);

    // Pressing on a row and moving away drags it.
    auto *view = tree->findChild<QTreeView *>();
    const QPointF from = view->visualRect(view->currentIndex()).center();
    // 151 twips turned into pixels at the view's vertical DPI, with 1440 twips to the inch; a move
    // this far from the press starts the drag.
    const QPointF to = from + QPointF(0, 151 * view->logicalDpiY() / 1440.0);
    QMouseEvent press(QEvent::MouseButtonPress, from, view->viewport()->mapToGlobal(from), Qt::LeftButton, Qt::LeftButton, {});
    QCoreApplication::sendEvent(view->viewport(), &press);
    QMouseEvent move(QEvent::MouseMove, to, view->viewport()->mapToGlobal(to), Qt::NoButton, Qt::LeftButton, {});
    QCoreApplication::sendEvent(view->viewport(), &move);
    // The drag object is looked up as a child of the tree to read its MIME text.
    const auto *drag = tree->findChild<QDrag *>();
    ASSERT_NE(drag, nullptr);
    EXPECT_EQ(drag->mimeData()->text(), u"呆"_s);

    queryBox->setText(u"口木林"_s);
    // The one-character selection 木 is replaced by the dragged 呆.
    queryBox->setSelection(1, 1);
    window->txt構字式_DragDrop(tree);
    EXPECT_EQ(queryBox->text(), u"口呆林"_s);
    EXPECT_EQ(queryBox->cursorPosition(), 3);

    // With no selection the dragged text is inserted at the cursor.
    queryBox->setCursorPosition(1);
    window->txt構字式_DragDrop(tree);
    EXPECT_EQ(queryBox->text(), u"口呆呆林"_s);
}

TEST_F(DerivationWindowTest, OnlyATreeOrAListEntryDropsText)
{
    start();
    queryBox->setText(u"口木"_s);
    queryBox->setCursorPosition(1);
    QListWidget list;
    window->txt構字式_DragDrop(&list); // no entry selected: nothing at all
    EXPECT_EQ(queryBox->text(), u"口木"_s);
    EXPECT_EQ(queryBox->cursorPosition(), 1);

    list.addItems({u"林"_s, u"森"_s});
    // The current list item's text, 森, goes in at the cursor at 1.
    list.setCurrentRow(1);
    window->txt構字式_DragDrop(&list);
    EXPECT_EQ(queryBox->text(), u"口森木"_s);

    queryBox->setCursorPosition(0);
    QObject other;
    // Any other source object leaves the text unchanged but moves the cursor to the end, 3.
    window->txt構字式_DragDrop(&other);
    EXPECT_EQ(queryBox->text(), u"口森木"_s);
    EXPECT_EQ(queryBox->cursorPosition(), 3);

    queryBox->setCursorPosition(0);
    // A null source leaves the cursor where it was.
    window->txt構字式_DragDrop(nullptr);
    EXPECT_EQ(queryBox->cursorPosition(), 0);
}

TEST_F(DerivationWindowTest, FocusAndActivationTellTheMainWindowWhereTheUserIs)
{
    start();
    QApplication::setActiveWindow(main.get());
    // Focus events reach the child widgets only once the main window is active, so the window
    // manager is waited for.
    ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
    tree->setFocus();
    QCoreApplication::processEvents();
    EXPECT_EQ(state.activeWindowKind, windowKind::derivation);
    EXPECT_EQ(state.focusedFieldId, 2);
    // Reset so that focusing the query box has to set the kind again.
    state.activeWindowKind = windowKind::mainWindow;
    queryBox->setFocus();
    QCoreApplication::processEvents();
    EXPECT_EQ(state.activeWindowKind, windowKind::derivation);
    EXPECT_EQ(state.focusedFieldId, 1);

    state.derivationStatusText = u"載入完畢！ 共 3 個字形(部件)"_s;
    // Deactivating and then reactivating the subwindow copies the window's stored status text into
    // the main status box.
    main->mdiArea()->setActiveSubWindow(nullptr);
    main->mdiArea()->setActiveSubWindow(main->mdiArea()->subWindowList().first());
    EXPECT_EQ(statusText(), state.derivationStatusText);
}

TEST_F(DerivationWindowTest, ResizingFitsTheTreeAndKeepsItsSizeWhenTooSmall)
{
    start();
    // The tree keeps margins equal to its x on both sides, and its height leaves room for the
    // query box and three margins of the box's y.
    window->resize(400, 500);
    EXPECT_EQ(tree->width(), 400 - 2 * tree->x());
    EXPECT_EQ(tree->height(), 500 - queryBox->height() - 3 * queryBox->y());
    EXPECT_EQ(queryBox->width(), tree->width());
    const QSize fitted = tree->size();
    // A size too small to fit leaves the tree at its last fitted size instead of shrinking it.
    window->resize(5, 5);
    EXPECT_EQ(tree->size(), fitted);
}

// Unusual queries, with and without the SQL syntax, end in a finished status
// line and a tree that shows what it counts.
struct BadInput {
    const char *name;
    QString query;
};

class BadInputTest : public DerivationWindowFixture, public ::testing::WithParamInterface<std::tuple<BadInput, bool>>
{
};

TEST_P(BadInputTest, EndsWithAConsistentTreeAndStatusLine)
{
    // The bool says whether the SQL syntax menu command is run before the search.
    const auto &[input, sqlSyntax] = GetParam();
    start();
    chooseListLevels();
    check(u"mnu_字形孳乳包含異寫部件"_s);
    if (sqlSyntax)
        main->runMenuCommand(u"mnu_字形孳乳採用SQL語法"_s);
    search(input.query);
    // Only the form of the status line is fixed; a zero count must leave no rows, any other count
    // a first row with text.
    const QRegularExpressionMatch match = QRegularExpression(u"^載入完畢！ 共 (\\d+) 個字形\\(部件\\)$"_s).match(statusText());
    ASSERT_TRUE(match.hasMatch()) << statusText().toStdString();
    if (match.captured(1).toInt() == 0) {
        EXPECT_EQ(tree->RowCount(), 0);
    } else {
        ASSERT_GE(tree->RowCount(), 1);
        EXPECT_FALSE(tree->RowText(0).isEmpty());
    }
}

// Inputs include characters that SQL patterns treat specially, characters outside the BMP, a lone
// surrogate and long repeated queries.
const BadInput badInputs[] = {
    {"joinOperator", QString(QChar(0xF6A4))},
    {"repeatSymbolAlone", QString(QChar(0xF6A6))},
    {"twoRepeatSymbols", QString(QChar(0xF6A6)) + QChar(0xF6A7)},
    {"star", u"*"_s},
    {"stars", u"***"_s},
    {"questionMarks", u"??"_s},
    {"bracket", u"["_s},
    {"bracketList", u"[!木]"_s},
    {"percent", u"%"_s},
    {"quote", u"'"_s},
    {"quoteAndComponent", u"'木"_s},
    {"outsideBmp", u"𠀀"_s},
    {"outsideBmpAndComponent", u"𠀀木"_s},
    {"loneSurrogate", QString(QChar(0xD840))},
    {"componentsTwoHundred", u"木"_s.repeated(200)},
    {"mixedTwoHundred", u"木口*'["_s.repeated(40)},
};

INSTANTIATE_TEST_SUITE_P(Queries, BadInputTest, ::testing::Combine(::testing::ValuesIn(badInputs), ::testing::Bool()),
                         [](const auto &info) {
                             // Names join the input's name with Sql when the SQL syntax is on, for
                             // example starSql.
                             return std::string(std::get<0>(info.param).name) + (std::get<1>(info.param) ? "Sql" : "");
                         });

} // namespace
