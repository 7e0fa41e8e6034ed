// The ready arrangements of the child windows and the steps they share with
// the window commands: open and show a window, give it the focus, close it.
#include "mdi漢字字形.h"

#include "LayoutTable.h"
#include "ScriptTables.h"
#include "SharedState.h"
#include "SubWindowArrangement.h"
#include "Twips.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>

using namespace Qt::StringLiterals;

namespace {

// The widget that carries a child window's place: its MDI frame, if it has one.
QWidget *frameOf(QWidget *window)
{
    // A window whose parent is a QMdiSubWindow answers with that frame, so that show, hide, close
    // and geometry act on what the area lays out. A widget outside the area is its own frame.
    if (auto *frame = qobject_cast<QMdiSubWindow *>(window->parentWidget()))
        return frame;
    return window;
}

// A frame's place in twips; positions within the main window's client area.
struct TwipsPlace {
    double left;
    double top;
    double width;
    double height;
};

// The pixel geometry is turned into twips with separate horizontal and vertical DPI. setPlace does
// the reverse, so a place can be read, have one field changed, and be written back with the other
// fields unchanged apart from rounding.
TwipsPlace placeOf(const QWidget *frame)
{
    const double dpiX = twips::horizontalDpi(frame);
    const double dpiY = twips::verticalDpi(frame);
    const QRect place = frame->geometry();
    return {twips::fromPixels(place.x(), dpiX), twips::fromPixels(place.y(), dpiY),
            twips::fromPixels(place.width(), dpiX), twips::fromPixels(place.height(), dpiY)};
}

void setPlace(QWidget *frame, const TwipsPlace &place)
{
    const double dpiX = twips::horizontalDpi(frame);
    const double dpiY = twips::verticalDpi(frame);
    frame->setGeometry(twips::toPixels(place.left, dpiX), twips::toPixels(place.top, dpiY),
                       twips::toPixels(place.width, dpiX), twips::toPixels(place.height, dpiY));
}

} // namespace

// The eight browse commands differ only in the table they pass: the simple or the advanced layout,
// with arrangement number 1 to 4.
void mdi漢字字形::簡易瀏覽一() { applyLayout(simpleLayout(1)); }
void mdi漢字字形::簡易瀏覽二() { applyLayout(simpleLayout(2)); }
void mdi漢字字形::簡易瀏覽三() { applyLayout(simpleLayout(3)); }
void mdi漢字字形::簡易瀏覽四() { applyLayout(simpleLayout(4)); }
void mdi漢字字形::預設瀏覽一() { applyLayout(advancedLayout(1)); }
void mdi漢字字形::預設瀏覽二() { applyLayout(advancedLayout(2)); }
void mdi漢字字形::預設瀏覽三() { applyLayout(advancedLayout(3)); }
void mdi漢字字形::預設瀏覽四() { applyLayout(advancedLayout(4)); }

// openChildWindow may leave no window of the kind registered; then nullptr is returned and nothing
// is shown. The frame is shown before the window, since a child of a hidden frame stays invisible.
QWidget *mdi漢字字形::openAndShow(WindowKind kind)
{
    openChildWindow(kind);
    QWidget *window = registry.findByKind(kind);
    if (window) {
        frameOf(window)->show();
        window->show();
    }
    return window;
}

void mdi漢字字形::giveFocus(QWidget *window)
{
    if (!window)
        return;
    // Activating the subwindow makes it the area's active frame; setFocus then gives the widget
    // itself the keyboard focus. A null window is ignored.
    if (auto *frame = qobject_cast<QMdiSubWindow *>(window->parentWidget()))
        area->setActiveSubWindow(frame);
    window->setFocus();
}

void mdi漢字字形::closeChildWindow(QWidget *window)
{
    frameOf(window)->close();
}

