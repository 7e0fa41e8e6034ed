#pragma once

#include "CharFormat.h"

#include <QString>
#include <memory>

namespace office {

class TextRange;

// The kinds of text container a range lives in. Word's story numbers; cells,
// shape text of slides and page bodies are Other.
enum class StoryType {
    MainText = 1,
    Footnotes = 2,
    Endnotes = 3,
    Comments = 4,
    TextFrame = 5,
    EvenPagesHeader = 6,
    PrimaryHeader = 7,
    EvenPagesFooter = 8,
    PrimaryFooter = 9,
    FirstPageHeader = 10,
    FirstPageFooter = 11,
    Other = 0,
};

// One run of text the host keeps as a whole: a document's main text, a
// footnote, a comment, a header, a text frame, a table cell, a worksheet cell,
// a page body. Positions are UTF-16 offsets from its start, 0-based; hidden
// text is part of the text. An inline picture takes one position (U+FFFC).
//
// Reading the whole text once and working on it in memory is the fast way:
// over a bridge to an office every call costs far more than a character.
class Story {
public:
    virtual ~Story() = default;

    virtual StoryType Type() const = 0;
    virtual QString Text() const = 0;
    virtual int Length() const = 0;
    // A range over [start, end); positions are clamped to the story.
    virtual std::shared_ptr<TextRange> Range(int start, int end) = 0;
    std::shared_ptr<TextRange> Content() { return Range(0, Length()); }
};

} // namespace office
