/*
 * Turns an RTF string into runs of text, each tagged with the font name the table gives for its
 * font number. Parser walks the string one character at a time and keeps a stack of group states,
 * each holding a destination and a font number. Font-table entries go into fontTable, and body
 * bytes collect until a flush decodes them as code page 950. A flush happens at every group edge
 * and font change, so each run has one font. RtfCellText keeps the runs, and plainText joins their
 * text.
 */
#include "RtfCellText.h"

#include "Codepage950.h"

#include <QByteArray>
#include <QHash>

namespace {

// A group with no \f gets this number. It is never stored in fontTable, so its runs get an empty
// font name.
constexpr int noFont = -1;

bool isAsciiLetter(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

bool isAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

int hexDigit(QChar c)
{
    if (isAsciiDigit(c))
        return c.unicode() - u'0';
    if (c >= u'a' && c <= u'f')
        return c.unicode() - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c.unicode() - u'A' + 10;
    return -1;
}

// Reads the RTF one token at a time and builds the runs.
class Parser {
public:
    explicit Parser(QStringView rtf) : rtf(rtf) {}

    std::vector<RtfRun> parse()
    {
        // A "}" with no open group, or a \' cut short at the end, stops the parse early. CR and LF
        // are skipped.
        while (pos < rtf.size() && !ended) {
            const QChar c = rtf[pos++];
            if (c == u'{')
                openGroup();
            else if (c == u'}')
                closeGroup();
            else if (c == u'\\')
                readControl();
            else if (c != u'\r' && c != u'\n')
                addCharacter(c);
        }
        flushBody();
        return runs;
    }

private:
    enum class Destination { Body, FontTable };

    struct Group {
        Destination destination = Destination::Body;
        int font = noFont;
    };

    void openGroup()
    {
        // The flush gives text before the group its old font. The pushed copy lets the group
        // inherit the current state and get it back at "}".
        flushBody();
        stack.push_back(current);
    }

    void closeGroup()
    {
        flushBody();
        // A "}" that matches no "{" ends the parse, and everything after it is ignored.
        if (stack.empty()) {
            ended = true;
            return;
        }
        current = stack.back();
        stack.pop_back();
    }

    void readControl()
    {
        if (pos >= rtf.size())
            return;
        const QChar c = rtf[pos];
        if (isAsciiLetter(c)) {
            readControlWord();
        } else if (c == u'\'') {
            readEscapedByte();
        } else {
            // Control symbols other than \\, \{ and \} are consumed and dropped. Those three
            // become literal bytes.
            ++pos;
            if (c == u'\\' || c == u'{' || c == u'}')
                addByte(char(c.unicode()));
        }
    }

    void readControlWord()
    {
        const qsizetype start = pos;
        while (pos < rtf.size() && isAsciiLetter(rtf[pos]))
            ++pos;
        const QStringView word = rtf.sliced(start, pos - start);
        const qsizetype numberStart = pos;
        if (pos < rtf.size() && rtf[pos] == u'-')
            ++pos;
        while (pos < rtf.size() && isAsciiDigit(rtf[pos]))
            ++pos;
        bool hasNumber = false;
        // With no digits the slice is empty and toInt fails, so a bare "\f" or "\f-" is ignored.
        const int number = rtf.sliced(numberStart, pos - numberStart).toInt(&hasNumber);
        if (pos < rtf.size() && rtf[pos] == u' ')
            ++pos;

        // Only fonttbl and f matter, and every other control word is skipped. Since fonttbl
        // changes only the current group's state, the body resumes when that group closes.
        if (word == u"fonttbl") {
            flushBody();
            current.destination = Destination::FontTable;
        } else if (word == u"f" && hasNumber) {
            if (current.destination == Destination::FontTable) {
                // Inside the table, \fN starts an entry whose name bytes collect until ";".
                entryNumber = number;
            } else {
                flushBody();
                // The flush keeps the text so far with the font it had.
                current.font = number;
            }
        }
    }

    void readEscapedByte()
    {
        ++pos; // the quote
        // \' needs two more characters, and fewer end the parse.
        if (pos + 2 > rtf.size()) {
            ended = true;
            return;
        }
        const int high = hexDigit(rtf[pos]);
        const int low = hexDigit(rtf[pos + 1]);
        pos += 2;
        // "\'a4" gives the byte 0xA4. A pair that is not hex is dropped without a byte.
        if (high >= 0 && low >= 0)
            addByte(char(high << 4 | low));
    }

    void addCharacter(QChar c)
    {
        // ";" closes an entry. A name without an entry number is discarded, but the name buffer is
        // still cleared.
        if (current.destination == Destination::FontTable && c == u';') {
            if (entryNumber != noFont)
                fontTable.insert(entryNumber, codepage950::toUnicode(entryName));
            entryName.clear();
        } else if (c.unicode() < 0x80) {
            addByte(char(c.unicode()));
        } else if (current.destination == Destination::Body) {
            // Pending bytes are decoded first to keep the order. Outside the body, a non-ASCII
            // character is dropped.
            decodeBytes();
            text += c;
        }
    }

    void addByte(char byte)
    {
        if (current.destination == Destination::FontTable)
            entryName.append(byte);
        else
            bytes.append(byte);
    }

    void decodeBytes()
    {
        // All pending bytes are decoded in one go, so a character split across escapes and literal
        // bytes comes out whole.
        text += codepage950::toUnicode(bytes);
        bytes.clear();
    }

    void flushBody()
    {
        decodeBytes();
        if (!text.isEmpty())
            runs.push_back({fontTable.value(current.font), text});
        text.clear();
    }

    QStringView rtf;
    qsizetype pos = 0;
    bool ended = false;
    Group current;
    std::vector<Group> stack;
    QHash<int, QString> fontTable;
    int entryNumber = noFont;
    QByteArray entryName;
    QByteArray bytes; // body bytes not yet decoded
    QString text;     // body text of the stretch so far
    std::vector<RtfRun> runs;
};

} // namespace

// The whole parse happens here, once.
RtfCellText::RtfCellText(QStringView rtf) : textRuns(Parser(rtf).parse()) {}

QString RtfCellText::plainText() const
{
    // The runs' text joined in order, with the font boundaries dropped.
    QString plain;
    for (const RtfRun &run : textRuns)
        plain += run.text;
    return plain;
}
