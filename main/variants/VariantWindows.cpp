#include "VariantWindows.h"

#include "ChildWindowOpener.h"
#include "WindowKind.h"
#include "frm字形演變.h"
#include "frm字形索引.h"
#include "frm異體字根.h"
#include "frm異體字表.h"
#include "mdi漢字字形.h"

namespace {

template<class Window>
void installOpener(mdi漢字字形 &main, WindowKind kind)
{
    main.setChildWindowOpener(kind, [&main, kind] { openChildWindow<Window>(main, kind); });
}

} // namespace

void installVariantWindows(mdi漢字字形 &main)
{
    installOpener<frm異體字表>(main, windowKind::variantTable);
    installOpener<frm異體字根>(main, windowKind::variantComponent);
    installOpener<frm字形演變>(main, windowKind::evolution);
    installOpener<frm字形索引>(main, windowKind::index);
}
