#pragma once

#include <QPointer>
#include <QString>

#include <functional>

class HelpWindow;
class QWidget;

// Shows a help document as a program's help item does: in the desktop's
// viewer, with the wait pointer while the viewer starts; where the desktop
// has none, in a window of the program's own (HelpWindow), made the first
// time and shown again after that.
class HelpDisplay
{
public:
    // Opens a file in the desktop's viewer; false when the desktop has no
    // program for it.
    using DesktopViewer = std::function<bool(const QString &file)>;

    // The window, when one is needed, is a top-level window of `parent`'s.
    explicit HelpDisplay(QWidget *parent = nullptr);

    void setDesktopViewer(DesktopViewer viewer) { viewer_ = std::move(viewer); }
    // Shows the document; returns the program's window when that shows it.
    HelpWindow *show(const QString &helpFile);

    // The desktop's viewer of the file (QDesktopServices): true once its
    // opener has started.
    static bool openWithDesktopViewer(const QString &file);
    // The desktop's opener (xdg-open), waited for: false when it fails, also
    // when it finds no program for the file. For a process that has nothing
    // else to do meanwhile.
    static bool openWithDesktopOpener(const QString &file);

private:
    QWidget *parent_;
    DesktopViewer viewer_;
    QPointer<HelpWindow> window_;
};
