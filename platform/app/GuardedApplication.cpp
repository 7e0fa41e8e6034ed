/*
 * Catches engine errors that escape any event delivery, shows one message through a replaceable
 * reporter and ends the loop with a failure code; guarded handlers reach the same path through the
 * static entry.
 */
#include "GuardedApplication.h"

#include "EngineError.h"

#include <QMessageBox>

GuardedApplication::GuardedApplication(int &argc, char **argv)
    : QApplication(argc, argv)
    , reporter([](const dao::EngineError &error) {
        QMessageBox::critical(nullptr, applicationDisplayName(), messageText(error));
    })
{
}

bool GuardedApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const dao::EngineError &error) {
        reportFatalError(error);
        // exit only tells the loop to stop, so the event counts as unhandled and the caller
        // carries on.
        return false;
    }
}

void GuardedApplication::reportFatalError(const dao::EngineError &error)
{
    // One message per run: the steps still on the stack may fail again
    // before the loop ends.
    if (failed)
        return;
    failed = true;
    reporter(error);
    exit(EXIT_FAILURE);
}

bool GuardedApplication::reportFromHandler(const dao::EngineError &error)
{
    auto *application = qobject_cast<GuardedApplication *>(instance());
    // Without a GuardedApplication, as under a plain QApplication, the guard rethrows.
    if (!application)
        return false;
    application->reportFatalError(error);
    return true;
}

void GuardedApplication::setErrorReporter(ErrorReporter newReporter)
{
    reporter = std::move(newReporter);
}

QString GuardedApplication::messageText(const dao::EngineError &error)
{
    return QStringLiteral("錯誤 %1\n\n%2").arg(error.Number()).arg(error.Description());
}
