#pragma once

#include <functional>

namespace office {
class Story;
}

class CodeMapping;

// Replaces, in one story of a Word document or a presentation, each
// character of the private-use band U+E000-U+F848 that the mapping replaces
// by its formula, front to back. The story's text is read once; a formula
// written is never examined again.
//
// `afterEach` runs after every such character, replaced or not, with the
// end of its place in the story as it is now; it returns false to end the
// story there.
void convertStory(office::Story &story, CodeMapping &mapping, const std::function<bool(int end)> &afterEach);
