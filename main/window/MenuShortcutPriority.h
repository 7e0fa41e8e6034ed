#pragma once

#include <QList>
#include <QObject>

class QAction;
class QWidget;

// Lets the shortcuts of some menu items win over the focused widget's own
// use of the same keys inside one window and its child windows: a focused
// line edit, for one, takes Ctrl+C and Ctrl+V for itself before any menu
// shortcut. Installed on the application, since child windows come and go;
// dialogs are windows of their own and keep their keys.
class MenuShortcutPriority : public QObject
{
public:
    MenuShortcutPriority(QWidget *window, QList<QAction *> actions);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *window;
    QList<QAction *> actions;
};
