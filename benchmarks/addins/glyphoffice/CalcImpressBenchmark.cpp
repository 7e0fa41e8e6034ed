// The Excel and PowerPoint commands in a headless office against a
// 20,000-glyph table: a workbook of 5,000 filled cells (100 rows of 50), 500
// of them holding a formula, and a presentation of 50 slides of 10 text boxes,
// each box holding a formula (most formulas extension codes, every tenth a
// regular glyph written back into the source, every tenth a missing formula
// that goes to the log). Each is measured against a bare reference of the
// same run: the same copy made, opened and saved, and the same 500
// replacements (with their fonts) and write-backs made through the host,
// with no search and no lookup. The file is opened before each run, outside
// the time. Beside the wall-clock time each reports the office's processor
// time (office_cpu_ms): on a busy machine the wall clock also holds the waits
// for a processor.
#include "FixtureDatabases.h"
#include "GeneratedGlyphs.h"
#include "HeadlessOffice.h"
#include "LoApplication.h"
#include "OfficeProcessorTime.h"
#include "SlideShapes.h"
#include "glyphoffice/ExcelAddin.h"
#include "glyphoffice/PowerPointAddin.h"
#include "office/CellAddress.h"
#include "office/Presentation.h"
#include "office/TextRange.h"
#include "office/Workbook.h"

#include <com/sun/star/frame/XComponentLoader.hpp>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace Qt::StringLiterals;
using namespace css;
using office::HostKind;

namespace {

constexpr int glyphCount = 20000;
constexpr int rows = 100;
constexpr int columns = 50;
constexpr int formulaCount = 500;
constexpr int slideCount = 50;
constexpr int boxesPerSlide = formulaCount / slideCount;
const QString filler = u"正文"_s;

QString formula(int k)
{
    return generatedGlyphs::formula(k, glyphCount);
}

// Every tenth cell of the workbook holds a formula.
bool holdsFormula(int row, int column)
{
    return (row * columns + column) % 10 == 0;
}

struct Bench {
    Bench()
    {
        fixtures::buildDatabase(program.path().toStdU16String(), u"glyphkeep.mdb"_s,
                                fixtures::fixtureText(u"rows/conversion-main.sql"_s)
                                    + generatedGlyphs::rows(glyphCount, u"char(57344 + i % 3)"_s, u"1"_s));
        excel.SetVisible(false);
        makeWorkbook();
        makePresentation();
    }

    ConversionEnvironment environment()
    {
        return {[this] { return std::optional<std::filesystem::path>(program.path().toStdU16String()); },
                [this] { return std::optional<std::filesystem::path>(windows.path().toStdU16String()); },
                [this]() -> CandidateChooser & { return chooser; }, {}};
    }

    uno::Reference<frame::XModel> newDocument(const char *factory, bool hidden)
    {
        uno::Reference<frame::XComponentLoader> loader(office.desktop(), uno::UNO_QUERY_THROW);
        uno::Sequence<beans::PropertyValue> arguments(1);
        arguments[0].Name = "Hidden";
        arguments[0].Value <<= hidden;
        return uno::Reference<frame::XModel>(
            loader->loadComponentFromURL(rtl::OUString::createFromAscii(factory), "_blank", 0, arguments),
            uno::UNO_QUERY_THROW);
    }

    void makeWorkbook()
    {
        auto book = std::dynamic_pointer_cast<office::Workbook>(excel.documentOf(newDocument("private:factory/scalc", true)));
        auto sheet = book->ActiveSheet();
        int k = 0;
        for (int row = 1; row <= rows; ++row)
            for (int column = 1; column <= columns; ++column)
                sheet->Range(office::cellAddress(row, column))
                    ->SetValue(holdsFormula(row, column) ? filler + formula(k++) : filler);
        book->SaveAs(file(u"book.xls"_s), office::ExcelBinaryFormat);
        book->Close();
    }

    void makePresentation()
    {
        auto model = newDocument("private:factory/simpress", false);
        int k = 0;
        for (int s = 0; s < slideCount; ++s) {
            SlideShapes slide(office.context(), model, s);
            for (int b = 0; b < boxesPerSlide; ++b)
                slide.textBox(filler + formula(k++));
        }
        // Impress may crash closing a view soon after saving: the file is
        // written as a copy and the presentation stays open.
        impress.documentOf(model)->SaveCopyAs(file(u"talk.ppt"_s), office::PowerPointBinaryFormat);
    }

    QString file(const QString &name) const { return folder.filePath(name); }
    // A fresh source file for one run, named after the run.
    QString freshCopy(const QString &master, const QString &name)
    {
        const QString fresh = file(name);
        QFile::remove(fresh);
        QFile::copy(file(master), fresh);
        return fresh;
    }

