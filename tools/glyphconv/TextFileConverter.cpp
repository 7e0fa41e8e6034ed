#include "TextFileConverter.h"

#include "CodeMapping.h"
#include "Codepage950.h"
#include "NewFile.h"
#include "RuntimeErrors.h"

#include <QFile>

#include <unistd.h>

namespace {

constexpr std::int32_t unknown = -2;
constexpr std::int32_t keep = -1;
constexpr std::size_t codeCount = 0x10000;
// The most bytes read at once: a file without line breaks is streamed.
constexpr qint64 pieceSize = 64 * 1024;

// Code page 950's double-byte codes: a lead byte 81-FE, a trail byte 40-7E
// or A1-FE.
bool isLeadByte(unsigned char byte)
{
    return byte >= 0x81 && byte <= 0xFE;
}

bool isTrailByte(unsigned char byte)
{
    return (byte >= 0x40 && byte <= 0x7E) || (byte >= 0xA1 && byte <= 0xFE);
}

// Whether the bytes end in a lead byte that starts a code of its own (not
// the trail byte of the code before it).
bool endsInLeadByte(QByteArrayView bytes)
{
    qsizetype i = 0;
    while (i < bytes.size()) {
        const bool pair = isLeadByte(std::uint8_t(bytes[i])) && i + 1 < bytes.size() && isTrailByte(std::uint8_t(bytes[i + 1]));
        if (!pair && i + 1 == bytes.size())
            return isLeadByte(std::uint8_t(bytes[i]));
        i += pair ? 2 : 1;
    }
    return false;
}

std::size_t codeOf(QByteArrayView code)
{
    return code.size() == 1 ? std::size_t(std::uint8_t(code[0]))
                            : std::size_t(std::uint8_t(code[0])) << 8 | std::uint8_t(code[1]);
}

} // namespace

TextFileConverter::TextFileConverter(CodeMapping &mapping)
    : m_mapping(mapping)
    , m_codes(codeCount, unknown)
{
}

bool TextFileConverter::ConvertTextFile(const std::filesystem::path &source, const std::filesystem::path &destination,
                                        const bool &stopRequested)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        throw runtimeError::fileNotFound();
    // The copy is a new file: a file or a link planted at its name is
    // neither written into nor followed.
    const int descriptor = lockedfile::createNewFile(destination);
    QFile out;
    if (descriptor < 0 || !out.open(descriptor, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle)) {
        if (descriptor >= 0)
            ::close(descriptor);
        throw runtimeError::pathFileAccess();
    }
    QByteArray converted;
    QByteArray piece;
    while (!in.atEnd()) {
        // A line, or a bounded piece of a long one; a lead byte that ends
        // the piece waits for its trail byte in the next.
        piece += in.readLine(pieceSize + 1);
        qsizetype whole = piece.size();
        if (!in.atEnd() && endsInLeadByte(piece))
            --whole;
        converted.clear();
        convertLine(QByteArrayView(piece).first(whole), converted);
        piece.remove(0, whole);
        if (out.write(converted) != converted.size())
            throw runtimeError::pathFileAccess();
        if (stopRequested) {
            out.close();
            std::error_code ignored;
            std::filesystem::remove(destination, ignored);
            return false;
        }
    }
    if (!out.flush())
        throw runtimeError::pathFileAccess();
    return true;
}

void TextFileConverter::convertLine(QByteArrayView line, QByteArray &out)
{
    for (qsizetype i = 0; i < line.size();) {
        const auto byte = std::uint8_t(line[i]);
        const qsizetype length = isLeadByte(byte) && i + 1 < line.size() && isTrailByte(std::uint8_t(line[i + 1])) ? 2 : 1;
        const QByteArrayView code = line.sliced(i, length);
        if (const QByteArray *replacement = replacementFor(code))
            out.append(*replacement);
        else
            out.append(code);
        i += length;
    }
}

const QByteArray *TextFileConverter::replacementFor(QByteArrayView code)
{
    std::int32_t &slot = m_codes[codeOf(code)];
    if (slot == unknown) {
        slot = keep;
        const QString character = codepage950::toUnicode(code);
        if (character.size() == 1 && character != QChar::ReplacementCharacter) {
            if (const auto formula = m_mapping.formulaFor(character)) {
                slot = std::int32_t(m_replacements.size());
                m_replacements.push_back(codepage950::fromUnicode(*formula));
            }
        }
    }
    return slot == keep ? nullptr : &m_replacements[std::size_t(slot)];
}
