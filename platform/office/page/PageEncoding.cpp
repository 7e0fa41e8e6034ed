#include "PageEncoding.h"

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

bool isUtf8(const QByteArray &file)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    (void)decoder.decode(file);
    return !decoder.hasError();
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

bool isTrail(unsigned char c) { return (c >= 0x40 && c <= 0x7E) || (c >= 0xA1 && c <= 0xFE); }

} // namespace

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
        if (lead >= 0x81 && lead <= 0xFE && i + 1 < file.size() && isTrail(static_cast<unsigned char>(file[i + 1]))) {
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
            bytes += "&#" + QByteArray::number(character.toUcs4().value(0)) + ';';
        else
            bytes += encoded;
        if (pair)
            ++i;
    }
    return bytes;
}

} // namespace office::page
