/*
 * Carries out the main window's reactions to child-window events through the shared state and the
 * registry of loaded windows. Activation and unloading enable, disable or reset the two
 * stroke-filter boxes. Their indexes are set through setFilterIndexes, so each change is followed
 * by its click step, and strokeFiltersArmed decides whether those steps act. At shut-down it
 * writes placement records and stacking places into the settings.
 */
#include "WindowBookkeeping.h"

#include "SettingsTables.h"
#include "SharedState.h"
#include "WindowPlacement.h"
#include "WindowRegistry.h"

#include <QComboBox>

#include <algorithm>
#include <vector>

WindowBookkeeping::WindowBookkeeping(SharedState &state, const WindowRegistry &registry, StrokeFilters filters)
    : state(state)
    , registry(registry)
    , filters(std::move(filters))
{
}

// True when any loaded window's tag is a palette class from 1 to 8, the classes whose listing
// takes stroke filters.
bool WindowBookkeeping::strokeFilteredPaletteOpen() const
{
    for (const QWidget *window : registry.windows()) {
        const auto kind = WindowRegistry::kindOf(window);
        if (kind && *kind >= windowKind::firstPaletteClass && *kind <= windowKind::lastStrokeFilteredClass)
            return true;
    }
    return false;
}

// Each index change is followed at once by its own click step, stroke count before first stroke.
void WindowBookkeeping::setFilterIndexes(int strokeIndex, int firstStrokeIndex)
{
    filters.strokeCount->setCurrentIndex(strokeIndex);
    filters.strokeCountClick();
    filters.firstStroke->setCurrentIndex(firstStrokeIndex);
    filters.firstStrokeClick();
}

void WindowBookkeeping::OnChildActivate(WindowKind, int strokeIndex, int firstStrokeIndex)
{
    if (!strokeFilteredPaletteOpen()) {
        filters.strokeCount->setEnabled(false);
        filters.firstStroke->setEnabled(false);
        state.strokeFiltersArmed = false;
        return;
    }
    filters.strokeCount->setEnabled(true);
    filters.firstStroke->setEnabled(true);
    // Disarmed while the indexes change, so the click steps do not re-run
    // the palette's query.
    state.strokeFiltersArmed = false;
    // keepSelection skips both boxes, so firstStrokeIndex is ignored with it.
    if (strokeIndex != keepSelection)
        setFilterIndexes(strokeIndex, firstStrokeIndex);
    state.strokeFiltersArmed = true;
}

void WindowBookkeeping::OnChildUnload()
{
    // The main window and the window now unloading.
    if (registry.count() != 2)
        return;
    state.activeWindowKind = windowKind::mainWindow;
    ResetStrokeFilters();
}

void WindowBookkeeping::ResetStrokeFilters()
{
    filters.strokeCount->setEnabled(false);
    filters.firstStroke->setEnabled(false);
    // Leaves strokeFiltersArmed as it is, so the click steps act or not by its current value.
    setFilterIndexes(1, 0);
}

void WindowBookkeeping::CaptureWindowPlacement()
{
    for (WindowSettingRecord &record : state.settings.windowSettingRecords)
        record.open = QStringLiteral("0");
    state.settings.stackingPlaces.fill(QStringLiteral("0"));
    std::vector<std::pair<int, const QWidget *>> open; // by section
    for (const QWidget *window : registry.windows()) {
        const auto kind = WindowRegistry::kindOf(window);
        if (!kind)
            continue;
        const int section = windowSectionOf(*kind);
        // Kinds without a record section, a negative result, are skipped.
        if (section < 0)
            continue;
        state.settings.windowSettingRecords[section] = windowPlacement::capture(window);
        open.emplace_back(section, window);
    }
    std::ranges::sort(open, [](const auto &a, const auto &b) {
        return windowPlacement::isStackedBelow(a.second, b.second);
    });
    // Places count from 1 at the bottom: three open windows get "1", "2" and "3" from lowest to
    // top; closed sections keep "0".
    for (std::size_t place = 0; place < open.size(); ++place)
        state.settings.stackingPlaces[open[place].first] = QString::number(place + 1);
}
