#pragma once

#include <QByteArray>

#include <cstdint>
#include <filesystem>
#include <vector>

class CodeMapping;

// Converts a plain-text file in code page 950 byte for byte: every character
// code that the mapping replaces becomes its formula in code page 950, every
// other byte is written as it stands (line breaks, duplicate codes, bytes
// that form no character). Each distinct code is looked up once.
class TextFileConverter
{
public:
    explicit TextFileConverter(CodeMapping &mapping);

    // Writes the converted copy of source to destination, a new file (a
    // file or link of that name is never written into: 75), reading at most
    // 64 KiB at a time.
    // stopRequested is tested after each line (a line ends after its LF, or
    // at the end of the file) and each 64 KiB of a longer one; once it is set, the
    // copy is closed, deleted, and false returned. A source that cannot be
    // read fails with 53, a destination that cannot be written with 75.
    bool ConvertTextFile(const std::filesystem::path &source, const std::filesystem::path &destination,
                         const bool &stopRequested);

private:
    // The bytes that replace the code of 1 or 2 bytes, or null to keep them.
    const QByteArray *replacementFor(QByteArrayView code);
    void convertLine(QByteArrayView line, QByteArray &out);

    CodeMapping &m_mapping;
    // By code (one byte, or lead byte * 256 + trail byte): unknown, keep, or
    // an index into m_replacements.
    std::vector<std::int32_t> m_codes;
    std::vector<QByteArray> m_replacements;
};
