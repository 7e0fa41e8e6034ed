#pragma once

#include "WindowKind.h"

#include <QObject>
#include <QString>

#include <functional>
#include <initializer_list>
#include <optional>

class TList;
class MainWindowPort;
struct SharedState;

// The tree events every tree window handles alike, and the steps their
// selection and expansion handlers share. Made once per tree window, as a
// child of its tree:
// - got focus: activeWindowKind := the window's kind (a window that passes
//   none leaves it alone);
// - lost focus: no row stays selected;
// - drag over: the tree follows the drag (DragOverAt);
// - a press of the left button arms a drag at that point; a move of more than
//   dragDistance twips from it, in X or in Y, drags the current row carrying
//   dragText, which a drop on the component search's query box inserts. One
//   drag per press.
// Main thread only.
class TreeWindowEvents : public QObject
{
public:
    static constexpr float dragDistance = 150; // twips

    TreeWindowEvents(SharedState &state, TList &tree, std::optional<WindowKind> focusKind);

    // Whether a selection step acts: a row is selected, and row 0 has text
    // (a window shows an empty row 0 until its first load).
    static bool selectionActs(const TList &tree);
    // Makes the glyph the main window's current glyph: its attributes and
    // formula (which set dragText to its component sequence), then dragText
    // := the glyph text itself while the glyph box shows 標楷體.
    static void ShowSelectedGlyph(MainWindowPort &main, const QString &fontName, const QString &glyphText, qint32 number);
    // 載入字形 of each open glyph window, in the given order.
    static void LoadGlyphWindows(MainWindowPort &main, const QString &fontName, const QString &glyphText, qint32 number,
                                 std::initializer_list<WindowKind> order);
    // Opening a row whose only child is the empty placeholder: removes it and
    // runs loadLevel(row) with drawing suspended and the hourglass shown.
    static void OpenPlaceholder(TList &tree, int row, const std::function<void(int row)> &loadLevel);

private:
    void onTreeMouseDown(int button, float x, float y);
    void onTreeMouseMove(int button, float x, float y);

    SharedState &state;
    TList &tree;
    float dragStartX = 0; // twips; 0 once a drag has started
    float dragStartY = 0;
};
