// glyphoffice-desktop: the commands of glyphoffice (see glyphoffice.cpp) that
// need the window or office libraries: the conversion items for the add-in
// inside LibreOffice (office, serve), the help document, and the page
// commands where a display is at hand, where the candidate dialog may ask.
// glyphoffice hands them here with the same arguments.
#include "EngineError.h"
#include "HelpDisplay.h"
#include "office/OfficeError.h"
#include "ToolItemCommand.h"
#include "helper/FrontOnSignal.h"
#include "helper/RunToolItem.h"
#include "helper/ServeOffice.h"
#include "PageCommand.h"
#include "RemovedOnSignal.h"

#include <QApplication>
#include <QStringList>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <sys/prctl.h>

namespace {

int usage()
{
    std::fputs("usage: glyphoffice page to-image FILE\n"
               "       glyphoffice page to-formula FILE\n"
               "       glyphoffice office SOCKET FRAME ITEM\n"
               "       glyphoffice serve SOCKET\n"
               "       glyphoffice help FILE\n",
               stderr);
    return 2;
}

void report(const QString &text)
{
    std::fputs(qPrintable(text + u'\n'), stderr);
}

bool hasDisplay()
{
    return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
        || !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
}

ConversionEnvironment environmentFor(bool withDialog)
{
    return withDialog ? ConversionEnvironment::standard() : ConversionEnvironment::unattended();
}

// 0 when the calls ran, else 1 with the failure told.
template <class Calls>
int reportingFailures(Calls calls)
{
    try {
        calls();
    } catch (const office::OfficeError &error) {
        report(error.message());
        return 1;
    } catch (const dao::EngineError &error) {
        report(QStringLiteral("%1 (%2)").arg(error.Description()).arg(error.Number()));
        return 1;
    }
    return 0;
}

int runForOffice(const glyphoffice::ToolItemCommand &command, bool withDialog)
{
    return reportingFailures([&] { glyphoffice::runToolItem(command, environmentFor(withDialog)); });
}

// Each run in an environment of its own.
int serveOffice(const glyphoffice::ServeCommand &command, bool withDialog)
{
    return reportingFailures([&] {
        glyphoffice::serveOffice(
            command, [withDialog](glyphoffice::ToolItemRunner &runner) { runner.prepare(environmentFor(withDialog)); },
            [withDialog](glyphoffice::ToolItemRunner &runner, const glyphoffice::ToolItemCommand &item) {
                reportingFailures([&] { runner.run(item, environmentFor(withDialog)); });
            });
    });
}

// Runs until the help window, where one is needed, is closed. The desktop's
// opener is waited for, so that one that finds no program for the file
// leaves the help to the window.
int showHelp(const glyphoffice::HelpCommand &command, bool withDisplay)
{
    if (!withDisplay)
        return HelpDisplay::openWithDesktopOpener(command.file) ? 0 : 1;
    HelpDisplay help;
    help.setDesktopViewer(HelpDisplay::openWithDesktopOpener);
    if (!help.show(command.file))
        return 0;
    return QApplication::exec();
}

} // namespace

int main(int argc, char *argv[])
{
    // Handed on by glyphoffice, the process keeps the name it was started
    // under, by which the office, ps and the user know it.
    ::prctl(PR_SET_NAME, "glyphoffice");
    lockedfile::removeFilesOnSignal();
    const bool withDialog = hasDisplay();
    const std::unique_ptr<QCoreApplication> app =
        withDialog ? std::make_unique<QApplication>(argc, argv) : std::make_unique<QCoreApplication>(argc, argv);
    const QStringList arguments = QCoreApplication::arguments().mid(1);
    if (const auto command = glyphoffice::ToolItemCommand::parse(arguments)) {
        bringToFrontOnSignal();
        return runForOffice(*command, withDialog);
    }
    if (const auto command = glyphoffice::ServeCommand::parse(arguments)) {
        bringToFrontOnSignal();
        return serveOffice(*command, withDialog);
    }
    if (const auto command = glyphoffice::HelpCommand::parse(arguments))
        return showHelp(*command, withDialog);
    if (!pageCommand::isPageCommand(arguments))
        return usage();
    // Qt takes its own options out of argv: the page's name is its last word.
    return pageCommand::run(arguments, std::filesystem::path(argv[argc - 1]), environmentFor(withDialog));
}
