// The characters conversion end to end in a headless Writer: a .docx of 1,000
// paragraphs (about 100 pages), and one of 10,000 (about 1,000 pages), with
// one formula each (most exact extension codes, every tenth a regular glyph
// written back, every tenth a missing formula), converted by the Word
// command: copy saved and opened, its main text converted, the copy
// protected and saved, the source saved. Round by round beside it, on the
// same document in the same office, a bare UNO client over a bridge of its
// own (../bare/BareWriterPass.h: nothing of the system) does the same
// document work. Each reports its median time (project_s, reference_s),
// their ratio, the office's processor time in each (office_cpu_ms,
// office_cpu_reference_ms); the 10,000-formula run also the growth of each
// from 1,000 formulas. The conversion should take at most 1.3 times its
// reference, and ten times the formulas at most 11 times as long. A run
// whose documents' texts differ from the reference's afterwards fails (the
// benchmark ends with an error, and the program with status 1). Run by
// hand: it starts an office of its own.
#include "BareWriterPass.h"
#include "FixtureDatabases.h"
#include "FontCvtBitmap.h"
#include "GeneratedGlyphs.h"
#include "HeadlessOffice.h"
#include "LoApplication.h"
#include "OfficeProcessorTime.h"
#include "RoundFigures.h"
#include "Uno.h"
#include "glyphoffice/WordAddin.h"
#include "glyphoffice/ConversionDrivers.h"
#include "office/TextDocument.h"

#include <com/sun/star/beans/PropertyValue.hpp>
#include <com/sun/star/frame/XComponentLoader.hpp>
#include <com/sun/star/frame/XModel.hpp>

#include <QTemporaryDir>
#include <QUrl>

#include <cstdio>
#include <map>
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

