#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

// Helpers of the fuzz targets.
namespace fuzz {

inline QByteArray bytesOf(const uint8_t *data, size_t size)
{
    return QByteArray(reinterpret_cast<const char *>(data), qsizetype(size));
}

// The input as UTF-16 code units, two bytes each (lone surrogates and all);
// an odd last byte is dropped.
inline QString utf16Of(const uint8_t *data, size_t size)
{
    QString text;
    for (size_t i = 0; i + 1 < size; i += 2)
        text.append(QChar(char16_t(data[i] | data[i + 1] << 8)));
    return text;
}

// The input cut at its first NUL byte: the part before and the part after.
inline std::pair<QByteArray, QByteArray> splitAtNul(const QByteArray &bytes)
{
    const qsizetype nul = bytes.indexOf('\0');
    if (nul < 0)
        return {bytes, {}};
    return {bytes.first(nul), bytes.sliced(nul + 1)};
}

// Reports a broken invariant and aborts, which both libFuzzer and the corpus
// run take for a failure.
[[noreturn]] inline void fail(const char *invariant, const QString &detail = {})
{
    std::fprintf(stderr, "invariant broken: %s %s\n", invariant, qPrintable(detail));
    std::abort();
}

} // namespace fuzz
