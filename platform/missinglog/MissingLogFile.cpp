#include "MissingLogFile.h"

#include "Codepage950.h"

#include <QSet>

#include <algorithm>
#include <vector>

namespace missinglog {
namespace {

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

bool isLineBreak(char c)
{
    return c == '\r' || c == '\n';
}

// Reads fields from a log's bytes, one at a time. The marks (quote, comma,
// blank, line break) are ASCII and neither code page 950 nor UTF-8 has an
// ASCII byte inside a character (950's trail bytes start at 0x40), so the
// fields are cut in the bytes; a field is decoded on its own, and a byte that
// maps to nothing stays in its field.
class FieldReader {
public:
    explicit FieldReader(const QByteArray &bytes) : text(bytes) {}

    // The next field's bytes, or nullopt at the end of the bytes.
    std::optional<QByteArray> next()
    {
        while (at < text.size() && (isBlank(text[at]) || isLineBreak(text[at])))
            ++at;
        if (at >= text.size())
            return std::nullopt;
        return text[at] == '"' ? quoted() : unquoted();
    }

private:
    QByteArray quoted()
    {
        if (const std::optional<QByteArray> whole = wholeLine())
            return *whole;
        const qsizetype start = ++at;
        while (at < text.size() && text[at] != '"' && !isLineBreak(text[at]))
            ++at;
        const QByteArray field = text.mid(start, at - start);
        while (at < text.size() && text[at] != ',' && !isLineBreak(text[at]))
            ++at;
        skipComma();
        return field;
    }

    QByteArray unquoted()
    {
        const qsizetype start = at;
        while (at < text.size() && text[at] != ',' && !isLineBreak(text[at]))
            ++at;
        qsizetype end = at;
        while (end > start && isBlank(text[end - 1]))
            --end;
        skipComma();
        return text.mid(start, end - start);
    }

    // A line that starts and ends with a quote is one entry, whatever quotes
    // and commas stand inside it (the writers escape nothing).
    std::optional<QByteArray> wholeLine()
    {
        if (!startsLine())
            return std::nullopt;
        qsizetype end = at + 1;
        while (end < text.size() && !isLineBreak(text[end]))
            ++end;
        if (end - at < 2 || text[end - 1] != '"')
            return std::nullopt;
        const QByteArray field = text.mid(at + 1, end - at - 2);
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
        if (at < text.size() && text[at] == ',')
            ++at;
    }

