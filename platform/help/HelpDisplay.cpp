/*
 * Opens a help file with the configured desktop viewer, showing a wait cursor meanwhile. If the
 * viewer fails, it shows the file in one HelpWindow, made under the parent on first need and
 * reused while it exists.
 */
#include "HelpDisplay.h"

#include "HelpWindow.h"

#include <QDesktopServices>
#include <QGuiApplication>
#include <QProcess>
#include <QUrl>

HelpDisplay::HelpDisplay(QWidget *parent)
    : parent_(parent)
    , viewer_(openWithDesktopViewer)
{
}

HelpWindow *HelpDisplay::show(const QString &helpFile)
{
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const bool shown = viewer_(helpFile);
    QGuiApplication::restoreOverrideCursor();
    if (shown)
        return nullptr;
    // window_ is a QPointer, so it becomes null when the window is deleted, and a new window is
    // made the next time.
    if (!window_)
        window_ = new HelpWindow(parent_);
    window_->showDocument(helpFile);
    return window_;
}

bool HelpDisplay::openWithDesktopViewer(const QString &file)
{
    return QDesktopServices::openUrl(QUrl::fromLocalFile(file));
}

bool HelpDisplay::openWithDesktopOpener(const QString &file)
{
    return QProcess::execute(QStringLiteral("xdg-open"), {file}) == 0;
}
