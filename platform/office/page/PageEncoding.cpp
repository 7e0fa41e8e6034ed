/*
 * Decides whether a page's bytes are Big5 or UTF-8, from a charset declared near the start or, if
 * none is declared, from how well the bytes read as UTF-8. It turns the bytes into UTF-8 text,
 * with `offsets` giving the file offset of each byte of that text plus one final entry for the
 * file's size. `offsets` stays empty when the file is already well-formed UTF-8, and then
 * `fileOffset` returns its argument unchanged. New markup is encoded back to the file's encoding,
 * and characters Big5 cannot hold are written as numeric references. The constructor that takes
 * `decided` keeps that earlier Big5 choice while reading the declaration again.
 */
#include "PageEncoding.h"

#include "PageMarkup.h"

#include <QRegularExpression>
#include <QStringDecoder>
#include <QStringEncoder>

#include <algorithm>
#include <array>
#include <numeric>
#include <optional>
#include <memory>

namespace office::page {

namespace {

const char *const big5Codec = "windows-950";

// The charset a <meta> near the start declares, and where its name ends.
struct Declaration {
    bool big5 = false;
    int end = 0;
};

std::optional<Declaration> declarationOf(const QByteArray &file)
{
    // Only the first `declarationWindow` bytes are searched, read as Latin-1 so that each byte is
    // one character and `capturedEnd` is a byte offset.
    static const QRegularExpression charset(QStringLiteral(R"(<meta[^>]*charset\s*=\s*["']?\s*([A-Za-z0-9_.:\-]+))"),
                                            QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match =
        charset.match(QString::fromLatin1(file.left(PageEncoding::declarationWindow)));
    if (!match.hasMatch())
        return std::nullopt;
    const QString name = match.captured(1).toLower();
    // These names select Big5; any other declared name is read as UTF-8.
    return Declaration{name.contains(QStringLiteral("big5")) || name == QStringLiteral("cp950")
                           || name == QStringLiteral("windows-950") || name == QStringLiteral("ms950"),
                       int(match.capturedEnd(1))};
}

// The length of the well-formed UTF-8 character at `p` (1 for ASCII); 0 for
// a stray byte: a missing or stray continuation byte, an overlong form, a
// surrogate, a code past U+10FFFF.
int characterLength(const unsigned char *p, const unsigned char *end)
{
    const unsigned char lead = *p;
    if (lead < 0x80)
        return 1;
    // Lead bytes below 0xC2 are continuation bytes or start overlong two-byte forms; those above
    // 0xF4 would go past U+10FFFF.
    if (lead < 0xC2 || lead > 0xF4)
        return 0;
    // how many continuation bytes follow, and the least code point that needs them
    const int more = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : 1;
    static constexpr char32_t least[] = {0, 0x80, 0x800, 0x10000};
    // `more` bytes must follow the lead byte; a character cut short by the end counts as stray.
    if (end - p <= more)
        return 0;
    // Keeps the lead byte's payload bits: 0x1F for two bytes, 0x0F for three, 0x07 for four.
    char32_t code = lead & (0x3F >> more);
    for (int i = 1; i <= more; ++i) {
        if ((p[i] & 0xC0) != 0x80)
            return 0;
        code = code << 6 | (p[i] & 0x3F);
    }
    // E0 80 80 decodes to 0, below 0x800, so it is rejected as overlong.
    if (code < least[more] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return 0;
    return more + 1;
}

// Whether undeclared bytes read as UTF-8: well-formed, or with at least this
// many well-formed characters of two bytes or more for each stray byte (Big5
// text gives about one for five).
constexpr qsizetype charactersForAStrayByte = 8;

bool readsAsUtf8(const QByteArray &file)
{
    const auto *p = reinterpret_cast<const unsigned char *>(file.constData());
    const unsigned char *const end = p + file.size();
    qsizetype wide = 0;
    qsizetype stray = 0;
    while (p < end) {
        const int length = characterLength(p, end);
        wide += length > 1;
        stray += length == 0;
        p += std::max(length, 1);
    }
    // With 3 stray bytes, at least 24 wide characters are needed.
    return stray == 0 || wide >= stray * charactersForAStrayByte;
}

// The character of each two-byte Big5 code (lead byte << 8 | trail byte).
const std::array<char16_t, 0x10000> &big5Pairs()
{
    // Built once. Pairs that do not decode to exactly one UTF-16 unit, including those that need a
    // surrogate pair, stay U+FFFD.
    static const auto table = [] {
        auto pairs = std::make_unique<std::array<char16_t, 0x10000>>();
        pairs->fill(0xFFFD);
        QStringDecoder decoder(big5Codec, QStringDecoder::Flag::Stateless);
        for (int lead = 0x81; lead <= 0xFE; ++lead)
            for (int trail = 0x40; trail <= 0xFE; ++trail) {
                const char pair[2] = {char(lead), char(trail)};
                const QString decoded = decoder.decode(QByteArrayView(pair, 2));
                if (decoded.size() == 1)
                    (*pairs)[size_t(lead << 8 | trail)] = decoded[0].unicode();
            }
        return pairs;
    }();
    return *table;
}

} // namespace

// In UTF-8, a lone byte pairs with continuation bytes; in Big5, with the trail-byte ranges also
// used in `readBig5`.
bool PageEncoding::pairsWithLoneByte(char byte) const
{
    const auto c = static_cast<unsigned char>(byte);
    if (!big5)
        return c >= 0x80 && c <= 0xBF;
    return (c >= 0x40 && c <= 0x7E) || (c >= 0xA1 && c <= 0xFE);
}

bool PageEncoding::endsInLoneByte(int utf8Offset) const
{
    // a byte of 0x80 or more read alone is the only one-byte file character
    // that is no ASCII
    return !offsets.empty() && utf8Offset > 0 && static_cast<unsigned char>(text[utf8Offset - 1]) >= 0x80
        && offsets[size_t(utf8Offset)] - offsets[size_t(utf8Offset) - 1] == 1;
}

PageEncoding::PageEncoding(const QByteArray &file)
{
    const std::optional<Declaration> declaration = declarationOf(file);
    declared = declaration.has_value();
    declaredEnd = declared ? declaration->end : 0;
    // An undeclared file is taken as Big5 only when it does not read as UTF-8.
    big5 = declared ? declaration->big5 : !readsAsUtf8(file);
    read(file);
}

// Keeps `decided`'s choice even when this file declares a different charset.
PageEncoding::PageEncoding(const QByteArray &file, const PageEncoding &decided)
    : big5(decided.big5)
{
    const std::optional<Declaration> declaration = declarationOf(file);
    declared = declaration.has_value();
    declaredEnd = declared ? declaration->end : 0;
    read(file);
}

void PageEncoding::read(const QByteArray &file)
{
    if (big5)
        readBig5(file);
    else
        readUtf8(file);
}

void PageEncoding::readUtf8(const QByteArray &file)
{
    const auto *const begin = reinterpret_cast<const unsigned char *>(file.constData());
    const unsigned char *const end = begin + file.size();
    const unsigned char *p = begin;
    // Scans quickly past the well-formed start of the file.
    while (p < end && characterLength(p, end) > 0)
        p += characterLength(p, end);
    text = file;
    if (p == end)
        return; // the file is its own text
    // Each stray byte reads as U+FFFD, tied to its one byte.
    const QByteArray replacement = QString(QChar::ReplacementCharacter).toUtf8();
    // Each byte of that start maps to its own offset.
    text.truncate(p - begin);
    offsets.resize(size_t(text.size()));
    std::iota(offsets.begin(), offsets.end(), 0);
    while (p < end) {
        const int length = characterLength(p, end);
        const int at = int(p - begin);
        if (length == 0) {
            text += replacement;
            // All bytes of U+FFFD map to the stray byte's offset.
            offsets.insert(offsets.end(), size_t(replacement.size()), at);
        } else {
            text.append(reinterpret_cast<const char *>(p), length);
            for (int i = 0; i < length; ++i)
                offsets.push_back(at + i);
        }
        p += std::max(length, 1);
    }
    // The final entry makes `fileOffset(text.size())` give the file's size.
    offsets.push_back(int(file.size()));
}

void PageEncoding::readBig5(const QByteArray &file)
{
    const auto &pairs = big5Pairs();
    // A two-byte Big5 character becomes three bytes of UTF-8, hence 1.5 times the size.
    text.reserve(file.size() * 3 / 2);
    offsets.reserve(size_t(file.size()) * 3 / 2 + 1);
    for (qsizetype i = 0; i < file.size();) {
        const auto lead = static_cast<unsigned char>(file[i]);
        char16_t c = lead;
        int length = 1;
        // A lead byte followed by a valid trail byte reads as a pair; a byte of 0x80 or more
        // standing alone becomes U+FFFD, and ASCII stays as it is.
        if (lead >= 0x81 && lead <= 0xFE && i + 1 < file.size() && pairsWithLoneByte(file[i + 1])) {
            c = pairs[size_t(lead << 8 | static_cast<unsigned char>(file[i + 1]))];
            length = 2;
        } else if (lead >= 0x80) {
            c = 0xFFFD;
        }
        const QByteArray utf8 = QString(QChar(c)).toUtf8();
        text += utf8;
        // Each UTF-8 byte maps to the start of the Big5 character it came from.
        offsets.insert(offsets.end(), size_t(utf8.size()), int(i));
        i += length;
    }
    offsets.push_back(int(file.size()));
}

QString PageEncoding::declaration() const
{
    return big5 ? QStringLiteral("<meta charset=big5>") : QStringLiteral("<meta charset=utf-8>");
}

int PageEncoding::fileOffset(int utf8Offset) const
{
    // Empty `offsets` means the text and the file have the same bytes.
    return offsets.empty() ? utf8Offset : offsets[size_t(utf8Offset)];
}

QByteArray PageEncoding::encode(const QString &markup) const
{
    if (!big5)
        return markup.toUtf8();
    QByteArray bytes;
    for (qsizetype i = 0; i < markup.size(); ++i) {
        const bool pair = markup[i].isHighSurrogate() && i + 1 < markup.size() && markup[i + 1].isLowSurrogate();
        const QString character = markup.mid(i, pair ? 2 : 1);
        // A fresh encoder for each character keeps an error from carrying over to the next one.
        QStringEncoder encoder(big5Codec, QStringEncoder::Flag::Stateless);
        const QByteArray encoded = encoder.encode(character);
        // A character that fails, or that is turned into "?", is written as a numeric reference
        // instead.
        if (encoder.hasError() || (encoded == "?" && character != u"?"))
            bytes += numericReference(character.toUcs4().value(0));
        else
            bytes += encoded;
        if (pair)
            ++i;
    }
    return bytes;
}

} // namespace office::page
