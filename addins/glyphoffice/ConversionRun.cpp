#include "ConversionRun.h"

#include "ConversionRoad.h"
#include "office/Application.h"

ConversionRun::ConversionRun(office::Application &application, const ConversionEnvironment &environment, Screen screen)
    : application(application)
    , screen(screen)
    , windowsDir_(environment.windowsDir())
    , log(windowsDir_.value_or(std::filesystem::path()))
    , environment(environment)
{
    application.SetStatusBar(conversionTexts::converting);
    application.SetWaitCursor(true);
    if (screen == Screen::Frozen)
        application.SetScreenUpdating(false);
}

bool ConversionRun::openRoad(const QString &title)
{
    road_ = environment.openRoad(log);
    if (!road_)
        fail(conversionTexts::noDatabase, title);
    return road_ != nullptr;
}

void ConversionRun::end(const QString &status)
{
    road_.reset();
    if (screen == Screen::Frozen)
        application.SetScreenUpdating(true);
    application.SetStatusBar(status);
    application.SetWaitCursor(false);
    saveLog();
}

void ConversionRun::finish(int left)
{
    const int unlogged = saveLog();
    end(conversionTexts::doneStatus(left + unlogged));
}

int ConversionRun::saveLog()
{
    if (!log.changed() || !windowsDir_)
        return 0;
    return log.SaveMissingLog().unwritable;
}

void ConversionRun::fail(const QString &text, const QString &title)
{
    end(QString());
    application.MessageBox(text, title);
}
