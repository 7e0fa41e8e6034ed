#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

namespace office::page {

// The character encoding of a page file: the charset a <meta> in its first
// bytes declares (code page 950 for Big5, else UTF-8); without one, UTF-8
// when its bytes are UTF-8, or nearly so (many well-formed characters for
// each stray byte: a "café" in Latin-1 in a UTF-8 page), else Big5, a guess.
// A guess holds for the bytes it was made from: a changed page declares the
// encoding it was read in. The parser reads
// UTF-8, so a Big5 page, or one with stray bytes, is parsed as its UTF-8 text
// with a map back to its own bytes (a stray byte reads as U+FFFD and is kept
// as it is); what is written into it is encoded back, characters that Big5
// lacks as numeric references.
class PageEncoding {
public:
    // An empty page's: UTF-8, no text.
    PageEncoding() = default;
    // Decides the encoding of the file's bytes and makes their UTF-8 text.
    explicit PageEncoding(const QByteArray &file);
    // The file's bytes in the encoding `decided` for an earlier version of
    // them, so that an edit never changes how the rest of the page reads.
    PageEncoding(const QByteArray &file, const PageEncoding &decided);

    // How many of a page's first bytes a declaration is looked for in.
    static constexpr qsizetype declarationWindow = 1024;

    bool isBig5() const { return big5; }
    // Read as Big5 without a declaration saying so.
    bool isGuessedBig5() const { return big5 && !declared; }
    // Read by a guess that other bytes could turn: undeclared, and Big5 or
    // UTF-8 with stray bytes.
    bool isGuessed() const { return !declared && (big5 || !offsets.empty()); }
    // Where the charset name of the declaration ends in the file; 0 when
    // the page is undeclared.
    int declarationEnd() const { return declaredEnd; }
    // The <meta> that declares the encoding the page is read in.
    QString declaration() const;
    const QByteArray &utf8() const { return text; }
    // The file offset of an offset into utf8() (at a character's start).
    int fileOffset(int utf8Offset) const;
    // Text or markup as the file's bytes.
    QByteArray encode(const QString &text) const;
    // Whether the file's bytes before an offset into utf8() end in a byte
    // that stands alone (a Big5 lead byte, a stray byte of a UTF-8 page),
    // which would pair with a byte written right after it.
    bool endsInLoneByte(int utf8Offset) const;
    // Whether a byte pairs with such a byte before it.
    bool pairsWithLoneByte(char byte) const;

private:
    void read(const QByteArray &file);
    void readBig5(const QByteArray &file);
    void readUtf8(const QByteArray &file);

    bool big5 = false;
    bool declared = false;
    int declaredEnd = 0;
    QByteArray text;
    std::vector<int> offsets; // unless the file is its own text: the file offset of each byte of `text`, and of its end
};

} // namespace office::page
