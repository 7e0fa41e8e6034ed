/*
 * Watches ShortcutOverride events for widgets inside one window. When the pressed keys equal a
 * listed action's shortcut, it ignores the event so the shortcut fires instead of the widget's own
 * use.
 */
#include "MenuShortcutPriority.h"

#include <QAction>
#include <QKeyEvent>
#include <QWidget>

MenuShortcutPriority::MenuShortcutPriority(QWidget *window, QList<QAction *> actions)
    : QObject(window)
    , window(window)
    , actions(std::move(actions))
{
}

bool MenuShortcutPriority::eventFilter(QObject *watched, QEvent *event)
{
    // Events of other objects, and of widgets in other windows such as dialogs, pass on untouched.
    if (event->type() != QEvent::ShortcutOverride || !watched->isWidgetType()
        || static_cast<QWidget *>(watched)->window() != window)
        return false;
    const QKeySequence pressed(static_cast<QKeyEvent *>(event)->keyCombination());
    for (const QAction *action : actions) {
        if (action->shortcut() == pressed) {
            // Left unaccepted, the key goes to the shortcut instead of the widget.
            event->ignore();
            return true;
        }
    }
    return false;
}
