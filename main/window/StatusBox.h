#pragma once

#include <QLineEdit>

// The main window's status box. A long load writes its progress there at
// every percent, far more often than the screen can show it, and a line
// edit lays its text out (shapes it, font fallback and all) at every
// setText. showText keeps the text and its change signal as setText does,
// but leaves the box's layout empty until the box paints, which lays out
// the latest text once. The box's panel (the style's rounded, antialiased
// frame across the window's width, which costs more to draw than the text)
// is drawn once for each size and look of the box and copied at the paints
// that follow.
class StatusBox : public QLineEdit
{
public:
    explicit StatusBox(QWidget *parent = nullptr);

    void showText(const QString &text);

protected:
    void paintEvent(QPaintEvent *event) override;
};
