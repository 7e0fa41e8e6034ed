#include "HtmlPage.h"

#include "PageMarkup.h"
#include "office/OfficeError.h"
#include "office/RangeFollow.h"

#include <algorithm>

// The text of a page and the pieces that keep its edits.

namespace office::page {

QString HtmlPage::text() const
{
    const_cast<HtmlPage *>(this)->commitImageEdits();
    if (pieces_.size() == 1 && !pieces_[0].inserted && pieces_[0].last - pieces_[0].first == parsed_.unitCount())
        return parsed_.text; // as parsed: shared, not copied
    return textOf(0, length());
}

int HtmlPage::length() const
{
    const_cast<HtmlPage *>(this)->commitImageEdits();
    return length_;
}

size_t HtmlPage::lastPieceFrom(int position) const
{
    const auto after = std::upper_bound(pieces_.begin(), pieces_.end(), position,
                                        [](int at, const Piece &piece) { return at < piece.start; });
    return after == pieces_.begin() ? 0 : size_t(after - pieces_.begin()) - 1;
}

QString HtmlPage::textOf(int start, int end) const
{
    const_cast<HtmlPage *>(this)->commitImageEdits();
    QString text;
    for (size_t i = lastPieceFrom(start); i < pieces_.size() && pieces_[i].start < end; ++i) {
        const Piece &piece = pieces_[i];
        const int from = std::max(start, piece.start);
        const int to = std::min(end, piece.start + piece.length());
        if (from >= to)
            continue;
        if (piece.inserted)
            text += QStringView(piece.text).mid(from - piece.start, to - from);
        else
            text += QStringView(parsed_.text).mid(piece.first + from - piece.start, to - from);
    }
    return text;
}

HtmlPage::Place HtmlPage::placeAt(int position) const
{
    if (pieces_.empty())
        return {};
    const Piece &piece = pieces_[lastPieceFrom(position)];
    if (position < piece.start || position >= piece.start + piece.length())
        return {};
    return piece.inserted ? Place{-1, &piece} : Place{piece.first + position - piece.start, nullptr};
}

CharFormat HtmlPage::formatAt(int position) const
{
    const Place place = placeAt(std::clamp(position, 0, std::max(length() - 1, 0)));
    const int format = place.unit >= 0 ? parsed_.formatOf(place.unit) : place.piece ? place.piece->format : 0;
    return parsed_.formats[size_t(format)];
}

size_t HtmlPage::split(int position, bool afterEmpty)
{
    auto at = std::lower_bound(pieces_.begin(), pieces_.end(), position,
                               [](const Piece &piece, int at) { return piece.start < at; });
    size_t i = size_t(at - pieces_.begin());
    if (i > 0 && pieces_[i - 1].start + pieces_[i - 1].length() > position) {
        Piece &piece = pieces_[i - 1];
        Piece rest = piece;
        const int offset = position - piece.start;
        if (piece.inserted) {
            rest.text = piece.text.mid(offset);
            piece.text.truncate(offset);
            rest.markup = escapedText(rest.text);
            piece.markup = escapedText(piece.text);
        } else {
            rest.first = piece.first + offset;
            piece.last = rest.first;
        }
        rest.start = position;
        pieces_.insert(pieces_.begin() + std::ptrdiff_t(i), rest);
        return i;
    }
    while (afterEmpty && i < pieces_.size() && pieces_[i].start == position && pieces_[i].length() == 0)
        ++i;
    return i;
}

std::shared_ptr<HtmlPage::Span> HtmlPage::watch(int start, int end)
{
    auto span = std::make_shared<Span>(Span{start, end});
    std::erase_if(spans_, [](const std::weak_ptr<Span> &weak) { return weak.expired(); });
    spans_.push_back(span);
    return span;
}

HtmlPage::Piece HtmlPage::placed(size_t first, size_t last, bool insertion) const
{
    // The new text goes where the first replaced character's bytes stood, or
    // right after the character before it, or before the one after it.
    Piece added;
    added.inserted = true;
    added.anchor = -1;
    const auto take = [&](int anchor, int format) {
        added.anchor = anchor;
        added.format = format;
    };
    for (size_t i = first; i < last; ++i) {
        const Piece &piece = pieces_[i];
        if (piece.inserted && added.anchor < 0)
            take(piece.anchor, piece.format);
        for (int u = piece.first; !piece.inserted && u < piece.last; ++u) {
            const PageUnit unit = parsed_.unit(u);
            if (unit.begin == PageUnit::unmapped)
                throw UnmappedText(QStringLiteral("the page's bytes of this text are not known"));
            if (unit.hasBytes() && added.anchor < 0)
                take(unit.begin, unit.format);
        }
    }
    // Text whose bytes are not known stops the search on its side: what
    // lies beyond it gives no place next to the new text.
    bool beside = false; // such text
    for (size_t i = first; i-- > 0 && added.anchor < 0 && !beside;) {
        const Piece &piece = pieces_[i];
        if (piece.inserted)
            take(piece.anchor, insertion ? piece.format : added.format);
        for (int u = piece.last; !piece.inserted && u-- > piece.first && added.anchor < 0 && !beside;) {
            const PageUnit unit = parsed_.unit(u);
            beside = unit.begin == PageUnit::unmapped;
            if (unit.hasBytes())
                take(unit.end, insertion ? unit.format : added.format);
        }
    }
    bool besideAfter = false;
    for (size_t i = last; i < pieces_.size() && added.anchor < 0 && !besideAfter; ++i) {
        const Piece &piece = pieces_[i];
        if (piece.inserted)
            take(piece.anchor, added.format);
        for (int u = piece.first; !piece.inserted && u < piece.last && added.anchor < 0 && !besideAfter; ++u) {
            const PageUnit unit = parsed_.unit(u);
            besideAfter = unit.begin == PageUnit::unmapped;
            if (unit.hasBytes())
                take(unit.begin, added.format);
        }
    }
    if (added.anchor < 0 && (beside || besideAfter))
        throw UnmappedText(QStringLiteral("the page's bytes of the text beside it are not known"));
    if (added.anchor < 0)
        added.anchor = endPlace();
    // "</" is text only at the page's end: whatever follows makes it a tag
    // or a comment, and no way of writing the new text keeps it apart.
    if (added.anchor == source_.size() && source_.endsWith("</"))
        throw UnmappedText(QStringLiteral("the page ends in \"</\": no text can be added after it"));
    return added;
}

int HtmlPage::endPlace() const
{
    if (parsed_.bodyEnd < source_.size())
        return parsed_.bodyEnd; // before the body's end tag
    // A page without one may end inside markup it leaves unfinished (a tag,
    // a comment, a script): text added at its end would be read as part of
    // it. Then the text goes before the last "<" that keeps it text. Pages
    // whose text has no bytes to stand by are small: a few parses are cheap.
    constexpr int tries = 4;
    qsizetype at = source_.size();
    for (int i = 0; i < tries && at >= 0; ++i) {
        if (readsAsText(int(at)))
            return int(at);
        at = at > 0 ? source_.lastIndexOf('<', at - 1) : -1;
    }
    throw UnmappedText(QStringLiteral("the page ends in markup it leaves unfinished: no text can be added at its end"));
}

bool HtmlPage::readsAsText(int at) const
{
    // Characters that join no reference or tag before them.
    static const QString probe = QStringLiteral("\u6728\u6728\u6728");
    const QByteArray probed = source_.left(at) + probe.toUtf8() + source_.mid(at);
    return ParsedPage::parse(probed).text.count(probe) > parsed_.text.count(probe);
}

void HtmlPage::replace(int start, int end, const QString &text, const QString &markup, Span &edited)
{
    commitImageEdits();
    const int total = length();
    start = std::clamp(start, 0, total);
    end = std::clamp(end, start, total);
    const auto splitsACharacter = [&](int at) {
        const QString around = textOf(at - 1, at + 1);
        return at > 0 && at < total && around[0].isHighSurrogate() && around[1].isLowSurrogate();
    };
    if (splitsACharacter(start) || splitsACharacter(end))
        throw OfficeError(QStringLiteral("the range splits a character"));

    const size_t first = split(start, true);
    const size_t last = start < end ? split(end, false) : first;
    Piece added = placed(first, last, start == end);
    added.text = text;
    added.markup = markup;
    added.start = start;
    pieces_.erase(pieces_.begin() + std::ptrdiff_t(first), pieces_.begin() + std::ptrdiff_t(last));
    size_t moved = first;
    if (!text.isEmpty() || !markup.isEmpty())
        pieces_.insert(pieces_.begin() + std::ptrdiff_t(moved++), added);
    // The pieces behind the edit move by its change in length (few, as
    // edits mostly go from the start of the page to its end).
    const int length = int(text.size());
    for (size_t i = moved; i < pieces_.size(); ++i)
        pieces_[i].start += length - (end - start);
    length_ += length - (end - start);

    followEdit(spans_, edited, start, end, length);
    edited.start = start;
    edited.end = start + length;
    edited_ = true;
    saved_ = false;
}

void HtmlPage::select(int start, int end)
{
    window_.pageSelection().select(start, end);
}

} // namespace office::page
