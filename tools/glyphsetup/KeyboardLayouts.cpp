/*
 * Opens the current user's preload key once and runs two numbered passes over it: sub-key default
 * values first, then named values. Both passes feed one upper-cased set, which callers test layout
 * identifiers against.
 */
#include "KeyboardLayouts.h"

#include "Registry.h"
#include "RegistryStrings.h"

#include <functional>
#include <optional>

using namespace registry;

namespace {

const QString preloadKey = QStringLiteral("keyboard layout\\preload");

void readNumberedUntilMissing(const std::function<std::optional<QString>(const QString &)> &readNumber,
                              QSet<QString> &layouts)
{
    // Numbering starts at 1, and the first number that does not read ends the pass, so a layout
    // listed after a gap is not found.
    for (int n = 1;; ++n) {
        const std::optional<QString> layout = readNumber(QString::number(n));
        if (!layout)
            return;
        layouts.insert(layout->toUpper());
    }
}

} // namespace

QSet<QString> installedKeyboardLayouts()
{
    QSet<QString> layouts;
    HKEY key = nullptr;
    if (RegOpenKeyA(HKEY_CURRENT_USER, preloadKey, &key) != ERROR_SUCCESS)
        return layouts;
    readNumberedUntilMissing([key](const QString &n) { return registryStrings::readDefault(key, n); }, layouts);
    readNumberedUntilMissing([key](const QString &n) { return registryStrings::read(key, n); }, layouts);
    RegCloseKey(key);
    return layouts;
}
