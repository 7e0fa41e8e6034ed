#include "StatusBox.h"

StatusBox::StatusBox(QWidget *parent)
    : QLineEdit(parent)
{
    setReadOnly(true);
}

void StatusBox::showText(const QString &text)
{
    // A line edit that echoes nothing lays out no text; text() and
    // textChanged still carry it.
    setEchoMode(NoEcho);
    setText(text);
}

void StatusBox::paintEvent(QPaintEvent *event)
{
    setEchoMode(Normal);
    QLineEdit::paintEvent(event);
}
