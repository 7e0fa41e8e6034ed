#pragma once

#include "office/CharFormat.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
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
//
// The units' bytes are kept as runs, a few bytes for a stretch of text rather
// than a record per unit: in a plain run each unit's bytes are its own UTF-8
// form, one after the other, so that they follow from the text itself.
class ParsedPage {
public:
    QString text;
    std::vector<CharFormat> formats;
    std::vector<PageImageSpan> images; // in document order
    int bodyEnd = 0; // where text goes that has no neighbour to stand by
    int declarationAt = 0; // where a charset declaration goes: in the head, after its start tag

    // Parses UTF-8 bytes; the offsets are offsets into them.
    static ParsedPage parse(const QByteArray &utf8);

    int unitCount() const { return int(text.size()); }
    // The bytes and format of unit `index` (0 <= index < unitCount()).
    PageUnit unit(int index) const;
    int formatOf(int index) const { return runAt(index).format; }

private:
    friend class Reader;

    enum class RunKind : std::uint8_t {
        Plain,     // each unit's UTF-8 form, from `begin` on
        Decoded,   // what [begin, end) stands for (a reference, CR LF): the first unit spans it
        NoBytes,   // units the markup implies
        Unmapped,  // units whose bytes could not be told apart
    };
    struct Run {
        int firstUnit = 0;
        int begin = 0;
        int end = 0; // of a Decoded run
        int format = 0;
        RunKind kind = RunKind::Plain;
    };

    const Run &runAt(int index) const;

    std::vector<Run> runs; // by firstUnit
};

} // namespace office::page
