#include "MissingLogFile.h"

#include "Codepage950.h"

#include <QSet>

#include <algorithm>

namespace missinglog {
namespace {

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t';
}

bool isLineBreak(QChar c)
{
    return c == u'\r' || c == u'\n';
}

// Reads fields from a decoded log, one at a time.
class FieldReader {
public:
    explicit FieldReader(const QString &text) : text(text) {}

    // The next field, or nullopt at the end of the text.
    std::optional<QString> next()
    {
        while (at < text.size() && (isBlank(text[at]) || isLineBreak(text[at])))
            ++at;
        if (at >= text.size())
            return std::nullopt;
        return text[at] == u'"' ? quoted() : unquoted();
    }

private:
    QString quoted()
    {
        if (const std::optional<QString> whole = wholeLine())
            return *whole;
        const qsizetype start = ++at;
        while (at < text.size() && text[at] != u'"' && !isLineBreak(text[at]))
            ++at;
        const QString field = text.mid(start, at - start);
        while (at < text.size() && text[at] != u',' && !isLineBreak(text[at]))
            ++at;
        skipComma();
        return field;
    }

    QString unquoted()
    {
        const qsizetype start = at;
        while (at < text.size() && text[at] != u',' && !isLineBreak(text[at]))
            ++at;
        qsizetype end = at;
        while (end > start && isBlank(text[end - 1]))
            --end;
        skipComma();
        return text.mid(start, end - start);
    }

    // A line that starts and ends with a quote is one entry, whatever quotes
    // and commas stand inside it (the writers escape nothing).
    std::optional<QString> wholeLine()
    {
        if (!startsLine())
            return std::nullopt;
        qsizetype end = at + 1;
        while (end < text.size() && !isLineBreak(text[end]))
            ++end;
        if (end - at < 2 || text[end - 1] != u'"')
            return std::nullopt;
        const QString field = text.mid(at + 1, end - at - 2);
        at = end;
        return field;
    }

    // Whether only blanks stand between the line's start and the field.
    bool startsLine() const
    {
        qsizetype before = at;
        while (before > 0 && isBlank(text[before - 1]))
            --before;
        return before == 0 || isLineBreak(text[before - 1]);
    }

    void skipComma()
    {
        if (at < text.size() && text[at] == u',')
            ++at;
    }

    const QString &text;
    qsizetype at = 0;
};

// The file's lines, each with its own line break (CR LF, LF or CR).
QList<QByteArray> linesOf(const QByteArray &bytes)
{
    QList<QByteArray> lines;
    qsizetype start = 0;
    while (start < bytes.size()) {
        qsizetype end = start;
        while (end < bytes.size() && bytes[end] != '\r' && bytes[end] != '\n')
            ++end;
        if (end < bytes.size())
            end += bytes[end] == '\r' && end + 1 < bytes.size() && bytes[end + 1] == '\n' ? 2 : 1;
        lines.append(bytes.mid(start, end - start));
        start = end;
    }
    return lines;
}

} // namespace

std::filesystem::path missingLogFile(const std::filesystem::path &windowsDir)
{
    return windowsDir / "usrglyf.txt";
}

QStringList parseEntries(const QByteArray &bytes)
{
    const QString text = codepage950::toUnicode(bytes);
    FieldReader reader(text);
    QStringList entries;
    while (const std::optional<QString> field = reader.next())
        if (!field->isEmpty())
            entries.append(*field);
    return entries;
}

bool fits(const QString &entry)
{
    if (entry.isEmpty() || entry.contains(u'"') || entry.contains(u'\r') || entry.contains(u'\n'))
        return false;
    return codepage950::toUnicode(codepage950::fromUnicode(entry)) == entry;
}

QByteArray entryLine(const QString &entry)
{
    return '"' + codepage950::fromUnicode(entry) + "\"\r\n";
}

std::optional<QStringList> readEntries(const std::filesystem::path &file)
{
    const std::optional<QByteArray> bytes = lockedfile::read(file);
    if (!bytes)
        return std::nullopt;
    return parseEntries(*bytes);
}

lockedfile::Update appendEntries(const std::filesystem::path &file, const QStringList &entries)
{
    return lockedfile::update(file, [&](QByteArray &bytes) {
        QSet<QString> present;
        for (const QString &entry : parseEntries(bytes))
            present.insert(entry);
        QByteArray added;
        for (const QString &entry : entries) {
            if (!fits(entry) || present.contains(entry))
                continue;
            present.insert(entry);
            added += entryLine(entry);
        }
        if (added.isEmpty())
            return false;
        if (!bytes.isEmpty() && !bytes.endsWith('\n') && !bytes.endsWith('\r'))
            bytes += "\r\n";
        bytes += added;
        return true;
    });
}

lockedfile::Update removeEntries(const std::filesystem::path &file,
                                 const std::function<bool(const QString &)> &keep)
{
    return lockedfile::update(file, [&](QByteArray &bytes) {
        QByteArray kept;
        bool dropped = false;
        // Code page 950 has no CR or LF inside a character: the lines can be
        // cut in the bytes, and a line whose entries all stay keeps its own.
        for (QByteArray line : linesOf(bytes)) {
            const QStringList entries = parseEntries(line);
            if (entries.isEmpty())
                continue; // a blank line
            const auto stays = std::count_if(entries.cbegin(), entries.cend(), keep);
            if (stays == entries.size()) {
                if (!line.endsWith('\n') && !line.endsWith('\r'))
                    line += "\r\n";
                kept += line;
                continue;
            }
            dropped = true;
            for (const QString &entry : entries)
                if (keep(entry))
                    kept += entryLine(entry);
        }
        if (!dropped)
            return false;
        bytes = kept;
        return true;
    });
}

} // namespace missinglog
