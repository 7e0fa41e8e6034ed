#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QString>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

// Runs `act` on the modal dialog that the command about to run shows, once
// it is shown; the dialog is rejected afterwards if `act` left it open, so a
// test never waits on it.
inline void whenModalShown(std::function<void(QDialog &)> act, int triesLeft = 100)
{
    QTimer::singleShot(10, [act, triesLeft] {
        auto *dialog = dynamic_cast<QDialog *>(QApplication::activeModalWidget());
        if (!dialog) {
            ASSERT_GT(triesLeft, 0) << "no modal dialog was shown";
            whenModalShown(act, triesLeft - 1);
            return;
        }
        act(*dialog);
        if (dialog->isVisible())
            dialog->reject();
    });
}

// Clicks the dialog's button of this name.
inline void clickButton(QDialog &dialog, const QString &name)
{
    auto *button = dialog.findChild<QAbstractButton *>(name);
    ASSERT_TRUE(button) << name.toStdString();
    button->click();
}

// The message box that a command about to run shows: its text and title,
// answered with the button.
struct ShownMessage {
    QString text;
    QString title;
};

inline void answerMessage(ShownMessage &shown, QMessageBox::StandardButton button = QMessageBox::Ok)
{
    whenModalShown([&shown, button](QDialog &dialog) {
        auto *box = dynamic_cast<QMessageBox *>(&dialog);
        ASSERT_TRUE(box);
        shown = {box->text(), box->windowTitle()};
        box->button(button)->click();
    });
}
