/*
 * Height, then width: the window's size less twice the tree's offset, each set only when positive.
 */
#include "TreeMargins.h"

#include "TList.h"

void keepTreeMargins(const QWidget &window, TList &tree)
{
    const int height = window.height() - 2 * tree.y();
    if (height > 0)
        tree.resize(tree.width(), height);
    const int width = window.width() - 2 * tree.x();
    if (width > 0)
        tree.resize(width, tree.height());
}
