#include "GuardedApplication.h"

#include "EngineError.h"

#include <QTimer>

#include <gtest/gtest.h>

namespace {

GuardedApplication *app = nullptr;

TEST(GuardedApplication, EngineErrorInAnEventShowsOneMessageAndEndsTheLoop)
{
    QList<QString> shown;
    app->setErrorReporter([&](const dao::EngineError &error) {
        shown.append(GuardedApplication::messageText(error));
    });

    bool laterEventRan = false;
    QTimer::singleShot(0, app, [] { throw dao::EngineError(3078, QStringLiteral("找不到資料表 '檢字表'")); });
    QTimer::singleShot(0, app, [] { throw dao::EngineError(3021, QStringLiteral("second")); });
    QTimer::singleShot(1000, app, [&] { laterEventRan = true; });

    EXPECT_EQ(app->exec(), EXIT_FAILURE);
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown.front().contains(u"3078"));
    EXPECT_TRUE(shown.front().contains(u"找不到資料表 '檢字表'"));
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
