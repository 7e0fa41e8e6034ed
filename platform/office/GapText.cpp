/*
 * Holds the text in buffer_ with unused characters between gapStart_ and gapEnd_; the text is the
 * part before the gap followed by the part after it. replace moves the gap to the edit, lets the
 * replaced text join the gap and writes into it. tail moves the gap before from, so that the rest
 * of the text lies in one piece. mid, operator[] and toString read around the gap without moving
 * it.
 */
#include "GapText.h"

#include <algorithm>

namespace office {

// Starts with an empty gap at the end of the text.
GapText::GapText(QString text) : buffer_(std::move(text)), gapStart_(int(buffer_.size())), gapEnd_(gapStart_)
{
}

QString GapText::toString() const
{
    QString text;
    text.reserve(size());
    text.append(QStringView(buffer_).left(gapStart_));
    text.append(QStringView(buffer_).mid(gapEnd_));
    return text;
}

QString GapText::mid(int from, int length) const
{
    // end is worked out before from is clamped: with size 10, from 7 and length 5, the length
    // exceeds 3, so end is 10.
    const int end = length < 0 || length > size() - from ? size() : from + length;
    from = std::max(from, 0);
    QString part;
    if (from >= end)
        return part;
    part.reserve(end - from);
    if (from < gapStart_)
        part.append(QStringView(buffer_).mid(from, std::min(end, gapStart_) - from));
    // Text at or past the gap sits gapLength() further on in buffer_.
    const int after = std::max(from, gapStart_);
    if (end > after)
        part.append(QStringView(buffer_).mid(after + gapLength(), end - after));
    return part;
}

GapText::Tail GapText::tail(int from)
{
    from = std::clamp(from, 0, size());
    // With the gap at or before from, the text from from on follows the gap; the shift of minus
    // the gap's length maps text index i to buffer i + gapLength().
    if (from < gapStart_)
        moveGap(from);
    return {buffer_, gapStart_ - gapEnd_};
}

void GapText::moveGap(int to)
{
    if (gapStart_ == gapEnd_) { // no gap: nothing to move
        gapStart_ = gapEnd_ = to;
        return;
    }
    QChar* data = buffer_.data();
    // For "abc__de" with the gap at [3,5), a move to 1 copies "bc" to 3 and 4, giving "a__bcde"
    // with the gap at [1,3).
    if (to < gapStart_)
        std::copy_backward(data + to, data + gapStart_, data + gapEnd_);
    else
        std::copy(data + gapEnd_, data + gapEnd_ + (to - gapStart_), data + gapStart_);
    gapEnd_ += to - gapStart_;
    gapStart_ = to;
}

void GapText::widenGap(int length)
{
    if (gapLength() >= length)
        return;
    // Grows beyond the need, by half the text plus 16, so that later edits seldom insert; for size
    // 100, an empty gap and length 5, the gap becomes 71.
    const int wider = length + size() / 2 + 16;
    buffer_.insert(gapEnd_, QString(wider - gapLength(), QChar()));
    gapEnd_ = gapStart_ + wider;
}

void GapText::replace(int start, int end, const QString& string)
{
    start = std::clamp(start, 0, size());
    end = std::clamp(end, start, size());
    // Moving the gap to end and then setting gapStart_ to start drops [start, end) into the gap
    // without copying it.
    moveGap(end);
    gapStart_ = start; // the replaced text joins the gap
    widenGap(int(string.size()));
    std::copy(string.begin(), string.end(), buffer_.data() + gapStart_);
    gapStart_ += int(string.size());
}

} // namespace office