    QTemporaryDir program;
    QTemporaryDir windows;
    QTemporaryDir folder;
    generatedGlyphs::NoChoice chooser;
    office::libreoffice::HeadlessOffice office;
    office::libreoffice::LoApplication excel{office.context(), HostKind::Excel};
    office::libreoffice::LoApplication impress{office.context(), HostKind::PowerPoint};
    int run = 0;
};

Bench &bench()
{
    static Bench shared;
    return shared;
}

void closeWorkbooks()
{
    for (const auto &open : bench().excel.Documents())
        open->Close();
}

void BM_ExcelConversion(benchmark::State &state)
{
    ExcelAddin addin(bench().environment());
    OfficeProcessorTime officeTime(bench().office.pid());
    for (auto _ : state) {
        state.PauseTiming();
        closeWorkbooks();
        bench().excel.Open(bench().freshCopy(u"book.xls"_s, u"run.xls"_s));
        state.ResumeTiming();
        officeTime.start();
        addin.ConvertExpToGlyph(bench().excel);
        officeTime.stop();
    }
    closeWorkbooks();
    state.counters["formulas"] = formulaCount;
    officeTime.report(state);
}
BENCHMARK(BM_ExcelConversion)->Unit(benchmark::kMillisecond)->Iterations(2);

// Replaces the formula at the start of each text by a code in an extension
// font, and the regular glyphs in the source too.
template <class Texts> void bareEdits(const Texts &texts)
{
    int k = 0;
    for (const auto &[copy, source] : texts) {
        const QString text = copy->Text();
        const auto range = copy->Range(int(filler.size()), int(filler.size()) + 3);
        range->FontName();
        range->SetText(QString(QChar(0xE000)));
        range->SetFontName(u"標楷體外字集一"_s);
        if (k++ % 10 == 5)
            source->Range(int(filler.size()), int(filler.size()) + 3)->SetText(u"林"_s);
        benchmark::DoNotOptimize(text);
    }
}

void BM_ExcelBareEdits(benchmark::State &state)
{
    OfficeProcessorTime officeTime(bench().office.pid());
    for (auto _ : state) {
        state.PauseTiming();
        closeWorkbooks();
        auto source = std::dynamic_pointer_cast<office::Workbook>(
            bench().excel.Open(bench().freshCopy(u"book.xls"_s, u"bare.xls"_s)));
        state.ResumeTiming();
        officeTime.start();
        source->SaveCopyAs(bench().file(u"bare☆.xls"_s), office::ExcelBinaryFormat);
        auto copy = std::dynamic_pointer_cast<office::Workbook>(bench().excel.Open(bench().file(u"bare☆.xls"_s)));
        std::vector<std::pair<std::shared_ptr<office::Story>, std::shared_ptr<office::Story>>> texts;
        const auto copySheet = copy->ActiveSheet();
        const auto sourceSheet = source->ActiveSheet();
        for (int row = 1; row <= rows; ++row)
            for (int column = 1; column <= columns; ++column)
                if (holdsFormula(row, column)) {
                    const QString address = office::cellAddress(row, column);
                    texts.emplace_back(copySheet->Range(address)->Characters(), sourceSheet->Range(address)->Characters());
                }
        bareEdits(texts);
        copySheet->ProtectUserInterfaceOnly();
        source->Save();
        copy->Save();
        officeTime.stop();
    }
    closeWorkbooks();
    officeTime.report(state);
}
BENCHMARK(BM_ExcelBareEdits)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_PowerPointConversion(benchmark::State &state)
{
    PowerPointAddin addin(bench().environment());
    OfficeProcessorTime officeTime(bench().office.pid());
    for (auto _ : state) {
        state.PauseTiming();
        // A source of its own each run: no presentation is closed.
        bench().impress.Open(bench().freshCopy(u"talk.ppt"_s, u"run%1.ppt"_s.arg(++bench().run)));
        state.ResumeTiming();
        officeTime.start();
        addin.ConvertExpToGlyph(bench().impress);
        officeTime.stop();
    }
    state.counters["formulas"] = formulaCount;
    officeTime.report(state);
}
BENCHMARK(BM_PowerPointConversion)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_PowerPointBareEdits(benchmark::State &state)
{
    OfficeProcessorTime officeTime(bench().office.pid());
    for (auto _ : state) {
        state.PauseTiming();
        const QString name = u"bare%1"_s.arg(++bench().run);
        auto source = std::dynamic_pointer_cast<office::Presentation>(
            bench().impress.Open(bench().freshCopy(u"talk.ppt"_s, name + u".ppt"_s)));
        state.ResumeTiming();
        officeTime.start();
        source->SaveCopyAs(bench().file(name + u"☆.ppt"_s), office::PowerPointBinaryFormat);
        auto copy = std::dynamic_pointer_cast<office::Presentation>(bench().impress.Open(bench().file(name + u"☆.ppt"_s)));
        std::vector<std::pair<std::shared_ptr<office::Story>, std::shared_ptr<office::Story>>> texts;
        const auto copySlides = copy->Slides();
        const auto sourceSlides = source->Slides();
        for (size_t s = 0; s < copySlides.size(); ++s) {
            const auto copyShapes = copySlides[s]->Shapes();
            const auto sourceShapes = sourceSlides[s]->Shapes();
            for (size_t j = 0; j < copyShapes.size(); ++j)
                texts.emplace_back(copyShapes[j]->TextFrame(), sourceShapes[j]->TextFrame());
        }
        bareEdits(texts);
        source->Save();
        copy->Save();
        officeTime.stop();
    }
    officeTime.report(state);
}
BENCHMARK(BM_PowerPointBareEdits)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace

BENCHMARK_MAIN();
