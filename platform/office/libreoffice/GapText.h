#pragma once

#include <QString>

namespace office::libreoffice {

// A text whose edits come mostly one after another from its start to its
// end, as a conversion writes through a story: it keeps a gap at the last
// edit, so that an edit costs its distance from the one before and what it
// writes, not the length of the text after it.
class GapText {
public:
    explicit GapText(QString text = {});

    int size() const { return int(buffer_.size()) - (gapEnd_ - gapStart_); }
    QChar operator[](int at) const { return at < gapStart_ ? buffer_[at] : buffer_[at + gapEnd_ - gapStart_]; }
    // [start, end) becomes `string`.
    void replace(int start, int end, const QString& string);
    QString toString() const;

private:
    void moveGap(int to);
    void widenGap(int length);

    QString buffer_;
    int gapStart_ = 0;
    int gapEnd_ = 0;
};

} // namespace office::libreoffice
