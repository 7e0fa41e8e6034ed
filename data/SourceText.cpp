/*
 * Loads source files as UTF-8 text, plain or bzip2, and walks their data lines; every failure
 * throws a SourceError that names the file.
 */
#include "SourceText.h"

#include "SourceError.h"

#include <QFile>

#include <bzlib.h>

#include <memory>

namespace {

QByteArray readBytes(const std::filesystem::path &file)
{
    QFile input(QString::fromStdU16String(file.u16string()));
    if (!input.open(QIODevice::ReadOnly))
        throw SourceError(file, input.errorString());
    return input.readAll();
}

struct DecompressorEnd {
    void operator()(bz_stream *stream) const { BZ2_bzDecompressEnd(stream); }
};

} // namespace

QString readTextFile(const std::filesystem::path &file)
{
    return QString::fromUtf8(readBytes(file));
}

QString readBzip2File(const std::filesystem::path &file)
{
    QByteArray compressed = readBytes(file);
    // Zeroed fields give bzip2 its default allocator; the owner below ends decompression on every
    // exit, each throw included.
    bz_stream stream{};
    if (BZ2_bzDecompressInit(&stream, 0, 0) != BZ_OK)
        throw SourceError(file, QStringLiteral("cannot start bzip2 decompression"));
    const std::unique_ptr<bz_stream, DecompressorEnd> owner(&stream);

    stream.next_in = compressed.data();
    stream.avail_in = unsigned(compressed.size());
    QByteArray text;
    // The output grows by 1 MiB for each call and is shrunk back to what was written, so text
    // holds only decompressed bytes.
    constexpr qsizetype chunk = 1 << 20;
    int status = BZ_OK;
    while (status == BZ_OK) {
        const qsizetype written = text.size();
        text.resize(written + chunk);
        stream.next_out = text.data() + written;
        stream.avail_out = unsigned(chunk);
        status = BZ2_bzDecompress(&stream);
        text.resize(written + chunk - qsizetype(stream.avail_out));
        // BZ_OK with no input left but spare output means the decoder wants more data than the
        // file has.
        if (status == BZ_OK && stream.avail_in == 0 && stream.avail_out > 0)
            throw SourceError(file, QStringLiteral("the compressed data ends early (file cut short)"));
    }
    if (status != BZ_STREAM_END)
        throw SourceError(file, QStringLiteral("damaged bzip2 data (error %1)").arg(status));
    return QString::fromUtf8(text);
}

void requireEofLine(const std::filesystem::path &file, QStringView text)
{
    // Trimming lets trailing newlines or spaces follow the mark.
    if (!text.trimmed().endsWith(u"# EOF"))
        throw SourceError(file, QStringLiteral("no closing \"# EOF\" line (file cut short)"));
}

void forEachDataLine(QStringView text, const std::function<void(QStringView line)> &lineHandler)
{
    qsizetype start = 0;
    while (start < text.size()) {
        qsizetype end = text.indexOf(u'\n', start);
        if (end < 0)
            end = text.size();
        QStringView line = text.sliced(start, end - start);
        // Lines may end in CRLF; a last line without a break is still passed, and a closing break
        // adds no empty line. For "a\r\n# x\nb" the handler sees "a", then "b".
        if (line.endsWith(u'\r'))
            line.chop(1);
        if (!line.isEmpty() && !line.startsWith(u'#'))
            lineHandler(line);
        start = end + 1;
    }
}
