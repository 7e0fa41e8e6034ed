#pragma once

class QMdiArea;

// The arrangements of the child windows in the main window's client area.
// Tiling takes the windows that are shown and not minimized; the window that
// was active last comes first (leftmost or topmost), the others follow from
// the most recently active. A maximized window is restored before it is
// placed.
namespace subWindowArrangement {

// Side by side: one column per window, each the full height of the area.
void tileSideBySide(QMdiArea &area);
// One above the other: one row per window, each the full width of the area.
void tileOneAboveAnother(QMdiArea &area);
// The minimized windows in rows along the bottom of the area, from the left.
void arrangeIcons(QMdiArea &area);

} // namespace subWindowArrangement
