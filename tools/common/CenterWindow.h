#pragma once

#include <QtGlobal>

class QWidget;

namespace centerWindow {

struct Place {
    qint64 left;
    qint64 top;
    bool operator==(const Place &) const = default;
};

// The share of the screen's height that the document tools centre on; the
// installer centres on 85 %.
constexpr double toolsHeightShare = 0.95;

// Where a window of the given outer size goes on a screen of the given size,
// all in one unit (twips): across, centred; down, centred on `heightShare`
// of the screen's height, so slightly above the middle. Each operand is
// rounded to a whole number (halves to even) and halved with the fraction
// dropped.
Place centredPlace(double screenWidth, double screenHeight, double windowWidth, double windowHeight,
                   double heightShare = toolsHeightShare);

} // namespace centerWindow

// Moves the window to centredPlace on its screen, computed in twips from its
// outer size.
void CenterWindow(QWidget &window, double heightShare = centerWindow::toolsHeightShare);
