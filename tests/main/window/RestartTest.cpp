// The layout through a save at exit and the next start: the main window's
// state, and the stacking of the child windows.
#include "ChildWindowFakes.h"

#include "Profile.h"

#include <QMdiArea>
#include <QMdiSubWindow>

using namespace Qt::StringLiterals;

namespace {

class RestartTest : public ChildWindowFixture
{
protected:
    void SetUp() override
    {
        buildDatabases();
        // A later run that saves its settings, with a normal place of its own.
        const QStringList settings[] = {{u"Start"_s, u"first"_s, u"2"_s},   {u"選項"_s, u"save"_s, u"1"_s},
                                        {u"Window"_s, u"left"_s, u"300"_s},  {u"Window"_s, u"top"_s, u"450"_s},
                                        {u"Window"_s, u"width"_s, u"9000"_s}, {u"Window"_s, u"height"_s, u"7500"_s}};
        for (const QStringList &setting : settings)
            writeSetting(setting[0], setting[1], setting[2]);
    }

    std::filesystem::path iniFile() const { return folder() / "glyphkeep.ini"; }

    void writeSetting(const QString &section, const QString &key, const QString &value)
    {
        ASSERT_TRUE(profile::WritePrivateProfileString(section, key, value, iniFile()));
    }
    QString readSetting(const QString &section, const QString &key) const
    {
        return profile::GetPrivateProfileString(section, key, u"(missing)"_s, 256, iniFile()).trimmed();
    }

    // Ends the running program, if any, as the user does (its settings are
    // saved), and starts it again on the same folder.
    mdi漢字字形 &restart()
    {
        if (window)
            window->close();
        window = std::make_unique<mdi漢字字形>(state, folder());
        installFakeOpeners();
        window->MDIForm_Load();
        return *window;
    }

    QList<WindowKind> kindsBottomToTop() const
    {
        QList<WindowKind> kinds;
        for (const QMdiSubWindow *frame : window->mdiArea()->subWindowList(QMdiArea::StackingOrder))
            kinds.append(WindowRegistry::kindOf(frame->widget()).value_or(-1));
        return kinds;
    }
};

struct WindowStateCase {
    const char *name;
    void (QWidget::*enter)();
    bool (QWidget::*inState)() const;
    const char16_t *stored;
};

class MainWindowStateTest : public RestartTest, public ::testing::WithParamInterface<WindowStateCase>
{
};

TEST_P(MainWindowStateTest, ComesBackAfterASaveAndRestartAndReturnsToTheNormalPlace)
{
    mdi漢字字形 &first = restart();
    ASSERT_FALSE(first.isMaximized());
    const QSize normalSize = first.size();
    (first.*GetParam().enter)();
    ASSERT_TRUE((first.*GetParam().inState)());

    mdi漢字字形 &second = restart();
    EXPECT_EQ(readSetting(u"Window"_s, u"winstate"_s), QString::fromUtf16(GetParam().stored));
    EXPECT_EQ(readSetting(u"Window"_s, u"width"_s), u"9000"_s) << "the normal size, not the screen's";
    EXPECT_TRUE((second.*GetParam().inState)());
    second.showNormal();
    EXPECT_EQ(second.size(), normalSize);

    // Back in the normal state at exit, it starts normal.
    mdi漢字字形 &third = restart();
    EXPECT_EQ(readSetting(u"Window"_s, u"winstate"_s), u"0"_s);
    EXPECT_FALSE(third.isMaximized());
    EXPECT_FALSE(third.isFullScreen());
}

INSTANTIATE_TEST_SUITE_P(States, MainWindowStateTest,
                         ::testing::Values(WindowStateCase{"maximized", &QWidget::showMaximized, &QWidget::isMaximized, u"2"},
                                           WindowStateCase{"fullScreen", &QWidget::showFullScreen,
                                                           &QWidget::isFullScreen, u"3"}),
                         [](const auto &info) { return std::string(info.param.name); });

// The windows reopen in their fixed order (the palette first, the component
// search last), then take the stacking they had.
TEST_F(RestartTest, ThePaletteComesBackAboveTheWindowItWasAbove)
{
    restart();
    window->runMenuCommand(u"mnu_字形孳乳"_s);
    window->runMenuCommand(u"mnu_康熙字典部首"_s);
    window->runMenuCommand(u"mnu_字形結構"_s);
    ASSERT_EQ(kindsBottomToTop(), (QList<WindowKind>{11, 7, 12}));

    restart();
    EXPECT_EQ(opened, (QList<WindowKind>{11, 7, 12, 7, 12, 11})) << "the restore keeps its order";
    EXPECT_EQ(kindsBottomToTop(), (QList<WindowKind>{11, 7, 12}));
}

} // namespace
