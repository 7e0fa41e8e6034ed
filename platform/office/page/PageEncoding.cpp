#include "PageEncoding.h"

#include "PageMarkup.h"

#include <QRegularExpression>
#include <QStringDecoder>
#include <QStringEncoder>

#include <array>
#include <memory>

namespace office::page {

namespace {

const char *const big5Codec = "windows-950";

bool declaresBig5(const QByteArray &file, bool &declaresAny)
{
    static const QRegularExpression charset(QStringLiteral(R"(<meta[^>]*charset\s*=\s*["']?\s*([A-Za-z0-9_.:\-]+))"),
                                            QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = charset.match(QString::fromLatin1(file.left(1024)));
    declaresAny = match.hasMatch();
    if (!declaresAny)
        return false;
    const QString name = match.captured(1).toLower();
    return name.contains(QStringLiteral("big5")) || name == QStringLiteral("cp950")
        || name == QStringLiteral("windows-950") || name == QStringLiteral("ms950");
}

// Whether the bytes are well-formed UTF-8: no stray or missing continuation
// byte, no overlong form, no surrogate, nothing past U+10FFFF.
bool isUtf8(const QByteArray &file)
{
    const auto *p = reinterpret_cast<const unsigned char *>(file.constData());
    const unsigned char *const end = p + file.size();
    while (p < end) {
        const unsigned char lead = *p++;
        if (lead < 0x80)
            continue;
        // the lead byte: how many continuation bytes follow, and the least
        // code point that needs them
        const int more = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : 1;
        if (lead < 0xC2 || lead > 0xF4)
            return false;
        static constexpr char32_t least[] = {0, 0x80, 0x800, 0x10000};
        char32_t code = lead & (0x3F >> more);
        if (end - p < more)
            return false;
        for (int i = 0; i < more; ++i, ++p) {
            if ((*p & 0xC0) != 0x80)
                return false;
            code = code << 6 | (*p & 0x3F);
        }
        if (code < least[more] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return false;
    }
    return true;
}

// The character of each two-byte Big5 code (lead byte << 8 | trail byte).
const std::array<char16_t, 0x10000> &big5Pairs()
{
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

bool PageEncoding::isTrailByte(char byte)
{
    const auto c = static_cast<unsigned char>(byte);
    return (c >= 0x40 && c <= 0x7E) || (c >= 0xA1 && c <= 0xFE);
}

bool PageEncoding::endsInLoneByte(int utf8Offset) const
{
    // a byte of 0x80 or more read alone is the only one-byte file character
    // that is no ASCII
    return big5 && utf8Offset > 0 && static_cast<unsigned char>(text[utf8Offset - 1]) >= 0x80
        && offsets[size_t(utf8Offset)] - offsets[size_t(utf8Offset) - 1] == 1;
}

PageEncoding::PageEncoding(const QByteArray &file)
{
    bool declaresAny = false;
    big5 = declaresBig5(file, declaresAny) || (!declaresAny && !isUtf8(file));
    if (!big5) {
        text = file;
        return;
    }
    const auto &pairs = big5Pairs();
    text.reserve(file.size() * 3 / 2);
    offsets.reserve(size_t(file.size()) * 3 / 2 + 1);
    for (qsizetype i = 0; i < file.size();) {
        const auto lead = static_cast<unsigned char>(file[i]);
        char16_t c = lead;
        int length = 1;
        if (lead >= 0x81 && lead <= 0xFE && i + 1 < file.size() && isTrailByte(file[i + 1])) {
            c = pairs[size_t(lead << 8 | static_cast<unsigned char>(file[i + 1]))];
            length = 2;
        } else if (lead >= 0x80) {
            c = 0xFFFD;
        }
        const QByteArray utf8 = QString(QChar(c)).toUtf8();
        text += utf8;
        offsets.insert(offsets.end(), size_t(utf8.size()), int(i));
        i += length;
    }
    offsets.push_back(int(file.size()));
}

int PageEncoding::fileOffset(int utf8Offset) const
{
    return big5 ? offsets[size_t(utf8Offset)] : utf8Offset;
}

QByteArray PageEncoding::encode(const QString &markup) const
{
    if (!big5)
        return markup.toUtf8();
    QByteArray bytes;
    for (qsizetype i = 0; i < markup.size(); ++i) {
        const bool pair = markup[i].isHighSurrogate() && i + 1 < markup.size() && markup[i + 1].isLowSurrogate();
        const QString character = markup.mid(i, pair ? 2 : 1);
        QStringEncoder encoder(big5Codec, QStringEncoder::Flag::Stateless);
        const QByteArray encoded = encoder.encode(character);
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
