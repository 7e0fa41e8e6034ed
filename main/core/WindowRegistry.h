#pragma once

#include "WindowKind.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

// The public operations of a child window that other windows call. A window
// hands in those it has when it loads; the others stay empty.
struct WindowOperations {
    // The glyph windows: show the glyph of this number in the database the
    // script font name selects.
    std::function<void(const QString &fontName, const QString &glyphText, qint32 glyphNumber)> 載入字形;
    // The component palette: list its members again with these stroke filters.
    std::function<void(int strokeCount, int firstStroke)> 部件查詢;
};

// The windows of the main program that are loaded now, the main window
// included, in the order they were loaded. Every window keeps its tag (the
// window kind as decimal text for the main window and the child windows;
// dialogs carry none) as the widget property "tag", where the layouts, the
// font steps and the copy command look for it.
class WindowRegistry
{
public:
    void add(QWidget *window, WindowOperations operations = {});
    void remove(QWidget *window);

    // The operations of a loaded window; empty ones for a window not loaded.
    WindowOperations operations(const QWidget *window) const;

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
    QHash<const QWidget *, WindowOperations> operationsOf;
};
