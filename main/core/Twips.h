#pragma once

#include <QtGlobal>

class QWidget;

// Places and sizes that the system stores are twips: 1440 per inch, converted
// with the screen's logical DPI (horizontal for x and widths, vertical for y
// and heights).
namespace twips {

inline constexpr double perInch = 1440.0;

inline double fromPixels(double pixels, double dpi) { return pixels * perInch / dpi; }
inline int toPixels(double twips, double dpi) { return qRound(twips * dpi / perInch); }

double horizontalDpi(const QWidget *widget);
double verticalDpi(const QWidget *widget);

} // namespace twips
