#pragma once

#include "office/CharFormat.h"

#include <QByteArray>
#include <QString>

#include <vector>

namespace office::page {

// One UTF-16 code unit of a page's body text and the source bytes it comes
// from. A character written as a reference (&amp;, &#x6728;) spans the whole
// reference; the second unit of a surrogate pair, and the units after the
// first that one reference yields, span no bytes at the end of the first's.
struct PageUnit {
    static constexpr int noBytes = -1;  // a paragraph or line break the markup implies
    static constexpr int unmapped = -2; // text whose bytes could not be told apart

    int begin = noBytes; // [begin, end) in the source
    int end = noBytes;
    int format = 0; // index into ParsedPage::formats

    bool hasBytes() const { return begin >= 0; }
};

// An image element of the body and the bytes of its tag.
struct PageImageSpan {
    int begin = 0;
    int end = 0;
    QString alt;
};

// What the page host reads of a page: the body's text as the page shows it
// (paragraphs, list items, table cells and line breaks end in CR LF), each
// unit tied to its bytes and its character format, and the images.
//
// Formats come from the elements around the text: <font face size color>,
// <b>/<strong>, <i>/<em>, <u> and the style attributes (applyStyle); a font
// size is the page's 1 to 7 (3 when none), a colour that none sets is the
// body's text colour, or black.
struct ParsedPage {
    QString text;
    std::vector<PageUnit> units; // one per unit of `text`
    std::vector<CharFormat> formats;
    std::vector<PageImageSpan> images; // in document order
    int bodyEnd = 0; // where text goes that has no neighbour to stand by

    // Parses UTF-8 bytes; the offsets are offsets into them.
    static ParsedPage parse(const QByteArray &utf8);
};

} // namespace office::page
