#include "StructureWindows.h"

#include "WindowKind.h"
#include "SharedState.h"
#include "frm字形孳乳.h"
#include "frm字形結構.h"
#include "frm部件範例.h"
#include "mdi漢字字形.h"

#include <QMdiArea>
#include <QMdiSubWindow>

namespace {

template<class Window>
void openChildWindow(mdi漢字字形 &main, WindowKind kind)
{
    QWidget *window = main.loadedWindows().findByKind(kind);
    if (!window) {
        auto *created = new Window(main);
        QMdiSubWindow *frame = main.mdiArea()->addSubWindow(created);
        frame->setAttribute(Qt::WA_DeleteOnClose);
        created->Form_Load();
        window = created;
    }
    auto *frame = static_cast<QMdiSubWindow *>(window->parentWidget());
    frame->show();
    main.mdiArea()->setActiveSubWindow(frame);
    window->setFocus();
}

// The palette is one window whatever class it shows: an open palette runs its
// load steps again for the class in pendingWindowKind (a caller that set no
// class there gets the opener's own), a closed one is created for it.
void openPalette(mdi漢字字形 &main, WindowKind symbolClass)
{
    SharedState &state = main.sharedState();
    if (!windowKind::isPalette(state.pendingWindowKind))
        state.pendingWindowKind = symbolClass;
    for (QWidget *window : main.loadedWindows().windows()) {
        if (auto *palette = dynamic_cast<frm部件範例 *>(window))
            palette->Form_Load();
    }
    openChildWindow<frm部件範例>(main, state.pendingWindowKind);
}

} // namespace

void installStructureWindows(mdi漢字字形 &main)
{
    main.setChildWindowOpener(windowKind::derivation,
                              [&main] { openChildWindow<frm字形孳乳>(main, windowKind::derivation); });
    main.setChildWindowOpener(windowKind::structure,
                              [&main] { openChildWindow<frm字形結構>(main, windowKind::structure); });
    for (WindowKind symbolClass = windowKind::firstPaletteClass; symbolClass <= windowKind::lastPaletteClass; ++symbolClass)
        main.setChildWindowOpener(symbolClass, [&main, symbolClass] { openPalette(main, symbolClass); });
}
