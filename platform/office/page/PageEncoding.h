#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

namespace office::page {

// The character encoding of a page file: UTF-8, or code page 950 (Big5) for a
// page that declares Big5 in a <meta> charset, or that declares nothing and is
// no valid UTF-8. The parser reads UTF-8, so a Big5 page is parsed as its
// UTF-8 text with a map back to its own bytes; what is written into it is
// encoded back, characters that Big5 lacks as numeric references.
class PageEncoding {
public:
    // An empty page's: UTF-8, no text.
    PageEncoding() = default;
    // Reads the encoding of the file's bytes and makes their UTF-8 text.
    explicit PageEncoding(const QByteArray &file);

    bool isBig5() const { return big5; }
    const QByteArray &utf8() const { return text; }
    // The file offset of an offset into utf8() (at a character's start).
    int fileOffset(int utf8Offset) const;
    // Text or markup as the file's bytes.
    QByteArray encode(const QString &text) const;
    // Whether the file's bytes before an offset into utf8() end in a Big5
    // lead byte that stands alone, which would pair with a trail byte
    // written right after it.
    bool endsInLoneByte(int utf8Offset) const;
    // Whether a byte pairs with a Big5 lead byte before it.
    static bool isTrailByte(char byte);

private:
    bool big5 = false;
    QByteArray text;
    std::vector<int> offsets; // Big5: the file offset of each byte of `text`, and of its end
};

} // namespace office::page
