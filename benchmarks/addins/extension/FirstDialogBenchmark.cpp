// The first candidate dialog on screen after the Writer conversion item is
// clicked: a document shown on the display of the environment (run it on an X
// server with a window manager, DISPLAY set), whose one formula matches only
// by its components, so that glyphoffice asks. The time runs from the
// office's dispatcher until a window of glyphoffice is mapped (xdotool); then
// the dialog is answered with Escape and the round waits for the run's end.
// The office starts its glyphoffice when it first asks the add-in about its
// items (as it builds the document's window): the first click comes a second
// after the document shows, as a user's does, and finds it up
// (programs_before_click). The first round (first_ms) also pays the office's
// first load of a Word document, the copy's; the others (warm_ms, their
// median) do not. BM_FirstDialogAfterAWordLoad sets apart what the office's
// own first load costs: in an office of its own it opens a Word document in a
// window and closes it (office_first_load_ms; the same again:
// office_next_load_ms) before its rounds.
#include "ClickedDocument.h"
#include "HelperProcesses.h"
#include "RoundFigures.h"

#include <QFile>
#include <QProcess>

#include <benchmark/benchmark.h>

#include <chrono>
#include <thread>
#include <vector>

namespace {

using namespace roundFigures;

// The glyphoffice window mapped on the display; "" while there is none.
QString shownDialog()
{
    QProcess search;
    search.start(QStringLiteral("xdotool"),
                 {QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--class"), QStringLiteral("glyphoffice")});
    search.waitForFinished();
    return search.exitCode() == 0 ? QString::fromLatin1(search.readAllStandardOutput().trimmed().split('\n').first()) : QString();
}

// The dialog answered as a user leaving the formula as it is.
void escape(const QString& window)
{
    QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("windowactivate"), QStringLiteral("--sync"), window,
                                                  QStringLiteral("key"), QStringLiteral("--clearmodifiers"), QStringLiteral("Escape")});
}

// Ten rounds of the click on the document, the first a second after it shows.
void dialogRounds(benchmark::State& state, ClickedDocument& b)
{
    std::this_thread::sleep_for(std::chrono::seconds(1));
    state.counters["programs_before_click"] = double(helpersOf(b.outside.office.pid()).size());
    std::vector<double> rounds;
    for (auto _ : state) {
        b.reset(formulas::sequence);
        const auto start = Clock::now();
        const auto deadline = start + std::chrono::seconds(30);
        const auto run = b.startClick();
        QString dialog;
        while ((dialog = shownDialog()).isEmpty() && Clock::now() < deadline) {
        }
        rounds.push_back(millisecondsSince(start));
        state.SetIterationTime(rounds.back() / 1000.0);
        if (dialog.isEmpty())
            return state.SkipWithError("no dialog came");
        escape(dialog);
        if (!run->finishes(std::chrono::seconds(60)))
            return state.SkipWithError("the run did not end after the dialog");
    }
    state.counters["first_ms"] = rounds.front();
    state.counters["warm_ms"] = median(std::vector<double>(rounds.begin() + 1, rounds.end()));
}

// The time the office takes to open a copy of the document in a window.
double loadTime(ClickedDocument& b, const QString& name)
{
    const QString file = b.documents.path() + u'/' + name;
    QFile::copy(b.document->FullName(), file);
    const auto start = Clock::now();
    const auto loaded = b.writer.Open(file);
    const double took = millisecondsSince(start);
    if (loaded)
        loaded->Close();
    return took;
}

void BM_FirstDialogShown(benchmark::State& state)
{
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        return state.SkipWithError("no display: run on an X server with DISPLAY set");
    static ClickedDocument b(ClickedDocument::Display::Kept, QStringLiteral("asks.docx"));
    dialogRounds(state, b);
}
BENCHMARK(BM_FirstDialogShown)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);

void BM_FirstDialogAfterAWordLoad(benchmark::State& state)
{
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        return state.SkipWithError("no display: run on an X server with DISPLAY set");
    static ClickedDocument b(ClickedDocument::Display::Kept, QStringLiteral("asks.docx"));
    b.reset(formulas::sequence);
    state.counters["office_first_load_ms"] = loadTime(b, QStringLiteral("first.docx"));
    state.counters["office_next_load_ms"] = loadTime(b, QStringLiteral("next.docx"));
    dialogRounds(state, b);
}
BENCHMARK(BM_FirstDialogAfterAWordLoad)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);

} // namespace

BENCHMARK_MAIN();
