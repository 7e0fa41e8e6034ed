#pragma once

#include "office/Story.h"
#include "office/TextRange.h"

#include <memory>

// A range that walks a story forward from place to place, so that a host
// that counts positions from the story's start (Writer over its bridge)
// walks each stretch once. Places are positions in the story's text as the
// walker's user last wrote it.
class StoryWalker {
public:
    explicit StoryWalker(office::Story &story) : story(story) {}

    // The range over [from, to), moved there from where it last stood.
    office::TextRange &at(int from, int to)
    {
        if (range && from >= end) {
            range->Move(from - end);
            range->MoveEnd(to - from);
        } else if (range && from == start) {
            range->MoveEnd(to - end);
        } else {
            range = story.Range(from, to);
        }
        start = from;
        end = to;
        return *range;
    }
    // After the range's text was replaced by `length` characters (a picture
    // put in its place is one).
    void replaced(int length) { end = start + length; }

private:
    office::Story &story;
    std::shared_ptr<office::TextRange> range;
    int start = 0;
    int end = 0;
};
