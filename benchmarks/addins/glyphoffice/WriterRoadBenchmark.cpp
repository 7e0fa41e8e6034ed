// The characters conversion end to end in a headless Writer: a .docx of 1,000
// paragraphs (about 100 pages), and one of 10,000 (about 1,000 pages), with
// one formula each (most exact extension codes, every tenth a regular glyph
// written back, every tenth a missing formula), converted by the Word
// command: copy saved and opened, its main text converted, the copy
// protected and saved, the source saved. The bare reference does the same
// host work with no road (screen updating off as the command turns it off):
// the copy saved and opened, its text and the source's read once, each
// formula the conversion replaces replaced by the same character in the same
// font through the same range calls, one range moved from formula to formula
// as the command moves its own, the regular glyphs written back into the
// source through a range of its own, the copy protected, the source and the
// copy saved. Beside the wall-clock time each reports the office's processor
// time (office_cpu_ms) and that of the benchmark's own process, bridge
// threads included (own_cpu_ms). The conversion should take at most 1.5 times its
// reference, and ten times the formulas at most 11 times as long. Run by
// hand: it starts an office of its own.
#include "FixtureDatabases.h"
#include "GeneratedGlyphs.h"
#include "FontCvtBitmap.h"
#include "HeadlessOffice.h"
#include "LoApplication.h"
#include "FormulaExtent.h"
#include "OfficeProcessorTime.h"
#include "glyphoffice/EudcFontName.h"
#include "glyphoffice/WordAddin.h"
#include "glyphoffice/ConversionDrivers.h"
#include "office/TextDocument.h"

#include <com/sun/star/beans/PropertyValue.hpp>
#include <com/sun/star/frame/XComponentLoader.hpp>
#include <com/sun/star/frame/XModel.hpp>

#include <QTemporaryDir>

#include <optional>

#include <benchmark/benchmark.h>

using namespace Qt::StringLiterals;
using namespace office;
using namespace css;

namespace {

constexpr int glyphCount = 20000;

using generatedGlyphs::NoChoice;

QString formula(int k)
{
    return generatedGlyphs::formula(k, glyphCount);
}

// About ten paragraphs of three lines a page. Writer takes "\r" written into
// a text as a paragraph's end, "\n" as a line break within one paragraph.
QString documentText(int formulaCount)
{
    const QString filler = u"這是一段正文的文字，用來撐滿一頁的篇幅，其中有一個構字式"_s;
    QString text;
    for (int k = 0; k < formulaCount; ++k)
        text += filler + filler + formula(k) + u"，後面還有一些說明文字，直到這一段結束為止。"_s
                + (k + 1 < formulaCount ? u"\r"_s : QString());
    return text;
}

// What the conversion writes for the k-th formula: the generated glyph's code
// in the extension font of its set, or the regular glyph 林 (written back into
// the source too); nothing for a missing formula.
struct Replacement {
    QString text;
    int fontSet = 0;
};

std::optional<Replacement> replacementOf(int k)
{
    if (k % 10 == 9)
        return std::nullopt;
    if (k % 10 == 5)
        return Replacement{u"林"_s, 0};
    const int i = 1 + (k * 19) % glyphCount;
    return Replacement{QString(QChar(char16_t(0xE000 + i % 6000))), 1 + i % 8};
}

struct Setting {
    Setting()
    {
        fixtures::buildDatabase(program.path().toStdU16String(), u"glyphkeep.mdb"_s,
                                fixtures::fixtureText(u"rows/conversion-main.sql"_s)
                                    + generatedGlyphs::rows(glyphCount, u"char(57344 + i % 6000)"_s, u"1 + i % 8"_s));
        office = std::make_unique<libreoffice::HeadlessOffice>();
        word = std::make_unique<libreoffice::LoApplication>(office->context(), HostKind::Word);
        word->SetVisible(false);
    }
    // The document of `formulaCount` formulas, written at its first use.
    QString template_(int formulaCount)
    {
        const QString path = documents.path() + u"/template-%1.docx"_s.arg(formulaCount);
        if (QFile::exists(path))
            return path;
        uno::Reference<frame::XComponentLoader> loader(office->desktop(), uno::UNO_QUERY_THROW);
        uno::Sequence<beans::PropertyValue> arguments(1);
        arguments[0].Name = "Hidden";
        arguments[0].Value <<= true;
        uno::Reference<frame::XModel> model(
            loader->loadComponentFromURL("private:factory/swriter", "_blank", 0, arguments), uno::UNO_QUERY_THROW);
        auto document = std::dynamic_pointer_cast<TextDocument>(word->documentOf(model));
        document->Content()->Content()->SetText(documentText(formulaCount));
        document->Content()->Content()->SetFontName(u"標楷體"_s);
        document->SaveAs(path, WordOpenXmlFormat);
        document->Close();
        return path;
    }
    QString source() const { return documents.path() + u"/report.docx"_s; }

