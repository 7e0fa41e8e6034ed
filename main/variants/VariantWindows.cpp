/*
 * Registers one opener per window kind with the main window. Each opener creates or raises its
 * window through openChildWindow, with the window type fixed by the template.
 */
#include "VariantWindows.h"

#include "ChildWindowOpener.h"
#include "MainWindowPort.h"
#include "WindowKind.h"
#include "frm字形演變.h"
#include "frm字形索引.h"
#include "frm異體字根.h"
#include "frm異體字表.h"

namespace {

template<class Window>
void installOpener(MainWindowPort &main, WindowKind kind)
{
    // main is captured by reference, so it must outlive every opener; kind is copied.
    main.setChildWindowOpener(kind, [&main, kind] { openChildWindow<Window>(main, kind); });
}

} // namespace

void installVariantWindows(MainWindowPort &main)
{
    installOpener<frm異體字表>(main, windowKind::variantTable);
    installOpener<frm異體字根>(main, windowKind::variantComponent);
    installOpener<frm字形演變>(main, windowKind::evolution);
    installOpener<frm字形索引>(main, windowKind::index);
}
