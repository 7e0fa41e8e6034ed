/*
 * Drives BatchStop through Pause keys on a window's text box, answering the question box it shows.
 * Outside a batch the key is ignored; during a batch it asks the question given to the
 * constructor, and Yes or No sets or clears StopRequested; start clears any earlier stop. Each
 * answer is armed before its key press, so the timer can close the question while the key is being
 * handled.
 */
#include "BatchStop.h"

#include "ModalDialogs.h"

#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class BatchStopTest : public testing::Test {
protected:
    BatchStopTest()
        : stop(new BatchStop(window, u"確定要停止轉碼？"_s, u"停止轉碼"_s))
    {
        box = new QLineEdit(&window);
        window.show();
    }

    // Pause/Break on the window's text box, whatever has the focus.
    void pressPause(Qt::KeyboardModifiers modifiers = Qt::NoModifier) { QTest::keyClick(box, Qt::Key_Pause, modifiers); }

    QWidget window;
    BatchStop *stop;
    QLineEdit *box;
};

// Like answerMessage, but the text and the title are each recorded only when a place for them is
// given.
void answer(QMessageBox::StandardButton button, QString *question = nullptr, QString *title = nullptr)
{
    whenModalShown([=](QDialog &dialog) {
        auto *box = dynamic_cast<QMessageBox *>(&dialog);
        ASSERT_TRUE(box);
        if (question)
            *question = box->text();
        if (title)
            *title = box->windowTitle();
        box->button(button)->click();
    });
}

// Closes, and counts, any question that a key shows while it lives.
class QuestionWatch {
public:
    QuestionWatch()
    {
        // Polls every 10 ms and rejects any modal dialog, so an unexpected question cannot stall
        // the test.
        QObject::connect(&timer, &QTimer::timeout, [this] {
            if (auto *dialog = dynamic_cast<QDialog *>(QApplication::activeModalWidget())) {
                ++shown;
                dialog->reject();
            }
        });
        timer.start(10);
    }

    int shown = 0;

private:
    QTimer timer;
};

TEST_F(BatchStopTest, OutsideABatchTheKeyDoesNothing)
{
    QuestionWatch watch;
    // Set beforehand so the test can see that the key left it untouched.
    stop->StopRequested = true;
    pressPause();

    EXPECT_EQ(watch.shown, 0);
    EXPECT_TRUE(stop->StopRequested);
}

TEST_F(BatchStopTest, DuringABatchYesAsksToStopAndNoWithdrawsIt)
{
    stop->start();
    QString question, title;
    answer(QMessageBox::Yes, &question, &title);
    // Shift is held to show that a modifier does not hide the key.
    pressPause(Qt::ShiftModifier);
    EXPECT_TRUE(stop->StopRequested);
    EXPECT_EQ(question, u"確定要停止轉碼？"_s);
    EXPECT_EQ(title, u"停止轉碼"_s);

    answer(QMessageBox::No);
    // A second request answered No clears the stop set by the first.
    pressPause();
    EXPECT_FALSE(stop->StopRequested);
}

TEST_F(BatchStopTest, ANewBatchStartsWithoutAStop)
{
    stop->start();
    answer(QMessageBox::Yes);
    pressPause();
    // The batch ends with StopRequested still true; the next start must reset it.
    stop->finish();

    stop->start();
    EXPECT_TRUE(stop->BatchRunning);
    EXPECT_FALSE(stop->StopRequested);
}

TEST_F(BatchStopTest, KeysOfAnotherWindowAreNotSeen)
{
    QWidget other;
    auto *otherBox = new QLineEdit(&other);
    other.show();
    stop->start();
    QuestionWatch watch;

    // The key goes to the other window's box; BatchStop shows no question and sets no stop for it.
    QTest::keyClick(otherBox, Qt::Key_Pause);

    EXPECT_EQ(watch.shown, 0);
    EXPECT_FALSE(stop->StopRequested);
}

} // namespace