// The radical-palette entry and each palette kind are answered by the first loaded palette of any
// kind, in registry order. Every other kind is looked up by its exact kind.
QWidget *mdi漢字字形::childWindow(WindowKind kind) const
{
    if (kind != WindowLayout::radicalPalette && !windowKind::isPalette(kind))
        return registry.findByKind(kind);
    for (QWidget *window : registry.windows()) {
        const auto loadedKind = WindowRegistry::kindOf(window);
        if (loadedKind && windowKind::isPalette(*loadedKind))
            return window;
    }
    return nullptr;
}

// Under the shuowenForAncientScripts rule, any ancient script selects the 說文解字 palette. Under the
// other rule only seal script does, so an ancient script that is not seal script gets 康熙字典.
QString mdi漢字字形::radicalPaletteCommand(const WindowLayout &layout) const
{
    const bool shuowen = layout.radicalRule == WindowLayout::RadicalRule::shuowenForAncientScripts
                             ? isAncientScript(state.currentScriptName)
                             : isSealScript(state.currentScriptName);
    return shuowen ? u"mnu_說文解字部首"_s : u"mnu_康熙字典部首"_s;
}

void mdi漢字字形::applyLayout(const WindowLayout &layout)
{
    // The main window is never closed. The list holds QPointers because a QPointer reads null once
    // its widget is destroyed, so a window destroyed by an earlier close is skipped instead of
    // used.
    QList<QPointer<QWidget>> open;
    for (QWidget *window : registry.windows()) {
        if (window != this)
            open.append(window);
    }
    for (const QPointer<QWidget> &window : open) {
        const auto kind = window ? WindowRegistry::kindOf(window) : std::nullopt;
        if (kind && layout.closes(*kind))
            closeChildWindow(window);
    }

    // Windows open in table order. The radical palette goes through the menu command, which picks
    // the palette, and a kind that fails to open is skipped.
    for (const WindowLayout::Opening &opening : layout.opening) {
        if (opening.kind == WindowLayout::radicalPalette) {
            runMenuCommand(radicalPaletteCommand(layout));
            continue;
        }
        QWidget *window = openAndShow(opening.kind);
        if (!window)
            continue;
        if (opening.hidden)
            frameOf(window)->hide();
        else
            giveFocus(window);
    }

    // Tiling comes first, then stackWindows halves and stacks the tiled frames. After that the
    // frames opened hidden are shown again, and the component search takes the focus last.
    subWindowArrangement::tileSideBySide(*area);
    stackWindows(layout);
    for (const WindowLayout::Opening &opening : layout.opening) {
        if (opening.hidden) {
            // childWindow is used so that a radical-palette opening finds whichever palette the
            // menu command loaded.
            if (QWidget *window = childWindow(opening.kind))
                frameOf(window)->show();
        }
    }
    giveFocus(registry.findByKind(windowKind::derivation));
}

void mdi漢字字形::stackWindows(const WindowLayout &layout)
{
    // Heights are measured against the component search frame; with no search window or no stacks,
    // nothing moves.
    QWidget *search = registry.findByKind(windowKind::derivation);
    if (!search || layout.stacks.empty())
        return;
    // Every upper window takes half the height of the full-height column of
    // the component search; its lower window fills the rest of its column.
    const double upperHeight = placeOf(frameOf(search)).height / 2;
    // All upper windows are shortened before any lower one is placed, so the second pass reads
    // each upper's final height.
    for (const WindowLayout::Stack &stack : layout.stacks) {
        if (QWidget *upper = childWindow(stack.upper)) {
            TwipsPlace place = placeOf(frameOf(upper));
            place.height = upperHeight;
            setPlace(frameOf(upper), place);
        }
    }
    for (const WindowLayout::Stack &stack : layout.stacks) {
        QWidget *upper = childWindow(stack.upper);
        QWidget *lower = childWindow(stack.lower);
        if (!upper || !lower)
            continue;
        const TwipsPlace above = placeOf(frameOf(upper));
        // The tiled windows start at the top of the client area.
        setPlace(frameOf(lower), {above.left, above.height, above.width, above.height - 1});
    }
}
