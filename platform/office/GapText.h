#pragma once

#include <QString>

namespace office {

// A text whose edits come mostly one after another from its start to its
// end, as a conversion writes through a story: it keeps a gap at the last
// edit, so that an edit costs its distance from the one before and what it
// writes, not the length of the text after it.
class GapText {
public:
    explicit GapText(QString text = {});

    int size() const { return int(buffer_.size()) - gapLength(); }
    QChar operator[](int at) const { return at < gapStart_ ? buffer_[at] : buffer_[at + gapLength()]; }
    // [from, from + length) of the text, as QString::mid cuts it.
    QString mid(int from, int length) const;
    // [start, end) becomes `string`.
    void replace(int start, int end, const QString& string);
    QString toString() const;

    // The text from `from` on, held in `string` from `from - shift` on,
    // without a copy (the string holds other characters before that).
    struct Tail {
        const QString& string;
        int shift;
    };
    Tail tail(int from);

private:
    int gapLength() const { return gapEnd_ - gapStart_; }
    void moveGap(int to);
    void widenGap(int length);

    QString buffer_;
    int gapStart_ = 0;
    int gapEnd_ = 0;
};

} // namespace office
