/*
 * Turns the application-path value into program starts, through the injected reader and starter.
 */
#include "MainProgram.h"

#include "ToolItemCommand.h"

#include <QFileInfo>
#include <QProcess>

namespace glyphoffice {

MainProgram::MainProgram(AppPathReader appPath, Starter start) : appPath_(std::move(appPath)), start_(std::move(start)) {}

std::optional<QString> MainProgram::folderOf(const QString& appPath)
{
    // Only '/' separates: "C:/prog/main.exe" gives "C:/prog", and a path with no '/' gives
    // nullopt.
    const auto slash = appPath.lastIndexOf(u'/');
    if (slash < 0)
        return std::nullopt;
    return appPath.left(slash);
}

void MainProgram::start() const
{
    const auto path = appPath_();
    // The starter's result is not checked; a missing or empty value starts nothing.
    if (path && !path->isEmpty())
        start_(*path, {});
}

void MainProgram::openHelp() const
{
    const auto path = appPath_();
    const auto folder = path ? folderOf(*path) : std::nullopt;
    if (!folder)
        return;
    const QString helpFile = *folder + QStringLiteral("/glyphkeep.html");
    // Help starts only when the file exists in the program folder.
    if (QFileInfo(helpFile).isFile())
        start_(*folder + u'/' + OutsideProgramName, HelpCommand{helpFile}.arguments());
}

bool MainProgram::startDetached(const QString& program, const QStringList& arguments)
{
    return QProcess::startDetached(program, arguments);
}

} // namespace glyphoffice
