/*
 * Opens a bare QWidget as a child window of a glyph kind. It tags the widget with the kind's
 * number, shows it in the MDI area and registers it with operations whose 載入字形 appends each call
 * to loadCalls. It then sets the kind's open flag in the shared state, so tests can see which
 * windows a load reaches.
 */
#include "RecordingGlyphWindow.h"

#include "SharedState.h"
#include "WindowRegistry.h"
#include "mdi漢字字形.h"

#include <QMdiArea>
#include <QMdiSubWindow>

#include <utility>

void openRecordingGlyphWindow(mdi漢字字形 &main, WindowKind kind, QList<LoadCall> &loadCalls)
{
    auto *child = new QWidget;
    WindowRegistry::setTag(child, QString::number(kind));
    main.mdiArea()->addSubWindow(child)->show();
    WindowOperations operations;
    // The lambda holds loadCalls by reference and kind by value, which is why the list must
    // outlive the window.
    operations.載入字形 = [&loadCalls, kind](const QString &fontName, const QString &glyphText, qint32 number) {
        loadCalls.append({kind, fontName, glyphText, number});
    };
    main.loadedWindows().add(child, operations);
    const std::pair<WindowKind, bool SharedState::*> openFlags[] = {
        {windowKind::structure, &SharedState::structureWindowOpen},
        {windowKind::variantTable, &SharedState::variantTableWindowOpen},
        {windowKind::variantComponent, &SharedState::variantComponentWindowOpen},
        {windowKind::evolution, &SharedState::evolutionWindowOpen},
        {windowKind::index, &SharedState::indexWindowOpen},
    };
    // A kind missing from this table, such as derivation, adds a window but sets no flag.
    for (const auto &[glyphKind, open] : openFlags) {
        if (glyphKind == kind)
            main.sharedState().*open = true;
    }
}
