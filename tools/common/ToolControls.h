#pragma once

#include <QLabel>
#include <QString>

// The fixed texts of the tools' windows and the naming of their controls.

// A label's object name and text.
struct Caption {
    const char16_t *name;
    const char16_t *text;
};

// Gives the control its object name (the name the tests and the system use).
template <class Widget>
Widget *named(Widget *widget, const QString &name)
{
    widget->setObjectName(name);
    return widget;
}

inline QLabel *captionLabel(const Caption &caption, QWidget *parent)
{
    return named(new QLabel(QString::fromUtf16(caption.text), parent), QString::fromUtf16(caption.name));
}
