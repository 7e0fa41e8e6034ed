#pragma once

#include <functional>

namespace office {
class Story;
class TextDocument;
} // namespace office

// Walks the text of a Word document part by part, in the walk of a Word
// document (office/DocumentWalk.h). Every part is selected, then handed to
// `visit`.
//
// `stopped` is asked after every part; once it is true the walk ends and
// returns false. True when every part was visited.
bool walkWordStories(office::TextDocument &document, const std::function<void(office::Story &)> &visit,
                     const std::function<bool()> &stopped);
