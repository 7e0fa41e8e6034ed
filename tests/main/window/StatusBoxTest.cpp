// The status box takes a load's progress texts without laying each out, yet
// readers of its text, its change signal and what it paints see what a
// plain box would.
#include "StatusBox.h"

#include <QImage>
#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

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
