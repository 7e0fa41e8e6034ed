#include "GuardedApplication.h"

#include "EngineError.h"
#include "ProgramName.h"

#include <QTimer>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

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

// The window system appends an application's display name to every
// caption; no program sets one, so a caption is the window's own text
// ("選取目錄", "關於GlyphAtlas"). The program's name still titles its
// messages.
TEST(ProgramName, NamesEachProgramWithoutADisplayNameForTheCaptions)
{
    const QString nameBefore = QCoreApplication::applicationName();
    for (const QString name : {u"glyphkeep"_s, u"GlyphConverter"_s, u"GlyphFixer"_s, u"GlyphCounter"_s,
                               u"GlyphInstaller"_s}) {
        nameProgram(name);
        EXPECT_EQ(QGuiApplication::applicationDisplayName(), name);
        // Without a display name of its own the display name follows the name.
        QCoreApplication::setApplicationName(u"probe"_s);
        EXPECT_EQ(QGuiApplication::applicationDisplayName(), u"probe"_s) << name.toStdString();
    }
    QCoreApplication::setApplicationName(nameBefore);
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
