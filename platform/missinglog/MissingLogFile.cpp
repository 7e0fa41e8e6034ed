#include "MissingLogFile.h"

#include "Codepage950.h"

#include <QSet>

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

    void skipComma()
    {
        if (at < text.size() && text[at] == u',')
            ++at;
    }

    const QString &text;
    qsizetype at = 0;
};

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
        for (const QString &entry : parseEntries(bytes)) {
            if (keep(entry))
                kept += entryLine(entry);
            else
                dropped = true;
        }
        if (!dropped)
            return false;
        bytes = kept;
        return true;
    });
}

} // namespace missinglog
