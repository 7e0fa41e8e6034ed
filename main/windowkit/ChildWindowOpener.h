#pragma once

#include "MainWindowPort.h"
#include "WindowKind.h"
#include "WindowPlacement.h"
#include "WindowRegistry.h"

#include <QMdiArea>
#include <QMdiSubWindow>

// Brings the loaded window of this kind forward, or creates a Window in the
// main window's MDI area, runs its Form_Load and shows it. Closing the window
// deletes it. Returns the window shown.
template<class Window>
QWidget &openChildWindow(MainWindowPort &main, WindowKind kind)
{
    QWidget *window = main.loadedWindows().findByKind(kind);
    if (!window) {
        auto *created = new Window(main);
        QMdiSubWindow *frame = main.mdiArea()->addSubWindow(created);
        frame->setAttribute(Qt::WA_DeleteOnClose);
        // The frame takes the design size before the load step places it, so
        // a window opened minimized or maximized is restored to that size.
        frame->resize(frame->sizeHint());
        windowPlacement::trackNormalPlace(created);
        created->Form_Load();
        window = created;
    }
    auto *frame = static_cast<QMdiSubWindow *>(window->parentWidget());
    frame->show();
    main.mdiArea()->setActiveSubWindow(frame);
    return *window;
}
