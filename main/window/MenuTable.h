#pragma once

#include <span>

// The main window's menu tree as data: every entry with its control name,
// caption, place and design state. Entries follow their menu in order; an
// entry without a name and with the caption "-" is a separator.
struct MenuEntry {
    enum Flag : unsigned {
        none = 0,
        checkable = 1,
        checked = 2,   // checked at design time
        hidden = 4,    // not shown at all
        disabled = 8,  // shown greyed
    };

    const char16_t *parent;  // name of the top menu or submenu; nullptr for a top menu
    const char16_t *name;    // control name, also the objectName; nullptr for a separator
    const char16_t *caption;
    unsigned flags = none;
    const char *shortcut = nullptr;
    int index = 0;           // element of a control array (mnu_部件代碼), else 0
    bool submenu = false;    // opens a menu of its own
};

std::span<const MenuEntry> menuTable();
