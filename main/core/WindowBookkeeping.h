#pragma once

#include "WindowKind.h"

#include <functional>

class QComboBox;
class WindowRegistry;
struct SharedState;

// Keeps the main window in step with its child windows: the stroke filters
// of the component palette, the active window when the last child goes, and
// the placement records written at shut-down.
class WindowBookkeeping
{
public:
    // The main window's stroke-count and first-stroke boxes with their click
    // steps, which run whenever a list index is set from here (the steps act
    // only while strokeFiltersArmed is set).
    struct StrokeFilters {
        QComboBox *strokeCount = nullptr;    // cbo筆畫
        QComboBox *firstStroke = nullptr;    // cbo首筆
        std::function<void()> strokeCountClick;
        std::function<void()> firstStrokeClick;
    };

    // A stroke index that leaves the boxes' selections as they are.
    static constexpr int keepSelection = 1000;

    WindowBookkeeping(SharedState &state, const WindowRegistry &registry, StrokeFilters filters);

    // Every child window's activation step (and the palette's load step),
    // right after it sets activeWindowKind. The kind is not used.
    void OnChildActivate(WindowKind kind, int strokeIndex, int firstStrokeIndex);
    // The unload step of every child window and dialog, while it is still
    // loaded.
    void OnChildUnload();
    void ResetStrokeFilters();
    // Shut-down: marks all seven records closed, then fills the record of each
    // loaded child window from its place, and its stacking place among them.
    void CaptureWindowPlacement();

private:
    bool strokeFilteredPaletteOpen() const;
    void setFilterIndexes(int strokeIndex, int firstStrokeIndex);

    SharedState &state;
    const WindowRegistry &registry;
    StrokeFilters filters;
};
