#pragma once

#include "SettingsStore.h"

class QWidget;

// Place, size and state of a child window as the settings file keeps them:
// twips within the main window's client area; state 0 normal, 1 minimized,
// 2 maximized. A child window shown in the main window's MDI area is placed
// through its frame (the QMdiSubWindow around it).
namespace windowPlacement {

// The record of an open window: "1", its state, left, top, width and height
// as decimal text (a fraction kept).
WindowSettingRecord capture(const QWidget *window);

// Applies a stored record in a child window's load step: a state other than
// 0 is taken and the numbers are not used; otherwise left, top, height and
// width, in that order.
void apply(QWidget *window, const WindowSettingRecord &record);

} // namespace windowPlacement
