/*
 * Holds the loaded windows through guarding pointers, so a destroyed window drops out of
 * windows(), count() and findByKind() without a remove call. Its tag lives on as a property of the
 * widget itself.
 */
#include "WindowRegistry.h"

#include <QVariant>

namespace {
constexpr const char *tagProperty = "tag";
}

void WindowRegistry::add(QWidget *window, WindowOperations operations)
{
    // A second add keeps the window's first place in the load order but replaces its operations.
    if (!loaded.contains(window))
        loaded.append(window);
    operationsOf.insert(window, std::move(operations));
}

void WindowRegistry::remove(QWidget *window)
{
    loaded.removeAll(window);
    operationsOf.remove(window);
}

WindowOperations WindowRegistry::operations(const QWidget *window) const
{
    return operationsOf.value(window);
}

QList<QWidget *> WindowRegistry::windows() const
{
    QList<QWidget *> result;
    for (const auto &window : loaded) {
        if (window)
            result.append(window);
    }
    return result;
}

int WindowRegistry::count() const
{
    return int(windows().size());
}

QWidget *WindowRegistry::findByKind(WindowKind kind) const
{
    for (QWidget *window : windows()) {
        if (kindOf(window) == kind)
            return window;
    }
    return nullptr;
}

void WindowRegistry::setTag(QWidget *window, const QString &tag)
{
    window->setProperty(tagProperty, tag);
}

QString WindowRegistry::tag(const QWidget *window)
{
    return window->property(tagProperty).toString();
}

std::optional<WindowKind> WindowRegistry::kindOf(const QWidget *window)
{
    bool isNumber = false;
    // Surrounding spaces are ignored, so " 12 " gives 12; an empty or missing tag gives none. The
    // int is narrowed to WindowKind.
    const int kind = tag(window).trimmed().toInt(&isNumber);
    if (!isNumber)
        return std::nullopt;
    return WindowKind(kind);
}
