// One glyph picture as the Word conversion makes it: 12-point 標楷體 (the
// Arphic Kai font through the project's fontconfig aliases) at 600 dots per
// inch. Reference in the same run: writing a file of the picture's size
// (through a temporary file and a rename, as the picture is written). And
// the claim of a picture's file in a folder that keeps many pictures.
#include "FontCvtBitmap.h"
#include "GlyphPictureFolder.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <fontconfig/fontconfig.h>

#include <optional>
#include <string>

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

// The first picture of a run (numbers start at 1 again) in a folder that
// keeps the pictures of earlier runs, as many as the argument; the claimed
// file is not kept, so every iteration meets the same folder.
void ClaimBesideKeptPictures(benchmark::State &state)
{
    const QTemporaryDir dir;
    const std::filesystem::path folder = dir.path().toStdU16String();
    for (int i = 1; i <= state.range(0); ++i)
        QFile(QString::fromStdU16String((folder / ("~cp" + std::to_string(i) + ".bmp")).u16string()))
            .open(QIODevice::WriteOnly);
    for (auto _ : state) {
        short count = 0;
        int number = 0;
        if (!glyphPictureFolder::nextPictureFile(folder, count, number) || number != state.range(0) + 1) {
            state.SkipWithError("not the number after the kept pictures");
            return;
        }
    }
}
BENCHMARK(ClaimBesideKeptPictures)->Arg(0)->Arg(1000)->Arg(20000)->Unit(benchmark::kMicrosecond);

// Pictures of characters in turn, as a document's formulas come: all by one
// renderer, or each by a renderer of its own, as the first picture of a run
// (one page command, one document) is drawn: the renderer finds the font
// among the machine's fonts ("fonts" of them) and opens its face, then draws.
void drawPictures(benchmark::State &state, bool firstOfRun)
{
    if (!loadAliases()) {
        state.SkipWithError("the fontconfig aliases did not load");
        return;
    }
    const QTemporaryDir dir;
    const std::filesystem::path file = std::filesystem::path(dir.path().toStdU16String()) / "~cp1.bmp";
    std::optional<FontCvtBitmap> shared;
    const GlyphFont font{QStringLiteral("標楷體"), 12};
    const QString characters = QStringLiteral("林森相桂杏檢字表構式");
    qsizetype next = 0;
    for (auto _ : state) {
        std::optional<FontCvtBitmap> own;
        FontCvtBitmap &renderer = firstOfRun ? own.emplace() : shared ? *shared : shared.emplace();
        if (!renderer.FontCharToBitmap(font, characters.at(next), file, 600)) {
            state.SkipWithError("no picture");
            return;
        }
        next = (next + 1) % characters.size();
    }
    state.counters["fonts"] = double(FcConfigGetFonts(FcConfigGetCurrent(), FcSetSystem)->nfont);
}

void FontCharToBitmap(benchmark::State &state) { drawPictures(state, false); }
void FirstFontCharToBitmap(benchmark::State &state) { drawPictures(state, true); }
BENCHMARK(FontCharToBitmap)->Unit(benchmark::kMicrosecond);
BENCHMARK(FirstFontCharToBitmap)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
