#pragma once

#include <QString>

// A text written over from its start towards its end, as a converter goes
// through a story: the text after the last write stays the text as read, so
// that a write costs what it writes and not the length of the text after it.
class ForwardText {
public:
    explicit ForwardText(QString text)
        : m_read(std::move(text))
    {
    }

    int size() const { return int(m_written.size() + m_read.size()) - m_rest; }
    // [from, from + length) of the text, as QString::mid cuts it.
    QString mid(int from, int length) const;
    // [start, start + length) of the text becomes `value`.
    void replace(int start, int length, const QString &value);

    // The text from `from` on, held in `string` from `from - shift` on.
    struct Tail {
        const QString &string;
        int shift;
    };
    Tail tail(int from);

private:
    // Takes the text as read into the written text up to `end`.
    void take(int end);

    QString m_written; // the text's start, as written
    QString m_read;    // the text as read
    int m_rest = 0;    // where the text after m_written starts in m_read
};
