/*
 * Keeps the text as a written prefix plus the untouched rest of the string as read; mid reads
 * across both, replace moves read text into the prefix only up to the write's end, and tail
 * returns whichever single string holds the asked-for part.
 */
#include "ForwardText.h"

#include <algorithm>

QString ForwardText::mid(int from, int length) const
{
    const int end = length < 0 ? size() : std::min(from + length, size());
    from = std::max(from, 0);
    const int written = int(m_written.size());
    QString part;
    if (from < std::min(end, written))
        part = m_written.mid(from, std::min(end, written) - from);
    const int restFrom = std::max(from, written);
    if (end > restFrom)
        part += QStringView(m_read).mid(restFrom - written + m_rest, end - restFrom);
    return part;
}

void ForwardText::replace(int start, int length, const QString &value)
{
    take(start + length);
    m_written.replace(start, length, value);
}

ForwardText::Tail ForwardText::tail(int from)
{
    if (from < m_written.size())
        take(size()); // a place already written over: the whole text in one string
    if (m_rest == m_read.size())
        return {m_written, 0};
    return {m_read, int(m_written.size()) - m_rest};
}

void ForwardText::take(int end)
{
    const int count = std::min(end - int(m_written.size()), int(m_read.size()) - m_rest);
    if (count <= 0)
        return;
    m_written.append(m_read.constData() + m_rest, count);
    m_rest += count;
}
