// The FrontPage conversion on the page host: a 1 MB page of 1,000 formulas
// among running text in paragraphs, converted to glyph pictures against a
// 20,000-glyph table (most formulas extension codes drawn with FreeType into
// picture files, every tenth a standard character written as text, every
// tenth a missing formula that goes to the log), and written out. The bare
// reference reads the same page and makes the same 1,000 replacements through
// the page host, with no lookup and no drawing. The page read and written
// with no change is timed too. "per_formula" is the time of one formula.
#include "ConversionFixture.h"
#include "FontCvtBitmap.h"
#include "GeneratedGlyphs.h"
#include "glyphoffice/FrontPageAddin.h"
#include "glyphoffice/ConversionDrivers.h"
#include "office/page/HtmlPage.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace Qt::StringLiterals;
using office::page::HtmlPage;

namespace {

constexpr int formulaCount = 1000;
constexpr int glyphCount = 20000;
constexpr qsizetype pageBytes = 1 << 20;
const QChar join(0xF6A4);

using generatedGlyphs::NoChoice;

struct Folders {
    Folders()
    {
        fixtures::buildDatabase(program.path().toStdU16String(), u"glyphkeep.mdb"_s,
                                fixtures::fixtureText(u"rows/conversion-main.sql"_s)
                                    // one of the three codes the picture font draws
                                    + generatedGlyphs::rows(glyphCount, u"char(57344 + i % 3)"_s, u"1"_s));
        std::filesystem::create_directories(windowsDir() / "Temp");
    }
    std::filesystem::path windowsDir() const { return windows.path().toStdU16String(); }
    QTemporaryDir program;
    QTemporaryDir windows;
};

const Folders &folders()
{
    static const Folders shared;
    return shared;
}

QString formula(int k)
{
    return generatedGlyphs::formula(k, glyphCount);
}

const QByteArray &page()
{
    static const QByteArray bytes = [] {
        const QByteArray filler = u"這是一段正文的文字，用來充滿頁面，"_s.toUtf8();
        const qsizetype paragraph = pageBytes / formulaCount;
        QByteArray html = "<html><head><meta charset=\"utf-8\"><title>bench</title></head>\r\n<body>\r\n";
        for (int k = 0; k < formulaCount; ++k) {
            QByteArray line = "<p><font face=\"" + u"標楷體"_s.toUtf8() + "\">其中有一個構字式"
                            + formula(k).toUtf8() + "</font>，後面還有一些說明";
            while (line.size() + filler.size() < paragraph - 8)
                line += filler;
            html += line + "</p>\r\n";
        }
        return html + "</body>\r\n</html>\r\n";
    }();
    return bytes;
}

void BM_PageConversion(benchmark::State &state)
{
    installPictureFont();
    NoChoice chooser;
    FontCvtBitmap renderer(96);
    const ConversionEnvironment environment{[] { return std::optional<std::filesystem::path>(folders().program.path().toStdU16String()); },
                                      [] { return std::optional(folders().windowsDir()); },
                                      [&]() -> CandidateChooser & { return chooser; },
                                      [&]() -> FontCvtBitmap & { return renderer; }};
    FrontPageAddin addin(environment, glyphoffice::driverOf(office::HostKind::FrontPage).candidateStep);
    for (auto _ : state) {
        state.PauseTiming();
        // A fresh picture folder each time, so that numbers stay low.
        std::filesystem::remove_all(folders().windowsDir() / "Temp" / "GlyphkeepTempDir");
        addin.FpPictureCount = 0;
        state.ResumeTiming();
        const auto converted = HtmlPage::fromBytes(page());
        addin.ConvertExpToImg(*converted);
        benchmark::DoNotOptimize(converted->bytes());
    }
    state.counters["per_formula"] =
        benchmark::Counter(formulaCount, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["page_bytes"] = double(page().size());
    state.counters["pictures"] = addin.FpPictureCount;
}
BENCHMARK(BM_PageConversion)->Unit(benchmark::kMillisecond);

// The same page read, the same replacements made with no lookup and no
// drawing (an image for most, a character for every tenth), and written.
void BM_BarePageEdits(benchmark::State &state)
{
    for (auto _ : state) {
        const auto edited = HtmlPage::fromBytes(page());
        const auto body = edited->Body();
        const QString text = body->Text();
        int shift = 0;
        int k = 0;
        for (int at = int(text.indexOf(join)); at > 0; at = int(text.indexOf(join, at + 1)), ++k) {
            const auto range = body->Range(at - 1 - shift, at + 2 - shift);
            range->Format();
            if (k % 10 == 9)
                continue;
            if (k % 10 == 5) {
                range->SetText(u"林"_s);
                shift += 2;
            } else {
                edited->ReplaceByImage(*range, {u"/tmp/GlyphkeepTempDir/~cp1.bmp"_s, 16, 16, u"●＝x"_s});
                shift += 3;
            }
        }
        benchmark::DoNotOptimize(edited->bytes());
    }
}
BENCHMARK(BM_BarePageEdits)->Unit(benchmark::kMillisecond);

void BM_PageReadAndWritten(benchmark::State &state)
{
    for (auto _ : state) {
        const auto unchanged = HtmlPage::fromBytes(page());
        benchmark::DoNotOptimize(unchanged->Body()->Text());
        benchmark::DoNotOptimize(unchanged->bytes());
    }
}
BENCHMARK(BM_PageReadAndWritten)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
