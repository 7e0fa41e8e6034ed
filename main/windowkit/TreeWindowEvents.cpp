/*
 * Connects a tree's focus, drag-over, press and move signals, each through a guard, to
 * shared-state updates and drag starts; the object is the tree's child, so it lives as long as the
 * tree. The static helpers hold no state and act only on the main window or tree passed in.
 */
#include "TreeWindowEvents.h"

#include "GuardedHandler.h"
#include "MainWindowPort.h"
#include "ScriptTables.h"
#include "SharedState.h"
#include "TList.h"
#include "WaitCursor.h"
#include "WindowRegistry.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// Bit of the button mask for the left button, and the Drag action that begins a drag.
constexpr int leftButton = 1;
constexpr int beginDrag = 1;

} // namespace

TreeWindowEvents::TreeWindowEvents(SharedState &state, TList &tree, std::optional<WindowKind> focusKind)
    : QObject(&tree)
    , state(state)
    , tree(tree)
{
    if (focusKind)
        connect(&tree, &TList::onTreeGotFocus, this, guarded([&state, kind = *focusKind] { state.activeWindowKind = kind; }));
    connect(&tree, &TList::onTreeLostFocus, this, guarded([&tree] { tree.setCurrentRow(-1); }));
    connect(&tree, &TList::onTreeDragOver, this,
            guarded([&tree](QObject *, float x, float y, int dragState) { tree.DragOverAt(x, y, dragState); }));
    connect(&tree, &TList::onTreeMouseDown, this, guarded([this](int button, int, float x, float y) { onTreeMouseDown(button, x, y); }));
    connect(&tree, &TList::onTreeMouseMove, this, guarded([this](int button, int, float x, float y) { onTreeMouseMove(button, x, y); }));
}

void TreeWindowEvents::onTreeMouseDown(int, float x, float y)
{
    dragStartX = x;
    dragStartY = y;
}

void TreeWindowEvents::onTreeMouseMove(int button, float x, float y)
{
    // A zeroed start means no drag is armed, so a press at X or Y of exactly 0 never arms one.
    // Example: a press at (200,300) then a move to (360,300) gives 160 > 150 in X, so the drag
    // starts.
    const bool armed = (button & leftButton) && dragStartX > 0 && dragStartY > 0;
    if (!armed || (std::abs(x - dragStartX) <= dragDistance && std::abs(y - dragStartY) <= dragDistance))
        return;
    // Cleared before dragging so that further moves of the same press start no second drag.
    dragStartX = 0;
    dragStartY = 0;
    if (tree.CurrentRow() >= 0) {
        tree.PrepareDrag();
        tree.Drag(beginDrag, state.dragText);
    }
}

bool TreeWindowEvents::selectionActs(const TList &tree)
{
    return tree.CurrentRow() != -1 && !tree.RowText(0).isEmpty();
}

void TreeWindowEvents::ShowSelectedGlyph(MainWindowPort &main, const QString &fontName, const QString &glyphText,
                                         qint32 number)
{
    main.showGlyph(fontName, glyphText, number);
    if (main.glyphFontName() == regularScriptFontName)
        main.sharedState().dragText = glyphText;
}

void TreeWindowEvents::LoadGlyphWindows(MainWindowPort &main, const QString &fontName, const QString &glyphText,
                                        qint32 number, std::initializer_list<WindowKind> order)
{
    for (WindowKind kind : order) {
        if (!main.sharedState().glyphWindowOpen(kind))
            continue;
        const auto load = main.loadedWindows().operations(main.loadedWindows().findByKind(kind)).載入字形;
        // A window whose operations give no 載入字形 is skipped.
        if (load)
            load(fontName, glyphText, number);
    }
}

void TreeWindowEvents::OpenPlaceholder(TList &tree, int row, const std::function<void(int row)> &loadLevel)
{
    // Acts only when the row has exactly one child and that child, the next row, is empty;
    // otherwise the level is already loaded.
    if (tree.ChildRowCount(row) != 1 || !tree.RowText(row + 1).isEmpty())
        return;
    const WaitCursor busy;
    // The placeholder goes first so that the loaded rows become the row's only children.
    tree.RemoveRow(row + 1);
    tree.setRedraw(false);
    loadLevel(row);
    tree.setRedraw(true);
}
