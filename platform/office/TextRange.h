#pragma once

#include "CharFormat.h"
#include "Story.h"

#include <QString>
#include <algorithm>
#include <memory>

namespace office {

// A span of one story. Ranges follow edits made elsewhere in their story, as
// the hosts' own ranges do: text inserted before a range moves it, text
// replaced through it makes it cover the new text.
class TextRange {
public:
    virtual ~TextRange() = default;

    virtual Story& story() = 0;
    virtual int Start() const = 0;
    virtual int End() const = 0;
    virtual void SetRange(int start, int end) = 0;
    int Length() const { return End() - Start(); }
    // Relative moves, for walking a story from place to place: a host that
    // keeps positions as it walks moves only over the characters between.
    // Move collapses the range to its end (a count >= 0) or its start (< 0)
    // and moves it by the count of characters; MoveEnd moves the end by the
    // count, and an end moved before the start takes the start along.
    virtual void Move(int count)
    {
        const int at = count >= 0 ? End() + count : Start() + count;
        SetRange(at, at);
    }
    virtual void MoveEnd(int count)
    {
        const int end = End() + count;
        SetRange(std::min(Start(), end), end);
    }
    void Collapse(bool toEnd)
    {
        const int at = toEnd ? End() : Start();
        SetRange(at, at);
    }

    virtual QString Text() const = 0;
    // Replaces the text; the range then covers the new text. New text takes the
    // format of the first replaced character (of the one before, when empty).
    virtual void SetText(const QString& text) = 0;

    // The format of the first character (for an empty range, of the character
    // before it); setting applies to every character of the range.
    virtual CharFormat Format() const = 0;
    virtual void SetFormat(const CharFormat& format) = 0;
    // The first character's font (a host may read it alone).
    virtual QString FontName() const { return Format().fontName; }
    // Sets the font of every character, Western and Asian alike, leaving the
    // other attributes as they are.
    virtual void SetFontName(const QString& name) = 0;

    // Centres the paragraphs of the range on the text's baseline (for glyph
    // pictures standing in a line of text).
    virtual void SetBaselineCentred() = 0;

    // Makes the range the host's selection and scrolls the view to it.
    virtual void Select() = 0;
};

} // namespace office