    // A fresh source document of `formulaCount` formulas, open and active.
    std::shared_ptr<TextDocument> openSource(int formulaCount)
    {
        const QString from = template_(formulaCount);
        for (const auto &open : word->Documents())
            open->Close();
        QFile::remove(source());
        QFile::copy(from, source());
        return std::dynamic_pointer_cast<TextDocument>(word->Open(source()));
    }

    QTemporaryDir program;
    QTemporaryDir windows;
    QTemporaryDir documents;
    std::unique_ptr<libreoffice::HeadlessOffice> office;
    std::unique_ptr<libreoffice::LoApplication> word;
};

Setting &setting()
{
    static Setting shared;
    return shared;
}

// The processor time of the office and of this process in the timed parts.
class ProcessorTimes {
public:
    explicit ProcessorTimes(pid_t office)
        : office(office)
    {
    }
    void start()
    {
        office.start();
        ownFrom = OfficeProcessorTime::usedBy(getpid());
    }
    void stop()
    {
        office.stop();
        own += OfficeProcessorTime::usedBy(getpid()) - ownFrom;
    }
    void report(benchmark::State &state) const
    {
        office.report(state);
        state.counters["own_cpu_ms"] = own / double(state.iterations());
    }

private:
    OfficeProcessorTime office;
    double ownFrom = 0;
    double own = 0;
};

void BM_WriterCharacters(benchmark::State &state)
{
    Setting &s = setting();
    NoChoice chooser;
    FontCvtBitmap renderer;
    WordAddin addin({[&] { return std::optional<std::filesystem::path>(s.program.path().toStdU16String()); },
                     [&] { return std::optional<std::filesystem::path>(s.windows.path().toStdU16String()); },
                     [&]() -> CandidateChooser & { return chooser; }, [&]() -> FontCvtBitmap & { return renderer; }},
                   glyphoffice::driverOf(office::HostKind::Word).candidateStep);
    const int formulaCount = int(state.range(0));
    ProcessorTimes officeTime(s.office->pid());
    for (auto _ : state) {
        state.PauseTiming();
        s.openSource(formulaCount);
        state.ResumeTiming();
        officeTime.start();
        addin.ConvertExpToGlyph(*s.word);
        officeTime.stop();
    }
    officeTime.report(state);
    state.counters["per_formula"] =
        benchmark::Counter(formulaCount, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_WriterCharacters)->Arg(1000)->Unit(benchmark::kSecond)->Iterations(3)->UseRealTime();

void BM_WriterBareEdits(benchmark::State &state)
{
    Setting &s = setting();
    const QString copyName = s.documents.path() + u"/report☆.docx"_s;
    const int formulaCount = int(state.range(0));
    ProcessorTimes officeTime(s.office->pid());
    for (auto _ : state) {
        state.PauseTiming();
        auto source = s.openSource(formulaCount);
        state.ResumeTiming();
        officeTime.start();
        s.word->SetScreenUpdating(false);
        source->SaveCopyAs(copyName, WordOpenXmlFormat);
        auto copy = std::dynamic_pointer_cast<TextDocument>(s.word->Open(copyName));
        auto story = copy->Content();
        auto sourceStory = source->Content();
        const QString text = story->Text();
        benchmark::DoNotOptimize(sourceStory->Text());
        const auto range = story->Range(0, 0);
        const auto sourceRange = sourceStory->Range(0, 0);
        int from = 0;
        int shrink = 0;
        int sourceShrink = 0;
        for (int k = 0; const auto found = formulaExtent::findFormula(text, from, formulaExtent::Search::Formulas); ++k) {
            from = found->end;
            const auto replacement = replacementOf(k);
            if (!replacement)
                continue;
            range->Move(found->start - shrink - range->End());
            range->MoveEnd(found->end - found->start);
            const CharFormat kept = range->Format();
            range->SetText(replacement->text);
            if (replacement->fontSet > 0)
                range->SetFontName(EudcFontName(kept.fontName, replacement->fontSet));
            shrink += found->end - found->start - int(replacement->text.size());
            if (replacement->fontSet == 0) {
                sourceRange->Move(found->start - sourceShrink - sourceRange->End());
                sourceRange->MoveEnd(found->end - found->start);
                sourceRange->SetText(replacement->text);
                sourceShrink += found->end - found->start - int(replacement->text.size());
            }
        }
        copy->Protect(AllowOnlyComments);
        source->Save();
        copy->Save();
        s.word->SetScreenUpdating(true);
        officeTime.stop();
    }
    officeTime.report(state);
    state.counters["per_formula"] =
        benchmark::Counter(formulaCount, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_WriterBareEdits)->Arg(1000)->Unit(benchmark::kSecond)->Iterations(3)->UseRealTime();
// Ten times the formulas and pages, each once.
BENCHMARK(BM_WriterCharacters)->Arg(10000)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_WriterBareEdits)->Arg(10000)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
