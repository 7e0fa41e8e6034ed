/*
 * Pairs a copy's text with its source so that each formula converted in the copy is written back
 * at the same place in the source. The copy's text is tracked as a GapText, the source's is read
 * lazily, and m_offset carries the difference in length that the two texts have built up.
 */
#include "PairedText.h"

#include "EngineError.h"
#include "office/Story.h"
#include "office/TextRange.h"

PairedText::PairedText(office::Story &copy, office::Story &source)
    : m_copy(copy)
    , m_source(source)
    , m_copyText(copy.Text())
    , m_copyWalk(copy)
    , m_sourceWalk(source)
{
}

office::StoryType PairedText::copyType() const
{
    return m_copy.Type();
}

std::optional<formulaExtent::Found> PairedText::findFormula(int from, formulaExtent::Search search,
                                                           formulaExtent::Brackets brackets)
{
    const auto [text, shift] = m_copyText.tail(from);
    // The search runs on the tail from `from` on, with positions shifted into that tail and back
    // out of it.
    auto found = formulaExtent::findFormula(text, from - shift, search, brackets);
    if (found) {
        found->start += shift;
        found->end += shift;
    }
    return found;
}

std::shared_ptr<office::TextRange> PairedText::copyRange(int from, int to)
{
    return m_copy.Range(from, to);
}

void PairedText::copyWritten(int start, int length, const QString &value)
{
    m_copyWalk.replaced(int(value.size()));
    m_copyText.replace(start, start + length, value);
}

int PairedText::convert(int start, const QString &CurrentItem, const Resolver &resolve, const Writer &write,
                        LeftFormulas &left)
{
    const int end = start + int(CurrentItem.size());
    Resolution chosen;
    try {
        chosen = resolve();
    } catch (const dao::EngineError &) {
        ++left.count; // left as it stands; the next formula is converted
        return end;
    }
    if (!chosen.writes()) {
        ++left.count;
        left.logged += chosen.logged ? 1 : 0;
        return end;
    }

    const int sourceStart = start + m_offset;
    const int length = write(chosen);
    // Example: a 3-character formula at copy 10 with offset 0 written as 1 character gives offset
    // 2, so the source's later text sits 2 further on.
    m_offset -= length - int(CurrentItem.size());
    if (!chosen.FormulaText.isEmpty())
        writeBack(sourceStart, CurrentItem, chosen.FormulaText);
    return start + length;
}

void PairedText::writeBack(int sourceStart, const QString &CurrentItem, const QString &FormulaText)
{
    if (!m_sourceText)
        m_sourceText.emplace(m_source.Text());
    const int length = int(CurrentItem.size());
    // A mismatch skips the write and leaves the offset and m_written as they were.
    if (m_sourceText->mid(sourceStart, length) != CurrentItem)
        return; // the source no longer holds the formula at its place
    m_sourceWalk.at(sourceStart, sourceStart + length).SetText(FormulaText);
    m_sourceWalk.replaced(int(FormulaText.size()));
    m_sourceText->replace(sourceStart, sourceStart + length, FormulaText);
    // A 1-character FormulaText over that 3-character formula brings the offset back to 0.
    m_offset += int(FormulaText.size()) - length;
    m_written = true;
}
