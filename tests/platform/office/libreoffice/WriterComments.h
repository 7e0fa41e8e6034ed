#pragma once

#include <com/sun/star/frame/XModel.hpp>

#include <QString>

#include <vector>

// Writer comments as a user sees them: made and read through the office's
// comment fields.
struct SeenComment {
    QString text;     // paragraphs ending in "\n" but the last
    QString bold;     // its characters in bold (as Asian text), in order
    QString author;
    QString initials;
    QString anchor;   // the body text it is anchored over
    bool operator==(const SeenComment&) const = default;
};

void PrintTo(const SeenComment& comment, std::ostream* out);

// A font the characters [start, end) of a comment are in.
struct CommentFont {
    int start = 0;
    int end = 0;
    QString name;
};

// Adds a comment by `author` over [start, start + length) of the body (at
// `start` when `length` is 0), holding `text` ("\n" starts a paragraph),
// its characters [boldStart, boldEnd) in bold, and those of `font` in its
// font (Western and Asian).
void addComment(const css::uno::Reference<css::frame::XModel>& writer, int start, int length, const QString& text,
                int boldStart, int boldEnd, const QString& author, const QString& initials, const CommentFont& font = {});

// The document's comments, in the order of its text fields.
std::vector<SeenComment> commentsSeen(const css::uno::Reference<css::frame::XModel>& writer);
