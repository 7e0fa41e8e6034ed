/*
 * Implements a gap buffer: buffer_ holds the text around an unused stretch [gapStart_, gapEnd_),
 * toString joins the parts on either side, and replace moves the gap to the edit, absorbs the
 * replaced text, widens the gap if needed and writes at its start.
 */
#include "GapText.h"

#include <algorithm>

namespace office::libreoffice {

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

void GapText::moveGap(int to)
{
    QChar* data = buffer_.data();
    if (to < gapStart_)
        std::copy_backward(data + to, data + gapStart_, data + gapEnd_);
    else
        std::copy(data + gapEnd_, data + gapEnd_ + (to - gapStart_), data + gapStart_);
    gapEnd_ += to - gapStart_;
    gapStart_ = to;
}

void GapText::widenGap(int length)
{
    if (gapEnd_ - gapStart_ >= length)
        return;
    // Example: inserting 3 characters into 100 with no gap gives a gap of 3 + 50 + 16 = 69.
    const int wider = length + size() / 2 + 16;
    buffer_.insert(gapEnd_, QString(wider - (gapEnd_ - gapStart_), QChar()));
    gapEnd_ = gapStart_ + wider;
}

void GapText::replace(int start, int end, const QString& string)
{
    start = std::clamp(start, 0, size());
    end = std::clamp(end, start, size());
    moveGap(end);
    gapStart_ = start; // the replaced text joins the gap
    widenGap(int(string.size()));
    std::copy(string.begin(), string.end(), buffer_.data() + gapStart_);
    gapStart_ += int(string.size());
}

} // namespace office::libreoffice
