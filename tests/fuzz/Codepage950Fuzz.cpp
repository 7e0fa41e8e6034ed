// Code page 950 both ways: decoding any bytes, and encoding any UTF-16 text
// (lone surrogates included) with one code or "?" for every character.
#include "Codepage950.h"
#include "FuzzInput.h"

namespace {

// Characters of text: a surrogate pair counts once, a lone surrogate too.
qsizetype characterCount(const QString &text)
{
    qsizetype count = 0;
    for (qsizetype at = 0; at < text.size(); ++count)
        at += text[at].isHighSurrogate() && at + 1 < text.size() && text[at + 1].isLowSurrogate() ? 2 : 1;
    return count;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = fuzz::bytesOf(data, size);
    const QString decoded = codepage950::toUnicode(bytes);
    if (decoded.size() > bytes.size())
        fuzz::fail("decoding makes at most one character of each byte");

    const QString text = fuzz::utf16Of(data, size);
    const QByteArray encoded = codepage950::fromUnicode(text);
    // Every code decodes to one character of the BMP, "?" included.
    if (codepage950::toUnicode(encoded).size() != characterCount(text))
        fuzz::fail("encoding gives every character one code or \"?\"", text);
    if (codepage950::fromUnicode(codepage950::toUnicode(encoded)) != encoded)
        fuzz::fail("encoded text decodes and encodes back to the same bytes", text);
    return 0;
}
