#pragma once

#include "ConversionRoad.h"
#include "StoryWalker.h"

#include <QString>

#include <functional>

namespace office {
class Story;
}

// A text of the converted copy and its twin in the source, which start out
// the same. A converter reads both once, finds the formulas in the copy's
// text, and each resolution is written back into the source at the formula's
// own place, found through the running offset between the two texts.
class PairedText {
public:
    PairedText(office::Story &copy, office::Story &source);

    // Settles a formula: may throw dao::EngineError.
    using Resolver = std::function<Resolution()>;
    // Writes the value over the formula in the copy (and in copyText);
    // returns the length the value takes there.
    using Writer = std::function<int(const Resolution &)>;

    // The formula `CurrentItem` found at `start` of the copy's text: resolved,
    // written, and written back into the source. Returns where the search for
    // the next formula goes on: after the written value, or after the formula
    // when nothing was written. A formula the road fails on is left as it
    // stands and counted in `left`.
    int convert(int start, const QString &CurrentItem, const Resolver &resolve, const Writer &write, int &left);

    // Whether a resolution was written back into the source.
    bool sourceWritten() const { return written; }

    office::Story &copy;
    office::Story &source;
    QString copyText; // as last written
    QString sourceText;
    StoryWalker copyWalk{copy}; // for converters that go through a long text

private:
    void writeBack(int sourceStart, const QString &CurrentItem, const QString &FormulaText);

    StoryWalker sourceWalk{source};
    int offset = 0; // a source position less its copy position, after the text handled
    bool written = false;
};
