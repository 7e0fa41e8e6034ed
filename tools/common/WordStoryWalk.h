#pragma once

#include <functional>

namespace office {
class Story;
class TextDocument;
} // namespace office

// Walks the text of a Word document part by part, in the batch tools' order:
// the main text; each footnote, endnote and comment; the text frames of the
// floating shapes (shapesInWalkOrder, frames with text only); for each
// section its primary header and footer, its first-page header and footer
// when its first page differs, its even-page header and footer when odd and
// even pages differ; then the text frames of the shapes of the headers and
// footers. Every part is selected, then handed to `visit`.
//
// `stopped` is asked after every part; once it is true the walk ends and
// returns false. True when every part was visited.
bool walkWordStories(office::TextDocument &document, const std::function<void(office::Story &)> &visit,
                     const std::function<bool()> &stopped);
