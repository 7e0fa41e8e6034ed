/*
 * Supplies a widget's logical DPI per axis, the divisor of twips conversions.
 */
#include "Twips.h"

#include <QWidget>

namespace twips {

double horizontalDpi(const QWidget *widget) { return widget->logicalDpiX(); }
double verticalDpi(const QWidget *widget) { return widget->logicalDpiY(); }

} // namespace twips
