// One glyph picture as the Word conversion makes it: 12-point 標楷體 (the
// Arphic Kai font through the project's fontconfig aliases) at 600 dots per
// inch. Reference in the same run: writing a file of the picture's size
// (through a temporary file and a rename, as the picture is written).
#include "FontCvtBitmap.h"

#include <QByteArray>
#include <QTemporaryFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <fontconfig/fontconfig.h>

namespace {

bool loadAliases()
{
    static const bool loaded = FcConfigParseAndLoad(
        FcConfigGetCurrent(),
        reinterpret_cast<const FcChar8 *>(GLYPHKEEP_FONTCONFIG_DIR "/60-glyphkeep.conf"), FcTrue);
    return loaded;
}

void WritePictureSizedFile(benchmark::State &state)
{
    const QTemporaryDir dir;
    const QByteArray bytes(122 + 92 * 88, '\x08'); // a Kai character's box at this size
    const std::filesystem::path file = std::filesystem::path(dir.path().toStdU16String()) / "~cp1.bmp";
    for (auto _ : state) {
        QTemporaryFile out(dir.path() + "/~cpXXXXXX.tmp");
        out.open();
        out.write(bytes);
        out.flush();
        std::filesystem::rename(std::filesystem::path(out.fileName().toStdU16String()), file);
        out.setAutoRemove(false);
    }
}
BENCHMARK(WritePictureSizedFile)->Unit(benchmark::kMicrosecond);

void FontCharToBitmap(benchmark::State &state)
{
    if (!loadAliases()) {
        state.SkipWithError("the fontconfig aliases did not load");
        return;
    }
    const QTemporaryDir dir;
    const std::filesystem::path file = std::filesystem::path(dir.path().toStdU16String()) / "~cp1.bmp";
    FontCvtBitmap renderer;
    const GlyphFont font{QStringLiteral("標楷體"), 12};
    // Characters in turn, as a document's formulas come.
    const QString characters = QStringLiteral("林森相桂杏檢字表構式");
    qsizetype next = 0;
    for (auto _ : state) {
        if (!renderer.FontCharToBitmap(font, characters.at(next), file, 600)) {
            state.SkipWithError("no picture");
            return;
        }
        next = (next + 1) % characters.size();
    }
}
BENCHMARK(FontCharToBitmap)->Unit(benchmark::kMicrosecond);

// The first picture of a run (one page command, one document): a renderer of
// its own finds the font among the machine's fonts and opens its face, then
// draws. The machine's fonts are many; the font is one of them.
void FirstFontCharToBitmap(benchmark::State &state)
{
    if (!loadAliases()) {
        state.SkipWithError("the fontconfig aliases did not load");
        return;
    }
    const QTemporaryDir dir;
    const std::filesystem::path file = std::filesystem::path(dir.path().toStdU16String()) / "~cp1.bmp";
    const GlyphFont font{QStringLiteral("標楷體"), 12};
    for (auto _ : state) {
        FontCvtBitmap renderer;
        if (!renderer.FontCharToBitmap(font, QStringLiteral("林"), file, 600)) {
            state.SkipWithError("no picture");
            return;
        }
    }
    state.counters["fonts"] = double(FcConfigGetFonts(FcConfigGetCurrent(), FcSetSystem)->nfont);
}
BENCHMARK(FirstFontCharToBitmap)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