    const QByteArray &text;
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

// The log and its companion, in the order of their encodings.
std::vector<std::filesystem::path> logFiles(const std::filesystem::path &log)
{
    return {log, companionFile(log)};
}

constexpr Encoding fileEncodings[] = {Encoding::Codepage950, Encoding::Utf8};

QString decode(const QByteArray &bytes, Encoding encoding)
{
    return encoding == Encoding::Codepage950 ? codepage950::toUnicode(bytes) : QString::fromUtf8(bytes);
}

QByteArray encode(const QString &text, Encoding encoding)
{
    return encoding == Encoding::Codepage950 ? codepage950::fromUnicode(text) : text.toUtf8();
}

void endLastLine(QByteArray &bytes)
{
    if (!bytes.isEmpty() && !bytes.endsWith('\n') && !bytes.endsWith('\r'))
        bytes += "\r\n";
}

// An entry and the bytes it was read from.
struct Field {
    QByteArray bytes;
    QString entry;
};

// The entries of a file's bytes, each with its own bytes.
QList<Field> fieldsOf(const QByteArray &bytes, Encoding encoding)
{
    // An editor may have put a byte order mark before the first line.
    const QByteArray text = encoding == Encoding::Utf8 && bytes.startsWith("\xEF\xBB\xBF") ? bytes.mid(3) : bytes;
    FieldReader reader(text);
    QList<Field> fields;
    while (const std::optional<QByteArray> field = reader.next())
        if (!field->isEmpty())
            fields.append({*field, decode(*field, encoding)});
    return fields;
}

// The file's bytes with the entries for which `keep` is true; nullopt when
// every entry stays.
std::optional<QByteArray> keptEntries(const QByteArray &bytes, Encoding encoding,
                                      const std::function<bool(const QString &)> &keep)
{
    QByteArray kept;
    bool dropped = false;
    // Neither code page 950 nor UTF-8 has a CR or LF inside a character: the
    // lines can be cut in the bytes, and a line whose entries all stay keeps
    // its own.
    for (QByteArray line : linesOf(bytes)) {
        const QList<Field> fields = fieldsOf(line, encoding);
        if (fields.isEmpty())
            continue; // a blank line
        const auto stays = std::count_if(fields.cbegin(), fields.cend(), [&](const Field &f) { return keep(f.entry); });
        if (stays == fields.size()) {
            endLastLine(line);
            kept += line;
            continue;
        }
        dropped = true;
        // An entry that stays goes on a line of its own in its own bytes
        // (re-encoding would turn a byte that maps to nothing into "?"); its
        // bytes hold no line break, and a quote in them makes the line one
        // that is read whole.
        for (const Field &field : fields)
            if (keep(field.entry))
                kept += '"' + field.bytes + "\"\r\n";
    }
    if (!dropped)
        return std::nullopt;
    return kept;
}

} // namespace

std::filesystem::path missingLogFile(const std::filesystem::path &windowsDir)
{
    return windowsDir / "usrglyf.txt";
}

std::filesystem::path companionFile(const std::filesystem::path &log)
{
    std::filesystem::path companion = log.parent_path() / log.stem();
    companion += ".utf8.txt";
    return companion;
}

QStringList parseEntries(const QByteArray &bytes, Encoding encoding)
{
    QStringList entries;
    for (const Field &field : fieldsOf(bytes, encoding))
        entries.append(field.entry);
    return entries;
}

bool fits(const QString &entry, Encoding encoding)
{
    if (entry.isEmpty() || entry.contains(u'"') || entry.contains(u'\r') || entry.contains(u'\n'))
        return false;
    return decode(encode(entry, encoding), encoding) == entry;
}

std::optional<Encoding> encodingFor(const QString &entry)
{
    for (const Encoding encoding : fileEncodings)
        if (fits(entry, encoding))
            return encoding;
    return std::nullopt;
}

QByteArray entryLine(const QString &entry, Encoding encoding)
{
    return '"' + encode(entry, encoding) + "\"\r\n";
}

std::optional<QStringList> readEntries(const std::filesystem::path &log)
{
    QStringList entries;
    const std::vector<std::filesystem::path> files = logFiles(log);
    for (size_t i = 0; i < files.size(); ++i) {
        const std::optional<QByteArray> bytes = lockedfile::read(files[i]);
        if (!bytes)
            return std::nullopt;
        entries += parseEntries(*bytes, fileEncodings[i]);
    }
    return entries;
}

lockedfile::Update appendEntries(const std::filesystem::path &log, const QStringList &entries)
{
    return lockedfile::update(logFiles(log), [&](std::vector<QByteArray> &files) {
        QSet<QString> present;
        for (size_t i = 0; i < files.size(); ++i)
            for (const QString &entry : parseEntries(files[i], fileEncodings[i]))
                present.insert(entry);
        std::vector<QByteArray> added(files.size());
        for (const QString &entry : entries) {
            const std::optional<Encoding> encoding = encodingFor(entry);
            if (!encoding || present.contains(entry))
                continue;
            present.insert(entry);
            added[size_t(*encoding)] += entryLine(entry, *encoding);
        }
        bool any = false;
        for (size_t i = 0; i < files.size(); ++i) {
            if (added[i].isEmpty())
                continue;
            endLastLine(files[i]);
            files[i] += added[i];
            any = true;
        }
        return any;
    });
}

lockedfile::Update removeEntries(const std::filesystem::path &log,
                                 const std::function<bool(const QString &)> &keep)
{
    return lockedfile::update(logFiles(log), [&](std::vector<QByteArray> &files) {
        bool any = false;
        for (size_t i = 0; i < files.size(); ++i) {
            if (std::optional<QByteArray> kept = keptEntries(files[i], fileEncodings[i], keep)) {
                files[i] = *std::move(kept);
                any = true;
            }
        }
        return any;
    });
}

} // namespace missinglog
