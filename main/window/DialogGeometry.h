#pragma once

class QWidget;

// Size and place of the main window's dialogs, from measures in twips.
namespace dialogGeometry {

// Gives a dialog a fixed client area of this size.
void fixClientSize(QWidget &dialog, double widthTwips, double heightTwips);

// Places a dialog centred across its screen and centred in the upper 85 % of
// the screen's height, its middle at 0.425 of the height. Computed in twips
// from the outer measures: each operand is rounded to a whole number (halves
// to even), then halved with the fraction dropped.
void centreInUpperScreen(QWidget &dialog);

} // namespace dialogGeometry
