// The status box takes a load's progress texts without laying each out, yet
// readers of its text, its change signal and what it paints see what a
// plain box would.
#include "StatusBox.h"

#include <QImage>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class PaintCounter : public QObject
{
public:
    explicit PaintCounter(int &paints) : paints(paints) {}

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }

private:
    int &paints;
};

QImage painted(QLineEdit &box)
{
    box.resize(400, 30);
    return box.grab().toImage();
}

QImage paintedPlain(const QString &text)
{
    QLineEdit plain;
    plain.setReadOnly(true);
    plain.setText(text);
    return painted(plain);
}

TEST(StatusBoxTest, EveryTextIsReadAndSignalledAsItIsShown)
{
    StatusBox box;
    QSignalSpy changes(&box, &QLineEdit::textChanged);
    const QStringList texts{u"字形載入中  ......        , 欲中斷請按 Esc 鍵"_s, u"字形載入已完成 0 % , 欲中斷請按 Esc 鍵"_s,
                            u"字形載入已完成 1 % , 欲中斷請按 Esc 鍵"_s, u"載入完畢！ 共 3 個字形(部件)"_s};
    for (const QString &text : texts) {
        box.showText(text);
        EXPECT_EQ(box.text(), text);
    }
    ASSERT_EQ(changes.size(), texts.size());
    for (qsizetype i = 0; i < texts.size(); ++i)
        EXPECT_EQ(changes[i].first().toString(), texts[i]);
}

TEST(StatusBoxTest, ItPaintsTheLatestTextAsAPlainBoxDoes)
{
    StatusBox box;
    box.showText(u"字形載入已完成 42 % , 欲中斷請按 Esc 鍵"_s);
    box.showText(u"載入完畢！ 共 127 個字形(部件)"_s);
    EXPECT_EQ(painted(box), paintedPlain(u"載入完畢！ 共 127 個字形(部件)"_s));
    EXPECT_NE(painted(box), paintedPlain(QString()));

    // A text set the ordinary way after one shown is painted too.
    box.showText(u"字形載入已完成 7 % , 欲中斷請按 Esc 鍵"_s);
    box.setText(u"0 個字根"_s);
    EXPECT_EQ(painted(box), paintedPlain(u"0 個字根"_s));
}

// Shown texts are painted once when the box next paints, not once more after.
TEST(StatusBoxTest, TextsShownBetweenTwoPaintsArePaintedOnce)
{
    StatusBox box;
    box.resize(400, 30);
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    int paints = 0;
    PaintCounter counter(paints);
    box.installEventFilter(&counter);
    box.showText(u"字形載入已完成 42 % , 欲中斷請按 Esc 鍵"_s);
    box.showText(u"載入完畢！ 共 127 個字形(部件)"_s);
    for (int pass = 0; pass < 5; ++pass) {
        QCoreApplication::processEvents();
        QTest::qWait(20);
    }
    EXPECT_EQ(paints, 1);
}

TEST(StatusBoxTest, OncePaintedItsTextCanBeCopied)
{
    StatusBox box;
    box.showText(u"載入完畢！ 共 127 個字形(部件)"_s);
    painted(box);
    box.selectAll();
    EXPECT_EQ(box.selectedText(), u"載入完畢！ 共 127 個字形(部件)"_s);
    EXPECT_EQ(box.displayText(), box.text());
}

} // namespace
