// The Writer conversion item clicked in the office, from the office's
// dispatcher until the glyphoffice that the office keeps has made the
// converted copy and said its run ended; against the same conversion run in this
// process over its own bridge to the office (no program to start, no
// connection to make), and, interleaved round by round with the click, against
// a bare UNO client (bare_writer_client) started on the same document to do
// the same document work.
#include "ClickedDocument.h"
#include "RoundFigures.h"
#include "glyphoffice/WordAddin.h"
#include "glyphoffice/ConversionDrivers.h"

#include <QFile>
#include <QProcess>

#include <benchmark/benchmark.h>

#include <chrono>
#include <thread>
#include <unistd.h>
#include <vector>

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

// The CPU time the process has used, user and system, in ms.
double cpuMilliseconds(pid_t process)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(process));
    if (!stat.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray line = stat.readAll();
    // pid (comm) state ppid ... utime stime: the 14th and 15th fields.
    const QList<QByteArray> rest = line.mid(line.lastIndexOf(')') + 2).split(' ');
    return (rest.value(11).toDouble() + rest.value(12).toDouble()) * 1000.0 / double(sysconf(_SC_CLK_TCK));
}

// The bare client's document work on the benchmark's document, from its start
// to its end, in ms.
double bareClientRun(Bench& b)
{
    const auto start = Clock::now();
    QProcess client;
    client.setProcessChannelMode(QProcess::ForwardedChannels);
    client.start(QStringLiteral(BARE_WRITER_CLIENT),
                 {b.outside.office.pipeName(), b.document->FullName(),
                  QString::fromStdU16String((b.outside.folders.programFolder() / "glyphkeep.mdb").u16string())});
    client.waitForFinished(60000);
    const double taken = millisecondsSince(start);
    if (client.exitStatus() != QProcess::NormalExit || client.exitCode() != 0)
        throw std::runtime_error("the bare client failed: status " + std::to_string(int(client.exitStatus())) + " code " + std::to_string(client.exitCode()) + " error " + client.errorString().toStdString());
    return taken;
}

// Round by round: the bare client, then the click, each on the document as
// it was. The time is the click's; bare_ms the reference's median, ratio the
// click's median over it; the office's CPU time in each beside it.
void BM_ConversionItemClickedBesideBareClient(benchmark::State& state)
{
    auto& b = bench();
    const pid_t office = b.outside.office.pid();
    std::vector<double> clicks, bares, clickCpu, bareCpu;
    for (auto _ : state) {
        b.reset();
        double cpu = cpuMilliseconds(office);
        bares.push_back(bareClientRun(b));
        bareCpu.push_back(cpuMilliseconds(office) - cpu);
        b.reset();
        cpu = cpuMilliseconds(office);
        const auto start = Clock::now();
        b.click();
        clicks.push_back(millisecondsSince(start));
        clickCpu.push_back(cpuMilliseconds(office) - cpu);
        state.SetIterationTime(clicks.back() / 1000.0);
    }
    state.counters["click_ms"] = median(clicks);
    state.counters["bare_ms"] = median(bares);
    state.counters["ratio"] = median(clicks) / median(bares);
    state.counters["office_cpu_click_ms"] = median(clickCpu);
    state.counters["office_cpu_bare_ms"] = median(bareCpu);
}
BENCHMARK(BM_ConversionItemClickedBesideBareClient)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(15);

} // namespace
