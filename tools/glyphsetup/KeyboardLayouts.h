#pragma once

#include <QSet>
#include <QString>

// The keyboard layouts installed for the current user, as listed under
// "keyboard layout\preload" of HKEY_CURRENT_USER, found in two passes over
// that key: first the default values of the sub-keys "1", "2", "3"..., then
// the values named "1", "2", "3"...; each pass stops at the first number that
// does not read. The identifiers come upper-cased, cut at their first NUL.
// Nothing on Linux writes this key: it lists layouts only where someone put
// them there.
QSet<QString> installedKeyboardLayouts();
