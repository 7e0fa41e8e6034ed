// The Writer conversion item clicked in the office, from the office's
// dispatcher until the glyphoffice that the office keeps has made the
// converted copy and said its run ended; against the same conversion run in this
// process over its own bridge to the office (no program to start, no
// connection to make), and, interleaved round by round with the click, against
// a bare UNO client of this process (../bare/BareWriterPass.h: nothing of the
// system), connected once over a bridge of its own, doing the same document
// work. The conversion should take at most 1.2 times the reference. A click
// whose documents' texts differ from the reference's afterwards fails (the
// benchmark ends with an error, and the program with status 1).
#include "BareWriterPass.h"
#include "ClickedDocument.h"
#include "OfficeProcessorTime.h"
#include "RoundFigures.h"
#include "glyphoffice/WordAddin.h"
#include "glyphoffice/ConversionDrivers.h"

#include <QFile>
#include <QUrl>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <optional>
#include <thread>
#include <vector>

using namespace Qt::StringLiterals;

using namespace css;
using office::HostKind;
using office::libreoffice::LoApplication;

namespace {

// The office and a saved Writer document with one formula, hidden as a
// batch office keeps its documents.
struct Bench : ClickedDocument {
    Bench() : ClickedDocument(Display::None, QStringLiteral("report.docx")) {}

    // The formula again, and the office left to finish what the previous
    // round left it (a client's bridge taken down, closed documents freed)
    // before the next round is timed.
    void reset()
    {
        ClickedDocument::reset(formulas::tree);
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
    }
};

Bench& bench()
{
    static Bench running;
    return running;
}

void BM_ConversionInThisProcess(benchmark::State& state)
{
    auto& b = bench();
    // The registry and folders of the office's environment.
    WordAddin addin(ConversionEnvironment::standard(), glyphoffice::driverOf(office::HostKind::Word).candidateStep);
    for (auto _ : state) {
        state.PauseTiming();
        b.reset();
        b.writer.Activate(b.model);
        state.ResumeTiming();
        addin.ConvertExpToGlyph(b.writer);
    }
}
BENCHMARK(BM_ConversionInThisProcess)->Unit(benchmark::kMillisecond);

void BM_ConversionItemClicked(benchmark::State& state)
{
    auto& b = bench();
    for (auto _ : state) {
        state.PauseTiming();
        b.reset();
        state.ResumeTiming();
        b.click();
    }
}
BENCHMARK(BM_ConversionItemClicked)->Unit(benchmark::kMillisecond);

using namespace roundFigures;

QString fileUrl(const QString &path)
{
    return QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded);
}

// The reference: a bare UNO client over a bridge of its own, connected once,
// as the office keeps its glyphoffice connected. Its glyph table holds the
// one formula of the document.
struct Reference {
    explicit Reference(Bench &b) : b(b), pass(office::libreoffice::toOUString(b.outside.office.pipeName())) {}

    // The document work of the conversion, in ms.
    double run()
    {
        const auto start = Clock::now();
        const auto source = pass.openDocument(office::libreoffice::toOUString(fileUrl(b.document->FullName())));
        const int replaced = pass.convert(source, office::libreoffice::toOUString(fileUrl(copy())), [](const rtl::OUString &formula) {
            return formula == office::libreoffice::toOUString(formulas::tree)
                       ? std::optional<bare::Written>(bare::Written{rtl::OUString::fromUtf8("林"), 0})
                       : std::nullopt;
        }, true);
        const double taken = millisecondsSince(start);
        if (replaced != 1)
            throw std::runtime_error("the reference did not replace the formula");
        return taken;
    }
    // The texts of the source and of its copy, after a run.
    std::pair<QString, QString> texts() const
    {
        const auto textOf = [this](const QString &path) {
            return office::libreoffice::toQString(
                bare::WriterPass::textOf(pass.openDocument(office::libreoffice::toOUString(fileUrl(path))))->getString());
        };
        return {textOf(b.document->FullName()), textOf(copy())};
    }
    QString copy() const { return b.documents.path() + u"/report☆.docx"_s; }

    Bench &b;
    bare::WriterPass pass;
};

bool failed = false;

// Round by round: the reference, then the click, each on the document as it
// was and with no copy beside it. The time is the click's; reference_ms the
// reference's median, ratio the click's median over it; the office's
// processor time in each beside it. The documents' texts after the click
// must be the reference's.
void BM_ConversionItemClickedBesideReference(benchmark::State& state)
{
    auto& b = bench();
    static Reference reference(b);
    const pid_t office = b.outside.office.pid();
    std::vector<double> clicks, references, clickCpu, referenceCpu;
    for (auto _ : state) {
        b.reset();
        QFile::remove(reference.copy());
        double cpu = OfficeProcessorTime::usedBy(office);
        references.push_back(reference.run());
        referenceCpu.push_back(OfficeProcessorTime::usedBy(office) - cpu);
        const auto referenceTexts = reference.texts();
        b.reset();
        QFile::remove(reference.copy());
        cpu = OfficeProcessorTime::usedBy(office);
        const auto start = Clock::now();
        b.click();
        clicks.push_back(millisecondsSince(start));
        clickCpu.push_back(OfficeProcessorTime::usedBy(office) - cpu);
        state.SetIterationTime(clicks.back() / 1000.0);
        if (reference.texts() != referenceTexts) {
            failed = true;
            return state.SkipWithError("the documents' texts differ from the reference's");
        }
    }
    state.counters["click_ms"] = median(clicks);
    state.counters["reference_ms"] = median(references);
    state.counters["ratio"] = median(clicks) / median(references);
    state.counters["office_cpu_click_ms"] = median(clickCpu);
    state.counters["office_cpu_reference_ms"] = median(referenceCpu);
    std::printf("one formula: the click %.0f ms, the reference %.0f ms, ratio %.2fx\n", median(clicks), median(references),
                median(clicks) / median(references));
}
BENCHMARK(BM_ConversionItemClickedBesideReference)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(15);

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return failed ? 1 : 0;
}
