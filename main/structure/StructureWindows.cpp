#include "StructureWindows.h"

#include "ChildWindowOpener.h"
#include "MainWindowPort.h"
#include "SharedState.h"
#include "WindowKind.h"
#include "WindowRegistry.h"
#include "frm字形孳乳.h"
#include "frm字形結構.h"
#include "frm部件範例.h"

namespace {

// The component search, structure and palette windows take the focus when
// opened.
template<class Window>
void openFocusedWindow(MainWindowPort &main, WindowKind kind)
{
    openChildWindow<Window>(main, kind).setFocus();
}

// The palette is one window whatever class it shows: an open palette runs its
// load steps again for the class in pendingWindowKind (a caller that set no
// class there gets the opener's own), a closed one is created for it.
void openPalette(MainWindowPort &main, WindowKind symbolClass)
{
    SharedState &state = main.sharedState();
    if (!windowKind::isPalette(state.pendingWindowKind))
        state.pendingWindowKind = symbolClass;
    for (QWidget *window : main.loadedWindows().windows()) {
        if (auto *palette = dynamic_cast<frm部件範例 *>(window))
            palette->Form_Load();
    }
    openFocusedWindow<frm部件範例>(main, state.pendingWindowKind);
}

} // namespace

void installStructureWindows(MainWindowPort &main)
{
    main.setChildWindowOpener(windowKind::derivation,
                              [&main] { openFocusedWindow<frm字形孳乳>(main, windowKind::derivation); });
    main.setChildWindowOpener(windowKind::structure,
                              [&main] { openFocusedWindow<frm字形結構>(main, windowKind::structure); });
    for (WindowKind symbolClass = windowKind::firstPaletteClass; symbolClass <= windowKind::lastPaletteClass; ++symbolClass)
        main.setChildWindowOpener(symbolClass, [&main, symbolClass] { openPalette(main, symbolClass); });
}
