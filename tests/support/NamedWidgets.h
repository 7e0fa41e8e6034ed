#pragma once

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QString>
#include <QWidget>

#include <gtest/gtest.h>

// The controls of a window under test, found by their object names.
namespace namedWidgets {

// The child of that name and kind; a test failure when there is none.
template <class Child>
Child *child(const QWidget &window, const QString &name)
{
    auto *found = window.findChild<Child *>(name);
    EXPECT_TRUE(found) << name.toStdString();
    return found;
}

// What a label or a text box of that name shows.
inline QString text(const QWidget &window, const QString &name)
{
    if (auto *label = window.findChild<QLabel *>(name))
        return label->text();
    auto *box = child<QLineEdit>(window, name);
    return box ? box->text() : QString();
}

inline void click(const QWidget &window, const QString &name)
{
    if (auto *button = child<QAbstractButton>(window, name))
        button->click();
}

} // namespace namedWidgets
