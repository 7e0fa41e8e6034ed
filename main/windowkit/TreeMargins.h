#pragma once

class QWidget;
class TList;

// Resizes a window's tree so that it keeps the margins of its top-left
// corner on the bottom and right as well. A size that would not be positive
// is not set, so the smallest window keeps the tree's last size.
void keepTreeMargins(const QWidget &window, TList &tree);
