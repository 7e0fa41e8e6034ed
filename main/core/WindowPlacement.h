#pragma once

#include "SettingsStore.h"

#include <vector>

class QWidget;

// Place, size and state of a child window as the settings file keeps them:
// twips within the main window's client area; state 0 normal, 1 minimized,
// 2 maximized. A child window shown in the main window's MDI area is placed
// through its frame (the QMdiSubWindow around it).
namespace windowPlacement {

// Keeps the window's place while it is in the normal state, so that the
// record of a minimized or maximized window holds the place it is restored
// to (an MDI frame reports no normal geometry of its own).
void trackNormalPlace(QWidget *window);

// The record of an open window: "1", its state, left, top, width and height
// as decimal text (a fraction kept): the normal place of a minimized or
// maximized window that trackNormalPlace follows.
WindowSettingRecord capture(const QWidget *window);

// Applies a stored record in a child window's load step: a state other than
// 0 is taken and the numbers are not used; otherwise left, top, height and
// width, in that order.
void apply(QWidget *window, const WindowSettingRecord &record);

// True when the window's frame lies below the other's in their parent's
// stacking (both framed in the same MDI area, or both top-level windows).
bool isStackedBelow(const QWidget *window, const QWidget *other);

// Raises the windows' frames in this order, the last ending on top, without
// activating any.
void stackInOrder(const std::vector<QWidget *> &bottomToTop);

} // namespace windowPlacement
