/*
 * Converts twip measures to pixels at the dialog's own horizontal and vertical DPI, either to fix
 * its client size or to place it on its screen.
 */
#include "DialogGeometry.h"

#include "Twips.h"

#include <QScreen>
#include <QWidget>

#include <cmath>

namespace dialogGeometry {
namespace {

qint64 roundedHalf(double twipsValue)
{
    // Rounds to nearest under the default rounding mode, then divides by 2 in integers. For
    // example, 2.5 gives 2 then 1, and 7 gives 3.
    return qint64(std::nearbyint(twipsValue)) / 2;
}

} // namespace

void fixClientSize(QWidget &dialog, double widthTwips, double heightTwips)
{
    dialog.setFixedSize(twips::toPixels(widthTwips, twips::horizontalDpi(&dialog)),
                        twips::toPixels(heightTwips, twips::verticalDpi(&dialog)));
}

void centreInUpperScreen(QWidget &dialog)
{
    constexpr double upperPart = 0.85;
    const QRect screen = dialog.screen()->geometry();
    const QRect outer = dialog.frameGeometry();
    const double dpiX = twips::horizontalDpi(&dialog);
    const double dpiY = twips::verticalDpi(&dialog);
    // For a screen 14400 twips high, 85 % is 12240, halved to 6120. A 3000-twip dialog halves to
    // 1500, so top is 4620.
    const qint64 top = roundedHalf(twips::fromPixels(screen.height(), dpiY) * upperPart)
                       - roundedHalf(twips::fromPixels(outer.height(), dpiY));
    const qint64 left = roundedHalf(twips::fromPixels(screen.width(), dpiX))
                        - roundedHalf(twips::fromPixels(outer.width(), dpiX));
    // The offsets are relative to the screen, so the screen's origin is added for setups with
    // several screens.
    dialog.move(screen.x() + twips::toPixels(double(left), dpiX), screen.y() + twips::toPixels(double(top), dpiY));
}

} // namespace dialogGeometry