// What the generated table holds for a formula, as the reference looks it up:
// 木木 is the regular glyph 林 (written back into the source too); a formula
// of two generated components is glyph i, the code U+E000 + i % 6000 in the
// extension font of set 1 + i % 8; any other is missing.
std::optional<bare::Written> glyphOf(const rtl::OUString &formula)
{
    if (formula == rtl::OUString::fromUtf8("木\uF6A4木"))
        return bare::Written{rtl::OUString::fromUtf8("林"), 0};
    const int high = formula[0] - 0x4E00, low = formula[2] - 0x4E00;
    if (high < 0 || high >= 100 * 2 + 1 || low < 0 || low >= 100)
        return std::nullopt;
    const int i = high * 100 + low;
    if (i < 1 || i > glyphCount)
        return std::nullopt;
    return bare::Written{rtl::OUString(sal_Unicode(0xE000 + i % 6000)), 1 + i % 8};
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
    // The converted copy, the name the command gives it.
    QString copy() const { return documents.path() + u"/report☆.docx"_s; }

    // A fresh source document of `formulaCount` formulas, open and active,
    // and no copy.
    std::shared_ptr<TextDocument> openSource(int formulaCount)
    {
        const QString from = template_(formulaCount);
        for (const auto &open : word->Documents())
            open->Close();
        QFile::remove(source());
        QFile::remove(copy());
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

QString fileUrl(const QString &path)
{
    return QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded);
}

// The texts of the source and of its copy after a run.
struct Texts {
    QString source, copy;
    bool operator==(const Texts &) const = default;
};

// One round of each side on a fresh source: the time, the office's processor
// time and the texts after it.
struct Round {
    double seconds = 0;
    double officeCpuMs = 0;
    Texts texts;
};

class Rounds {
public:
    explicit Rounds(Setting &s) : s(s), reference(libreoffice::toOUString(s.office->pipeName())) {}

    Round project(WordAddin &addin, int formulaCount)
    {
        s.openSource(formulaCount);
        return timed([&] { addin.ConvertExpToGlyph(*s.word); });
    }
    Round bare(int formulaCount)
    {
        s.openSource(formulaCount);
        const auto source = reference.openDocument(libreoffice::toOUString(fileUrl(s.source())));
        const auto copy = libreoffice::toOUString(fileUrl(s.copy()));
        int replaced = 0;
        Round round = timed([&] { replaced = reference.convert(source, copy, glyphOf); });
        if (replaced == 0)
            throw std::runtime_error("the reference replaced nothing");
        return round;
    }

private:
    template <class Run> Round timed(Run run)
    {
        const pid_t office = s.office->pid();
        const double cpu = OfficeProcessorTime::usedBy(office);
        const auto start = roundFigures::Clock::now();
        run();
        Round round;
        round.seconds = roundFigures::millisecondsSince(start) / 1000.0;
        round.officeCpuMs = OfficeProcessorTime::usedBy(office) - cpu;
        round.texts = {textOf(s.source()), textOf(s.copy())};
        return round;
    }
    QString textOf(const QString &path) const
    {
        return libreoffice::toQString(
            bare::WriterPass::textOf(reference.openDocument(libreoffice::toOUString(fileUrl(path))))->getString());
    }

    Setting &s;
    bare::WriterPass reference;
};

// The medians of each formula count, for the growth from one to the next.
std::map<int, std::pair<double, double>> &medians()
{
    static std::map<int, std::pair<double, double>> byCount;
    return byCount;
}

bool failed = false;

// Where the project's text of a document first differs from the reference's.
void reportDifference(const QString &document, const QString &project, const QString &reference)
{
    qsizetype at = 0;
    while (at < project.size() && at < reference.size() && project[at] == reference[at])
        ++at;
    if (at == project.size() && at == reference.size())
        return;
    std::fprintf(stderr, "the %s differs at %lld: \"%s\" against the reference's \"%s\"\n", qPrintable(document),
                 (long long)at, qPrintable(project.mid(at, 12)), qPrintable(reference.mid(at, 12)));
}

// Round by round, the reference and the conversion, each first in turn.
void BM_WriterCharactersBesideReference(benchmark::State &state)
{
    Setting &s = setting();
    NoChoice chooser;
    FontCvtBitmap renderer;
    WordAddin addin({[&] { return std::optional<std::filesystem::path>(s.program.path().toStdU16String()); },
                     [&] { return std::optional<std::filesystem::path>(s.windows.path().toStdU16String()); },
                     [&]() -> CandidateChooser & { return chooser; }, [&]() -> FontCvtBitmap & { return renderer; }},
                    glyphoffice::driverOf(office::HostKind::Word).candidateStep);
    static Rounds rounds(s);
    const int formulaCount = int(state.range(0));
    std::vector<double> projects, bares, projectCpu, bareCpu;
    for (auto _ : state) {
        const bool bareFirst = projects.size() % 2 == 0;
        Round bare, project;
        if (bareFirst)
            bare = rounds.bare(formulaCount);
        project = rounds.project(addin, formulaCount);
        if (!bareFirst)
            bare = rounds.bare(formulaCount);
        if (!(project.texts == bare.texts)) {
            failed = true;
            reportDifference(u"source"_s, project.texts.source, bare.texts.source);
            reportDifference(u"copy"_s, project.texts.copy, bare.texts.copy);
            return state.SkipWithError("the documents' texts differ from the reference's");
        }
        projects.push_back(project.seconds);
        bares.push_back(bare.seconds);
        projectCpu.push_back(project.officeCpuMs);
        bareCpu.push_back(bare.officeCpuMs);
        state.SetIterationTime(project.seconds);
    }
    const double project = roundFigures::median(projects), reference = roundFigures::median(bares);
    state.counters["project_s"] = project;
    state.counters["reference_s"] = reference;
    state.counters["ratio"] = project / reference;
    state.counters["office_cpu_ms"] = roundFigures::median(projectCpu);
    state.counters["office_cpu_reference_ms"] = roundFigures::median(bareCpu);
    state.counters["per_formula_ms"] = project * 1000.0 / formulaCount;
    std::printf("%d formulas: the conversion %.2f s, the reference %.2f s, ratio %.2fx\n", formulaCount, project, reference,
                project / reference);
    auto &byCount = medians();
    if (const auto fewer = byCount.find(formulaCount / 10); fewer != byCount.end()) {
        state.counters["growth"] = project / fewer->second.first;
        state.counters["reference_growth"] = reference / fewer->second.second;
        std::printf("growth for x10: the conversion x%.1f, the reference x%.1f\n", project / fewer->second.first,
                    reference / fewer->second.second);
    }
    byCount[formulaCount] = {project, reference};
}
BENCHMARK(BM_WriterCharactersBesideReference)->Arg(1000)->Unit(benchmark::kSecond)->Iterations(3)->UseManualTime();
// Ten times the formulas and pages.
BENCHMARK(BM_WriterCharactersBesideReference)->Arg(10000)->Unit(benchmark::kSecond)->Iterations(2)->UseManualTime();

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return failed ? 1 : 0;
}
