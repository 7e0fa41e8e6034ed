#pragma once

#include <QCheckBox>

// A check box with the installer's three states: checked (set), unchecked
// (remove) and grey (leave alone). Grey is set only by code: a click on a
// grey box checks it, later clicks toggle checked and unchecked.
class ThreeStateCheckBox : public QCheckBox
{
public:
    ThreeStateCheckBox(const QString &text, QWidget *parent);

protected:
    void nextCheckState() override;
};
