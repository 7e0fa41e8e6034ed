#include "Codepage950.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include <algorithm>

namespace codepage950 {
namespace {

// ICU's "windows-950" table: glibc's CP950 and ICU's IBM "cp950" both
// mis-map the user-defined rows.
constexpr const char *codecName = "windows-950";

QStringEncoder &encoder()
{
    thread_local QStringEncoder encoder(codecName, QStringConverter::Flag::Stateless);
    return encoder;
}

bool isLeadByte(char byte)
{
    return uchar(byte) >= 0x81 && uchar(byte) <= 0xFE;
}

// Characters in encoded bytes: a lead byte and its trail byte make one.
qsizetype characterCount(QByteArrayView bytes)
{
    qsizetype count = 0;
    for (qsizetype at = 0; at < bytes.size(); at += isLeadByte(bytes[at]) ? 2 : 1)
        ++count;
    return count;
}

// Characters in text: a surrogate pair counts once, a lone surrogate too.
qsizetype characterCount(QStringView text)
{
    qsizetype count = 0;
    for (qsizetype at = 0; at < text.size(); ++count)
        at += text[at].isHighSurrogate() && at + 1 < text.size() && text[at + 1].isLowSurrogate() ? 2 : 1;
    return count;
}

// One character at a time: what the codec gives nothing for becomes "?".
QByteArray encodeEachCharacter(QStringView text)
{
    QByteArray bytes;
    for (qsizetype at = 0; at < text.size();) {
        const bool pair = text[at].isHighSurrogate() && at + 1 < text.size() && text[at + 1].isLowSurrogate();
        const qsizetype length = pair ? 2 : 1;
        const QByteArray code = text[at].isSurrogate() && !pair ? QByteArray() : encoder().encode(text.sliced(at, length));
        bytes += code.isEmpty() ? QByteArray("?") : code;
        at += length;
    }
    return bytes;
}

} // namespace

QString toUnicode(QByteArrayView bytes)
{
    // Bytes below 0x80 are ASCII in code page 950: such text needs no
    // converter, whose table takes a millisecond to load.
    if (std::all_of(bytes.begin(), bytes.end(), [](char byte) { return uchar(byte) < 0x80; }))
        return QString::fromLatin1(bytes);
    // ICU holds back a lead byte cut off at the end of the input; a line feed
    // after the input makes it come out as U+FFFD, and is then taken off.
    thread_local QStringDecoder decoder(codecName, QStringConverter::Flag::Stateless);
    QByteArray terminated(bytes.data(), bytes.size());
    terminated.append('\n');
    QString text = decoder.decode(terminated);
    decoder.resetState();
    text.chop(1);
    return text;
}

QByteArray fromUnicode(QStringView text)
{
    // ICU writes "?" for most characters without a code, but skips the
    // default-ignorable ones (U+200B, U+FEFF, variation selectors, ...) and
    // lone surrogates. Every character gives one code or "?": when the count
    // falls short, the text is encoded again character by character.
    QByteArray bytes = encoder().encode(text);
    if (characterCount(bytes) != characterCount(text))
        bytes = encodeEachCharacter(text);
    return bytes;
}

} // namespace codepage950
