// The plain-text conversion of the batch converter on a 10 MB code page 950 file
// (standard characters, ASCII, codes of the user-defined rows, CR LF lines)
// against a copy of the same file line by line, the bare reference that
// reads and writes the same bytes with no conversion.
#include "CodeMapping.h"
#include "Codepage950.h"
#include "DatabaseWriter.h"
#include "TextFileConverter.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

constexpr qsizetype fileSize = 10 * 1024 * 1024;
constexpr int mappedCodes = 2000; // rows of the mapping: U+E000 onwards

class TextFileFolder
{
public:
    TextFileFolder()
    {
        dao::DatabaseWriter writer(path(u"glyphconv01.mdb"_s));
        writer.Execute(u"CREATE TABLE 檢字表 (舊形 TEXT, 構字式 TEXT); CREATE INDEX \"檢字表.舊形\" ON 檢字表 (舊形);"_s);
        for (int i = 0; i < mappedCodes; ++i)
            writer.Execute(u"INSERT INTO 檢字表 VALUES (?, ?)"_s, {QString(QChar(0xE000 + i)), u"木\uF6A4目"_s});
        writer.Finish();

        // A line of 38 characters: standard ones, ASCII, and four codes of
        // the user-defined rows of which three are mapped.
        QByteArray source;
        for (int line = 0; source.size() < fileSize; ++line) {
            const QString text = u"中文字形結構，"_s + QString(QChar(0xE000 + line % mappedCodes)) + u"text 123 "_s
                                 + QString(QChar(0xE000 + (line * 7) % mappedCodes)) + u"漢字構字式資料庫轉碼"_s
                                 + QString(QChar(0xF000 + line % 100)) + u"ASCII \"%'"_s
                                 + QString(QChar(0xE000 + (line * 13) % mappedCodes)) + u"\r\n"_s;
            source += codepage950::fromUnicode(text);
        }
        QFile file(path(u"source.txt"_s));
        file.open(QIODevice::WriteOnly);
        file.write(source);
    }

    std::filesystem::path path(const QString &name) const { return dir.filePath(name).toStdU16String(); }

private:
    QTemporaryDir dir;
};

const TextFileFolder &folder()
{
    static const TextFileFolder shared;
    return shared;
}

void BM_ConvertTextFile(benchmark::State &state)
{
    CodeMapping mapping(folder().path(u"glyphconv01.mdb"_s));
    const bool stop = false;
    for (auto _ : state) {
        // A new converter per file, as a batch looks each code up afresh.
        TextFileConverter converter(mapping);
        converter.ConvertTextFile(folder().path(u"source.txt"_s), folder().path(u"converted.txt"_s), stop);
    }
    state.SetBytesProcessed(state.iterations() * fileSize);
}
BENCHMARK(BM_ConvertTextFile)->Unit(benchmark::kMillisecond);

void BM_CopyLines(benchmark::State &state)
{
    for (auto _ : state) {
        QFile in(folder().path(u"source.txt"_s));
        QFile out(folder().path(u"copied.txt"_s));
        in.open(QIODevice::ReadOnly);
        out.open(QIODevice::WriteOnly | QIODevice::Truncate);
        while (!in.atEnd())
            out.write(in.readLine());
    }
    state.SetBytesProcessed(state.iterations() * fileSize);
}
BENCHMARK(BM_CopyLines)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
