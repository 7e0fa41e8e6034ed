#pragma once

#include "office/GapText.h"

#include <com/sun/star/frame/XModel.hpp>
#include <com/sun/star/text/XText.hpp>
#include <com/sun/star/text/XTextContent.hpp>
#include <com/sun/star/text/XTextCursor.hpp>

#include <QString>

#include <cstddef>
#include <vector>

namespace office::libreoffice {

// The positions of an office text as the story counts them: UTF-16 units,
// "\n" for a paragraph end, and one position for each mark of Writer that its
// cursors step over at once: a picture standing as a character (U+FFFC; the
// office's own text leaves it out), a note's anchor or a field (its text when
// that is one character, else U+FFFC; the office's text holds its number or
// result).
// A table counts as its cells' texts, row by row, each ending in "\n". The
// text falls into parts, each the reach of one cursor: a stretch of paragraphs
// between tables, or a cell's text.
//
// Read once, the positions are kept up to date through the edits the story's
// ranges report, so that placing or moving a range reads nothing back.
class StoryPositions {
public:
    struct Mark {
        int at; // in its part
        int length; // of its text in the office's text
        // Its anchor is asked for at each use: a range kept there may stay
        // behind text written at its place.
        css::uno::Reference<css::text::XTextContent> content;
    };
    struct Part {
        css::uno::Reference<css::text::XText> text;
        // Its first and last paragraphs, or the text itself: asked for their
        // start and end at each use, since marks kept there would move with
        // text written at them.
        css::uno::Reference<css::text::XTextRange> first, last;
        int offset = 0; // its start in the story
        GapText string; // as the story counts it
        std::vector<Mark> marks; // by place
        int length() const { return int(string.size()); }
    };
    // A place in one part.
    struct Place {
        std::size_t part = 0;
        int offset = 0;
    };

    // Reads `text`. With the Writer document it is in (`writer`), its tables
    // are sought only when the document has any, its marks are found, and
    // its cursors step by characters (a surrogate pair is one step); without
    // one, each paragraph is asked whether it is a table and cursors step by
    // UTF-16 units (Calc and Impress texts). A `flat` text holds no table
    // (a Calc cell's, an Impress shape's): it is read in one call, and its
    // cursors start from the text's own start.
    StoryPositions(const css::uno::Reference<css::text::XText>& text, const css::uno::Reference<css::frame::XModel>& writer,
                   bool flat = false);

    QString text() const;
    int length() const;
    std::size_t partCount() const { return parts_.size(); }
    const Part& part(std::size_t index) const { return parts_[index]; }
    // The part a story position is in; a position where two parts meet is
    // the end of the first.
    Place placeOf(int position) const;
    // A new cursor over [start, end) of a part.
    css::uno::Reference<css::text::XTextCursor> cursorOver(const Place& start, int end) const;
    // Moves a cursor of a part from one offset to another; with `expand`
    // its other end stays.
    void move(const css::uno::Reference<css::text::XTextCursor>& cursor, const Place& from, int to, bool expand) const;
    // Where a position of the office (in one of the parts' texts) is.
    Place locate(const css::uno::Reference<css::text::XTextRange>& position) const;

    // After [start, end) of a part became `string`, or one picture standing
    // as a character.
    void replaced(std::size_t part, int start, int end, const QString& string);
    void replacedByPicture(std::size_t part, int start, int end, const css::uno::Reference<css::text::XTextContent>& picture);

private:
    void readParts(const css::uno::Reference<css::text::XText>& text, bool seekTables);
    void collectParts(const css::uno::Reference<css::text::XText>& text);
    void readMarks(const css::uno::Reference<css::text::XText>& text, const css::uno::Reference<css::frame::XModel>& writer);
    std::size_t partOf(const css::uno::Reference<css::text::XTextRange>& position) const;
    struct Found {
        int at; // in the office's text of its part
        int length;
        css::uno::Reference<css::text::XTextRange> anchor;
        css::uno::Reference<css::text::XTextContent> content;
    };
    // Where a content standing as one position is, if in one of the parts:
    // at its anchor's start, or its end.
    void find(const css::uno::Reference<css::text::XTextContent>& content, bool hasText, std::vector<std::vector<Found>>& found,
              bool atAnchorEnd = false) const;
    static void placeMarks(Part& part, std::vector<Found>& found);
    int steps(const Part& part, int from, int to) const;

    std::vector<Part> parts_;
    bool characterSteps_ = false;
    bool flat_ = false;
};

} // namespace office::libreoffice
