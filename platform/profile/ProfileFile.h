#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <optional>
#include <vector>

// The lines of a settings file in code page 950, as the profile functions read
// and edit them.
//
// Each line keeps its bytes and the line break that ended it ("\r\n", "\n", a
// lone "\r", or none on a last line without one), so contents() gives back the
// very bytes the file was made from, invalid Big5 and NUL bytes included, and
// an edit changes only the line it replaces or adds.
//
// A line is read after decoding (invalid bytes become U+FFFD or their private
// mapping), so a Big5 trail byte that happens to be '[' or ']' never cuts a name:
// - "[name]" starts a section. "[name" without "]" names the section up to the
//   end of the line; what follows the first "]" is ignored.
// - "key=value" inside a section is a key line: the key is the text before the
//   first "=", the value the text after it up to a NUL character (the value
//   ends there, as the C string handed back by the platform does).
// - Every other line is ignored, and so are key lines before the first section.
// Names and values lose their surrounding blanks (spaces and tabs; a full-width
// space is text). Names match ASCII case-insensitively: "FONT" finds "Font",
// while "Ｆont" finds neither. Of several sections with one name the first
// counts, and in it the first line of the key.
class ProfileFile {
public:
    explicit ProfileFile(QByteArrayView contents);

    QByteArray contents() const;

    // The value of `key` in `section`, or nullopt when either is missing.
    // Blanks around the names given are ignored.
    std::optional<QString> value(QStringView section, QStringView key) const;

    // Gives `key` in `section` the value, written as code page 950 bytes in
    // the form "key=value" (the value as given, blanks included).
    // - A key that stands in the section: its line is rewritten, with the key
    //   as the file spells it and the line's own line break.
    // - Else a new key line goes after the last non-blank line of the section,
    //   before any blank lines that close it.
    // - Else a line "[section]" and the key line go at the end of the file.
    // Added lines end with the file's first line break, or "\r\n" when the
    // file has none (as Windows writes them); a last line without a line break
    // gets one before a line added after it. The caller refuses names and
    // values that readsBack() turns down.
    void setValue(QStringView section, QStringView key, QStringView value);

    // Whether setValue() writes a line that reads back as this key of this
    // section with this value (less the blanks around it, and with "?" for
    // what code page 950 lacks). Not so with a CR, LF or NUL in any of them,
    // a "]" in the section, a "=" in the key, or a key that begins with "["
    // (the line would start a section).
    static bool readsBack(QStringView section, QStringView key, QStringView value);

    // Space or tab: what the file's syntax trims around names and values.
    static bool isBlank(QChar c);

private:
    enum class Kind { Blank, Section, Key, Other };

    struct Line {
        QByteArray bytes; // as they stand, without the line break
        QByteArray end;   // the line break, empty on a last line without one
        Kind kind = Kind::Other;
        QString name;     // section and key lines
        QString value;    // key lines
    };

    static Line parseLine(QByteArray bytes, QByteArray end);
    std::optional<qsizetype> findSection(QStringView name) const;
    std::optional<qsizetype> findKey(qsizetype header, QStringView key) const;
    qsizetype sectionEnd(qsizetype header) const;
    QByteArray lineBreak() const;
    void insertLine(qsizetype at, QByteArray bytes);

    std::vector<Line> lines;
};
