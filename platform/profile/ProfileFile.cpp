/*
 * Holds a settings file as a list of lines. Each line keeps its original bytes and its line break,
 * with its kind, name and value decoded from code page 950 beside them. contents() joins the bytes
 * back, so lines no edit touched are written out byte for byte. Lookups take the first section
 * whose name matches, then the first key before the next header, folding case for ASCII only.
 * setValue rewrites that key line or inserts a new one using the file's own line break.
 */
#include "ProfileFile.h"

#include "Codepage950.h"

#include <algorithm>

namespace {

QStringView trimmedBlanks(QStringView text)
{
    while (!text.isEmpty() && ProfileFile::isBlank(text.front()))
        text = text.sliced(1);
    while (!text.isEmpty() && ProfileFile::isBlank(text.back()))
        text.chop(1);
    return text;
}

// Windows compares names of the A functions this way: only A-Z fold.
QChar foldAscii(QChar c)
{
    return c >= u'A' && c <= u'Z' ? QChar(c.unicode() + (u'a' - u'A')) : c;
}

bool sameName(QStringView a, QStringView b)
{
    // The four-iterator std::equal also requires equal lengths, so "Abc" matches "aBC" but not
    // "Abcd", and non-ASCII letters must match exactly.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](QChar x, QChar y) { return foldAscii(x) == foldAscii(y); });
}

QByteArray keyLine(QStringView key, QStringView value)
{
    return codepage950::fromUnicode(key) + '=' + codepage950::fromUnicode(value);
}

bool isLineBreak(char c)
{
    return c == '\r' || c == '\n';
}

bool holdsLineBreakOrNul(QStringView text)
{
    return text.contains(u'\r') || text.contains(u'\n') || text.contains(QChar(0));
}

} // namespace

bool ProfileFile::isBlank(QChar c)
{
    return c == u' ' || c == u'\t';
}

bool ProfileFile::readsBack(QStringView section, QStringView key, QStringView value)
{
    // Each refusal keeps a written line parsing back as the same line. A break would split it, a
    // NUL cuts the value, "]" ends the section name, "=" splits the key, and a leading "[" turns
    // the key line into a section header.
    return !holdsLineBreakOrNul(section) && !holdsLineBreakOrNul(key)
        && !holdsLineBreakOrNul(value) && !section.contains(u']') && !key.contains(u'=')
        && !trimmedBlanks(key).startsWith(u'[');
}

ProfileFile::ProfileFile(QByteArrayView contents)
{
    qsizetype start = 0;
    while (start < contents.size()) {
        qsizetype end = start;
        while (end < contents.size() && !isLineBreak(contents[end]))
            ++end;
        qsizetype next = end;
        // CR LF counts as one break, but LF then CR counts as two, leaving an empty line between
        // them; the last line may end in no break at all.
        if (next < contents.size() && contents[next] == '\r')
            ++next;
        if (next < contents.size() && contents[next] == '\n')
            ++next;
        lines.push_back(parseLine(contents.sliced(start, end - start).toByteArray(),
                                  contents.sliced(end, next - end).toByteArray()));
        start = next;
    }
}

ProfileFile::Line ProfileFile::parseLine(QByteArray bytes, QByteArray end)
{
    Line line;
    line.bytes = std::move(bytes);
    line.end = std::move(end);
    const QString text = codepage950::toUnicode(line.bytes);
    const QStringView body = trimmedBlanks(text);
    if (body.isEmpty()) {
        line.kind = Kind::Blank;
    } else if (body.front() == u'[') {
        QStringView name = body.sliced(1);
        // "[ Name ] x" gives "Name"; with no "]" the name runs to the end of the line.
        if (const qsizetype close = name.indexOf(u']'); close >= 0)
            name.truncate(close);
        line.kind = Kind::Section;
        line.name = trimmedBlanks(name).toString();
    } else if (const qsizetype equals = body.indexOf(u'='); equals >= 0) {
        QStringView value = body.sliced(equals + 1);
        if (const qsizetype nul = value.indexOf(QChar(0)); nul >= 0)
            value.truncate(nul);
        line.kind = Kind::Key;
        line.name = trimmedBlanks(body.first(equals)).toString();
        line.value = trimmedBlanks(value).toString();
    }
    return line;
}

QByteArray ProfileFile::contents() const
{
    QByteArray bytes;
    for (const Line &line : lines)
        bytes += line.bytes + line.end;
    return bytes;
}

std::optional<qsizetype> ProfileFile::findSection(QStringView name) const
{
    for (qsizetype i = 0; i < qsizetype(lines.size()); ++i) {
        if (lines[i].kind == Kind::Section && sameName(lines[i].name, name))
            return i;
    }
    return std::nullopt;
}

qsizetype ProfileFile::sectionEnd(qsizetype header) const
{
    qsizetype end = header + 1;
    while (end < qsizetype(lines.size()) && lines[end].kind != Kind::Section)
        ++end;
    return end;
}

std::optional<qsizetype> ProfileFile::findKey(qsizetype header, QStringView key) const
{
    const qsizetype end = sectionEnd(header);
    for (qsizetype i = header + 1; i < end; ++i) {
        if (lines[i].kind == Kind::Key && sameName(lines[i].name, key))
            return i;
    }
    return std::nullopt;
}

std::optional<QString> ProfileFile::value(QStringView section, QStringView key) const
{
    const auto header = findSection(trimmedBlanks(section));
    if (!header)
        return std::nullopt;
    const auto line = findKey(*header, trimmedBlanks(key));
    if (!line)
        return std::nullopt;
    return lines[*line].value;
}

void ProfileFile::setValue(QStringView section, QStringView key, QStringView value)
{
    section = trimmedBlanks(section);
    key = trimmedBlanks(key);
    const auto header = findSection(section);
    if (!header) {
        insertLine(qsizetype(lines.size()), '[' + codepage950::fromUnicode(section) + ']');
        insertLine(qsizetype(lines.size()), keyLine(key, value));
        return;
    }
    if (const auto found = findKey(*header, key)) {
        Line &line = lines[*found];
        // The key keeps the spelling already in the file and its line break, but any blanks around
        // the old name or value are dropped.
        line = parseLine(keyLine(line.name, value), line.end);
        return;
    }
    qsizetype last = sectionEnd(*header) - 1;
    // Stops at the header at the latest. The new key goes after the section's last non-blank line,
    // so blank lines before the next header stay between sections.
    while (lines[last].kind == Kind::Blank)
        --last;
    insertLine(last + 1, keyLine(key, value));
}

QByteArray ProfileFile::lineBreak() const
{
    const auto ended = std::find_if(lines.begin(), lines.end(),
                                    [](const Line &line) { return !line.end.isEmpty(); });
    // A file that uses LF alone gets LF on new lines; an empty file, or a single line without a
    // break, gets CR LF.
    return ended == lines.end() ? QByteArray("\r\n") : ended->end;
}

void ProfileFile::insertLine(qsizetype at, QByteArray bytes)
{
    const QByteArray end = lineBreak();
    // A last line without a break first gets one, so the new line does not run on from it; the new
    // line itself always ends in a break.
    if (at > 0 && lines[at - 1].end.isEmpty())
        lines[at - 1].end = end;
    lines.insert(lines.begin() + at, parseLine(std::move(bytes), end));
}
