// What the pauses of a long step run and paint.
#include "EventPump.h"

#include <QApplication>
#include <QEventLoop>
#include <QPaintEvent>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <limits>

namespace {

constexpr qint64 endlessFrame = std::numeric_limits<qint64>::max();

// A shown window that counts its paints.
class CountedWindow : public QWidget
{
public:
    CountedWindow()
    {
        resize(200, 100);
        show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(this));
        QCoreApplication::processEvents();
    }

    int paints = 0;

protected:
    void paintEvent(QPaintEvent *) override { ++paints; }
};

class EventPumpTest : public testing::Test
{
protected:
    // Asks for a paint and some posted work, and runs one pause.
    void pauseAfterAChange(EventPump &pump)
    {
        paintsBefore = window.paints;
        window.update();
        QMetaObject::invokeMethod(qApp, [this] { ++postedRuns; }, Qt::QueuedConnection);
        pump.letEventsRun();
    }

    bool paintedSince() const { return window.paints > paintsBefore; }

    CountedWindow window;
    int paintsBefore = 0;
    int postedRuns = 0;
};

TEST_F(EventPumpTest, TheFirstPausePaintsAndLaterOnesWithinAFrameOnlyRunEvents)
{
    EventPump pump(endlessFrame);
    EXPECT_TRUE(pump.paintsNext());
    pauseAfterAChange(pump);
    EXPECT_TRUE(paintedSince());
    EXPECT_EQ(postedRuns, 1);

    for (int pause = 2; pause <= 4; ++pause) {
        EXPECT_FALSE(pump.paintsNext());
        pauseAfterAChange(pump);
        EXPECT_FALSE(paintedSince());
        EXPECT_EQ(postedRuns, pause);
    }

    // The held paint comes when the event loop runs after the step.
    QCoreApplication::processEvents();
    EXPECT_TRUE(paintedSince());
}

TEST_F(EventPumpTest, APauseAFrameAfterTheLastPaintPaintsAgain)
{
    EventPump pump(0);
    for (int pause = 1; pause <= 3; ++pause) {
        EXPECT_TRUE(pump.paintsNext());
        pauseAfterAChange(pump);
        EXPECT_TRUE(paintedSince()) << pause;
    }
}

TEST_F(EventPumpTest, AHeldPaintIsDoneAtTheNextPauseThatPaints)
{
    EventPump pump(endlessFrame);
    pump.letEventsRun();
    pauseAfterAChange(pump);
    EXPECT_FALSE(paintedSince());

    EventPump nextStep(endlessFrame);
    nextStep.letEventsRun();
    EXPECT_TRUE(paintedSince());
}

// A dialog or a drag that a held pause starts runs its own loop, which paints.
TEST_F(EventPumpTest, ALoopStartedInAHeldPausePaints)
{
    EventPump pump(endlessFrame);
    pump.letEventsRun();
    int paintsInLoop = -1;
    QMetaObject::invokeMethod(qApp, [&] {
        const int before = window.paints;
        window.update();
        QEventLoop loop;
        QTimer::singleShot(50, &loop, &QEventLoop::quit);
        loop.exec();
        paintsInLoop = window.paints - before;
    }, Qt::QueuedConnection);
    pump.letEventsRun();
    EXPECT_GT(paintsInLoop, 0);
}

// A new search pressed during a held pause of a load runs its own pauses,
// which paint as any step's do.
TEST_F(EventPumpTest, AStepStartedInAHeldPausePaintsAtItsPauses)
{
    EventPump pump(endlessFrame);
    pump.letEventsRun();
    bool paintedInStep = false;
    QMetaObject::invokeMethod(qApp, [&] {
        EventPump step(endlessFrame);
        const int before = window.paints;
        window.update();
        step.letEventsRun();
        paintedInStep = window.paints > before;
    }, Qt::QueuedConnection);
    pump.letEventsRun();
    EXPECT_TRUE(paintedInStep);
}

TEST_F(EventPumpTest, AWindowClosedInAHeldPauseLeavesNothingBehind)
{
    EventPump pump(endlessFrame);
    pump.letEventsRun();
    auto *other = new CountedWindow;
    other->update();
    QMetaObject::invokeMethod(qApp, [other] { delete other; }, Qt::QueuedConnection);
    pump.letEventsRun();
    QCoreApplication::processEvents();
    SUCCEED();
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    QApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
