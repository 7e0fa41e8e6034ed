#pragma once

class QLineEdit;
class QString;

// Makes the box at least as wide as it must be to show the value whole in
// its current font. Set the font first.
void fitToValue(QLineEdit &box, const QString &value);
