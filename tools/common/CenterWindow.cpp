/*
 * Centres a widget's frame on its screen. Pixel sizes become twips using the widget's horizontal
 * and vertical DPI, centredPlace picks the offset, and that offset goes back to pixels from the
 * screen's origin.
 */
#include "CenterWindow.h"

#include "Twips.h"

#include <QScreen>
#include <QWidget>

#include <cmath>

namespace centerWindow {
namespace {

// Rounds with halves to even (the default rounding mode), then halves
// toward zero.
qint64 roundedHalf(double value)
{
    // Example: 7.5 rounds to 8 and gives 4, while 7 gives 3, since integer division drops the
    // fraction.
    return qint64(std::nearbyint(value)) / 2;
}

} // namespace

Place centredPlace(double screenWidth, double screenHeight, double windowWidth, double windowHeight,
                   double heightShare)
{
    // Example: a 28800 by 16200 screen, a 9001 by 7000 window and a share of 0.95 give left 14400
    // − 4500 = 9900 and top 7695 − 3500 = 4195.
    return {roundedHalf(screenWidth) - roundedHalf(windowWidth),
            roundedHalf(screenHeight * heightShare) - roundedHalf(windowHeight)};
}

} // namespace centerWindow

void CenterWindow(QWidget &window, double heightShare)
{
    const QRect screen = window.screen()->geometry();
    const QRect outer = window.frameGeometry();
    const double dpiX = twips::horizontalDpi(&window);
    const double dpiY = twips::verticalDpi(&window);
    const centerWindow::Place place = centerWindow::centredPlace(
        twips::fromPixels(screen.width(), dpiX), twips::fromPixels(screen.height(), dpiY),
        twips::fromPixels(outer.width(), dpiX), twips::fromPixels(outer.height(), dpiY), heightShare);
    window.move(screen.x() + twips::toPixels(double(place.left), dpiX),
                screen.y() + twips::toPixels(double(place.top), dpiY));
}
