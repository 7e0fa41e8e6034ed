#pragma once

#include <QChar>
#include <QString>

#include <functional>
#include <optional>

namespace office {
class Story;
}

// Writes, in one story of an office document, the system's private-use codes
// (U+E000-U+F848) again as `replacement` gives them (nullopt leaves a code
// as it is), front to back. The story's text is read once; what is written
// is never examined again, and a code is written only where the office's
// range still holds it (a host whose positions drift from its text, around
// tables, must not have a neighbour replaced).
//
// `afterEach` runs after every code, with the end of its place in the story
// as it is now and whether it was written; it returns false to end the story
// there.
void rewritePrivateUseCodes(office::Story &story, const std::function<std::optional<QString>(QChar)> &replacement,
                            const std::function<bool(int end, bool written)> &afterEach);
