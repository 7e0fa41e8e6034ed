#pragma once

#include "FormulaResolver.h"
#include "FormulaExtent.h"
#include "LeftFormulas.h"
#include "StoryWalker.h"
#include "office/GapText.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace office {
class Story;
class TextRange;
} // namespace office

// A text of the converted copy and its twin in the source, which start out
// the same. A converter reads the copy's text once and finds the formulas in
// it from its start to its end; each resolution is written back into the
// source at the formula's own place, found through the running offset
// between the two texts. The source's text is read once, at the first
// write-back.
class PairedText {
public:
    PairedText(office::Story &copy, office::Story &source);

    // Settles a formula: may throw dao::EngineError.
    using Resolver = std::function<Resolution()>;
    // Writes the value over the formula in the copy (and tells copyWritten);
    // returns the length the value takes there.
    using Writer = std::function<int(const Resolution &)>;

    // The formula `CurrentItem` found at `start` of the copy's text: resolved,
    // written, and written back into the source. Returns where the search for
    // the next formula goes on: after the written value, or after the formula
    // when nothing was written. A formula that nothing is written for, or
    // that the resolver fails on, is left as it stands and counted in `left`.
    int convert(int start, const QString &CurrentItem, const Resolver &resolve, const Writer &write,
                LeftFormulas &left);

    // The copy's kind of text part.
    office::StoryType copyType() const;

    // Whether a resolution was written back into the source.
    bool sourceWritten() const { return m_written; }

    // The first formula of the copy's text as last written from `from` on.
    std::optional<formulaExtent::Found> findFormula(int from, formulaExtent::Search search,
                                                    formulaExtent::Brackets brackets = formulaExtent::Brackets::Nearby);
    // [from, to) of the copy's text as last written.
    QString copyText(int from, int to) const { return m_copyText.mid(from, to - from); }
    // A new range of the copy over [from, to) of that text.
    std::shared_ptr<office::TextRange> copyRange(int from, int to);
    // The range of the copy over [from, to), walked forward from the last
    // one asked for, for converters that go through a long text.
    office::TextRange &walkedCopyRange(int from, int to) { return m_copyWalk.at(from, to); }
    // After [start, start + length) of the copy's text was written over with
    // `value`: the text follows, and the walked range covers the value.
    void copyWritten(int start, int length, const QString &value);

private:
    void writeBack(int sourceStart, const QString &CurrentItem, const QString &FormulaText);

    office::Story &m_copy;
    office::Story &m_source;
    office::GapText m_copyText; // as last written
    std::optional<office::GapText> m_sourceText; // read at the first write-back
    StoryWalker m_copyWalk;
    StoryWalker m_sourceWalk;
    int m_offset = 0; // a source position less its copy position, after the text handled
    bool m_written = false;
};
