// What the user can do while a whole load pauses for pending events: press
// Esc, start another search, close the window.
#include "DerivationWindowFixture.h"
#include "MainWindowBoxes.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QPointer>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// 120 more glyphs of 木, after the fixture's: a search for 木 finds 127
// records, and the whole load pauses before its query and when the tree
// holds 40 and 90 rows.
const QString manyGlyphsOfWood = uR"sql(
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 120)
INSERT INTO 檢字表 (編號, 字形, 字體, 連接符號, 部件序, 部件序二, 字根序, 字根序二, 字根組, 字根組二, 組字字數, 常用字, 部首筆畫排序)
SELECT 1000 + i, char(20480 + i), 0, 2, '木口', '木口', '木口', '木口', '口木', '口木', i % 3, 1, 1000 + i FROM n;
)sql"_s;

constexpr int woodRecords = 127;

class DerivationLoadPausesTest : public DerivationWindowFixture
{
protected:
    void SetUp() override { start(manyGlyphsOfWood); }

    // Runs `action` in the load's next pause after it shows its progress for
    // the k-th time (k = 0: its first pause, before the query).
    void duringLoad(int k, std::function<void()> action)
    {
        auto queued = [action] { QMetaObject::invokeMethod(qApp, action, Qt::QueuedConnection); };
        if (k == 0) {
            queued();
            return;
        }
        auto progress = std::make_shared<int>(0);
        watcher = QObject::connect(mainBoxes(*main).txt狀態, &QLineEdit::textChanged, mainBoxes(*main).txt狀態,
                                   [progress, k, queued](const QString &text) {
                                       if (text.startsWith(u"字形載入已完成"_s) && ++*progress == k)
                                           queued();
                                   });
    }

    void TearDown() override { QObject::disconnect(watcher); }

    QMetaObject::Connection watcher;
};

TEST_F(DerivationLoadPausesTest, TheStatusLineFollowsTheLoadInWholePercents)
{
    QStringList shown;
    watcher = QObject::connect(mainBoxes(*main).txt狀態, &QLineEdit::textChanged, mainBoxes(*main).txt狀態,
                               [&shown](const QString &text) { shown.append(text); });
    search(u"木"_s);
    ASSERT_GE(shown.size(), 3);
    EXPECT_EQ(shown.first(), u"字形載入中  ......        , 欲中斷請按 Esc 鍵"_s);
    EXPECT_EQ(shown[1], u"字形載入已完成 0 % , 欲中斷請按 Esc 鍵"_s);
    EXPECT_EQ(shown[shown.size() - 2], u"字形載入已完成 99 % , 欲中斷請按 Esc 鍵"_s); // 126 of 127
    EXPECT_EQ(shown.last(), u"載入完畢！ 共 127 個字形(部件)"_s);
    int last = -1;
    for (const QString &text : shown.mid(1, shown.size() - 2)) {
        const int percent = text.section(u' ', 1, 1).toInt();
        EXPECT_GT(percent, last) << text.toStdString();
        last = percent;
    }
}

TEST_F(DerivationLoadPausesTest, EscAtAnyPointStopsAtTheNextPauseWithTheRowsShownSoFar)
{
    search(u"木"_s);
    const QStringList all = rowTexts();
    ASSERT_EQ(all.size(), woodRecords);

    for (int k = 0; k <= woodRecords; ++k) {
        duringLoad(k, [this] { QTest::keyClick(queryBox, Qt::Key_Escape); });
        search(u"木"_s);
        QObject::disconnect(watcher);
        QCoreApplication::processEvents(); // an Esc queued after the last pause

        const QStringList shown = rowTexts();
        // The pauses come before the query and at 40 and 90 rows.
        EXPECT_TRUE(shown.size() == 1 || shown.size() == 40 || shown.size() == 90 || shown.size() == woodRecords)
            << "k=" << k << " rows=" << shown.size();
        EXPECT_EQ(shown, all.mid(0, shown.size())) << "k=" << k;
        // The root record comes first and counts too.
        EXPECT_EQ(state.loadedGlyphCount, shown.size() == 1 ? 0 : shown.size()) << "k=" << k;
        EXPECT_EQ(mainBoxes(*main).txt狀態->text(), u"載入完畢！ 共 127 個字形(部件)"_s) << "k=" << k;
    }
}

TEST_F(DerivationLoadPausesTest, ASearchStartedInAPauseWinsAndTheOlderLoadTouchesNothingAfterIt)
{
    search(u"林"_s);
    const QStringList forest = rowTexts();
    const QString forestStatus = mainBoxes(*main).txt狀態->text();
    const std::int16_t forestCount = state.loadedGlyphCount;

    for (int k : {0, 20, 50}) {
        duringLoad(k, [this] {
            queryBox->setText(u"林"_s);
            QTest::keyClick(queryBox, Qt::Key_Return);
        });
        search(u"木"_s);
        QObject::disconnect(watcher);
        QCoreApplication::processEvents();
        EXPECT_EQ(rowTexts(), forest) << "k=" << k;
        EXPECT_EQ(mainBoxes(*main).txt狀態->text(), forestStatus) << "k=" << k;
        EXPECT_EQ(state.loadedGlyphCount, forestCount) << "k=" << k;
        EXPECT_EQ(state.derivationStatusText, forestStatus) << "k=" << k;
    }
}

TEST_F(DerivationLoadPausesTest, ClosingDuringALoadStopsItAndClosesTheWindowAfterIt)
{
    QPointer<QWidget> frame = window->parentWidget();
    duringLoad(20, [frame] { frame->close(); });
    search(u"木"_s);
    EXPECT_EQ(tree->RowCount(), 40); // stopped at the pause that followed
    EXPECT_EQ(mainBoxes(*main).txt狀態->text(), u"載入完畢！ 共 127 個字形(部件)"_s);

    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(frame.isNull());
    EXPECT_FALSE(state.derivationWindowOpen);
    EXPECT_EQ(main->loadedWindows().findByKind(windowKind::derivation), nullptr);
}

} // namespace
