/*
 * Tests that an EngineError thrown from a slot wrapped by guarded() is reported once through the
 * application's error reporter, while the signal's emit still returns and the next connected
 * handler still runs. It also tests that the event loop then ends with EXIT_FAILURE before the
 * one-second timer fires.
 */
#include "GuardedHandler.h"

#include <QTimer>

#include <gtest/gtest.h>

// A test binary of its own: the application reports one error per run.
namespace {

GuardedApplication *app = nullptr;

TEST(GuardedHandler, EngineErrorInAConnectedHandlerIsReportedWhereTheHandlerIsEntered)
{
    QList<QString> shown;
    app->setErrorReporter([&](const dao::EngineError &error) {
        shown.append(GuardedApplication::messageText(error));
    });

    QTimer source;
    int argumentSeen = 0;
    bool emitReturned = false;
    QObject::connect(&source, &QObject::objectNameChanged, app, guarded([&](const QString &name) {
        argumentSeen = name.size();
        throw dao::EngineError(3021, QStringLiteral("沒有目前記錄"));
    }));
    bool nextHandlerRan = false;
    QObject::connect(&source, &QObject::objectNameChanged, app, guarded([&] { nextHandlerRan = true; }));
    bool laterEventRan = false;
    QTimer::singleShot(0, app, [&] {
        // Setting the name emits objectNameChanged with "abc", so the first handler sees a size of
        // 3.
        source.setObjectName(QStringLiteral("abc"));
        emitReturned = true;
    });
    QTimer::singleShot(1000, app, [&] { laterEventRan = true; });

    EXPECT_EQ(app->exec(), EXIT_FAILURE);
    EXPECT_EQ(argumentSeen, 3);
    EXPECT_TRUE(emitReturned);
    EXPECT_TRUE(nextHandlerRan);
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown.front().contains(u"3021"));
    EXPECT_FALSE(laterEventRan);
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    GuardedApplication application(argc, argv);
    app = &application;
    return RUN_ALL_TESTS();
}
