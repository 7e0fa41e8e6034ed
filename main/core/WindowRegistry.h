#pragma once

#include "WindowKind.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <optional>

// The windows of the main program that are loaded now, the main window
// included, in the order they were loaded. Every window keeps its tag (the
// window kind as decimal text for the main window and the child windows;
// dialogs carry none) as the widget property "tag", where the layouts, the
// font steps and the copy command look for it.
class WindowRegistry
{
public:
    void add(QWidget *window);
    void remove(QWidget *window);

    QList<QWidget *> windows() const;
    int count() const;

    // The loaded window whose tag names this kind, if any.
    QWidget *findByKind(WindowKind kind) const;

    static void setTag(QWidget *window, const QString &tag);
    static QString tag(const QWidget *window);
    // The kind in a window's tag; none for a tag that is not a whole number.
    static std::optional<WindowKind> kindOf(const QWidget *window);

private:
    QList<QPointer<QWidget>> loaded;
};
