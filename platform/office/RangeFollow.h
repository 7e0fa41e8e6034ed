#pragma once

#include <algorithm>
#include <memory>

namespace office {

// Where a range end at `position` lands after [start, end) of its story
// became `length` characters, as the hosts' own ranges follow edits. Text
// inserted at a position goes before it, except at the end of a range that
// starts earlier (`keepAtInsertion`): ranges do not grow by insertions at
// their end.
inline int followEdit(int position, int start, int end, int length, bool keepAtInsertion)
{
    if (position < end)
        return position > start ? (position < start + length ? position : start + length) : position;
    if (end == start && position == start && keepAtInsertion)
        return position;
    return position + length - (end - start);
}

// Moves every live span of a story but the edited one (whose own span the
// caller sets to the new text) after [start, end) became `length` characters.
// A span is any type with `start` and `end`.
template <class Spans, class Span> void followEdit(const Spans &spans, const Span &edited, int start, int end, int length)
{
    for (const auto &weak : spans)
        if (auto span = weak.lock(); span && span.get() != &edited) {
            const bool nonEmpty = span->start < span->end;
            span->start = followEdit(span->start, start, end, length, false);
            span->end = std::max(span->start, followEdit(span->end, start, end, length, nonEmpty));
        }
}

} // namespace office
