/*
 * Makes a tristate check box that starts grey; its clicks never bring it back to grey.
 */
#include "ThreeStateCheckBox.h"

ThreeStateCheckBox::ThreeStateCheckBox(const QString &text, QWidget *parent)
    : QCheckBox(text, parent)
{
    setTristate(true);
    setCheckState(Qt::PartiallyChecked);
}

void ThreeStateCheckBox::nextCheckState()
{
    setCheckState(checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
}
