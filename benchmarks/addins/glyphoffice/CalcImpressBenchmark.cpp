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
//
// Each conversion is also set beside a bare UNO client's run, round by round
// in one benchmark: the same copy saved and opened, the texts read, the
// formulas found, looked up with one prepared SQLite statement and replaced
// (with their fonts), the regular glyphs written back, the copy's sheet
// protected, both saved; nothing of the system is used.
#include "BareUnoWork.h"
#include "FixtureDatabases.h"
#include "GeneratedGlyphs.h"
#include "HeadlessOffice.h"
#include "LoApplication.h"
#include "OfficeProcessorTime.h"
#include "RoundFigures.h"
#include "SlideShapes.h"
#include "Uno.h"
#include "glyphoffice/ExcelAddin.h"
#include "glyphoffice/PowerPointAddin.h"
#include "glyphoffice/ConversionDrivers.h"
#include "office/CellAddress.h"
#include "office/Presentation.h"
#include "office/TextRange.h"
#include "office/Workbook.h"

#include <com/sun/star/container/XIndexAccess.hpp>
#include <com/sun/star/drawing/XDrawPagesSupplier.hpp>
#include <com/sun/star/frame/XComponentLoader.hpp>
#include <com/sun/star/frame/XStorable.hpp>
#include <com/sun/star/sheet/XCellRangeData.hpp>
#include <com/sun/star/sheet/XSpreadsheet.hpp>
#include <com/sun/star/sheet/XSpreadsheetDocument.hpp>
#include <com/sun/star/table/XCellRange.hpp>
#include <com/sun/star/util/XProtectable.hpp>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>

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
    static rtl::OUString url(const QString &file)
    {
        return office::libreoffice::toOUString(QUrl::fromLocalFile(file).toString(QUrl::FullyEncoded));
    }
    // A file opened as a bare client opens it.
    uno::Reference<frame::XModel> load(const QString &file, bool hidden)
    {
        uno::Reference<frame::XComponentLoader> loader(office.desktop(), uno::UNO_QUERY_THROW);
        const beans::PropertyValue arguments[] = {bare::property("Hidden", uno::Any(hidden))};
        return uno::Reference<frame::XModel>(
            loader->loadComponentFromURL(url(file), "_blank", 0, uno::Sequence<beans::PropertyValue>(arguments, 1)),
            uno::UNO_QUERY_THROW);
    }
    std::string database() const { return program.filePath(u"glyphkeep.mdb"_s).toStdString(); }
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

// The processor time the office has used so far, in ms.
double officeProcessorTime()
{
    return OfficeProcessorTime::usedBy(bench().office.pid());
}

void closeWorkbooks()
{
    for (const auto &open : bench().excel.Documents())
        open->Close();
}

void BM_ExcelConversion(benchmark::State &state)
{
    ExcelAddin addin(bench().environment(), glyphoffice::driverOf(office::HostKind::Excel).candidateStep);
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
    PowerPointAddin addin(bench().environment(), glyphoffice::driverOf(office::HostKind::PowerPoint).candidateStep);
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

using namespace roundFigures;

// The wall-clock and office processor times of each part of the rounds.
struct Rounds {
    std::vector<double> runs, bares, runsOffice, baresOffice;

    // Times one part, adding its figures to `wall` and `office`.
    template <class Part> void time(std::vector<double> &wall, std::vector<double> &office, const Part &part)
    {
        const double officeFrom = officeProcessorTime();
        const auto start = Clock::now();
        part();
        wall.push_back(millisecondsSince(start));
        office.push_back(officeProcessorTime() - officeFrom);
    }

    // The medians beside each other; the ratios of the run to the bare client
    // in wall-clock and in the office's processor time (which the waits for a
    // processor on a busy machine do not swell).
    void report(benchmark::State &state) const
    {
        state.counters["run_ms"] = median(runs);
        state.counters["bare_ms"] = median(bares);
        state.counters["ratio"] = median(runs) / median(bares);
        state.counters["run_office_cpu_ms"] = median(runsOffice);
        state.counters["bare_office_cpu_ms"] = median(baresOffice);
        state.counters["office_cpu_ratio"] = median(runsOffice) / median(baresOffice);
    }
};

// The source saved as the copy in the format given, and the copy opened.
uno::Reference<frame::XModel> bareCopy(const uno::Reference<frame::XModel> &source, const QString &copy,
                                       const QString &format, bool hidden)
{
    const beans::PropertyValue arguments[] = {
        bare::property("Overwrite", uno::Any(true)),
        bare::property("FilterName", uno::Any(office::libreoffice::toOUString(format)))};
    uno::Reference<frame::XStorable>(source, uno::UNO_QUERY_THROW)
        ->storeToURL(Bench::url(copy), uno::Sequence<beans::PropertyValue>(arguments, 2));
    return bench().load(copy, hidden);
}

void bareSave(const uno::Reference<frame::XModel> &document)
{
    uno::Reference<frame::XStorable>(document, uno::UNO_QUERY_THROW)->store();
}

uno::Reference<sheet::XSpreadsheet> firstSheet(const uno::Reference<frame::XModel> &book)
{
    const uno::Reference<container::XIndexAccess> sheets(
        uno::Reference<sheet::XSpreadsheetDocument>(book, uno::UNO_QUERY_THROW)->getSheets(), uno::UNO_QUERY_THROW);
    return uno::Reference<sheet::XSpreadsheet>(sheets->getByIndex(0), uno::UNO_QUERY_THROW);
}

// The bare client's conversion of the workbook: the sheet's texts read in one
// call, each text with a formula converted in its cell.
int bareExcelRun(const uno::Reference<frame::XModel> &source, const QString &copyName)
{
    const auto copy = bareCopy(source, copyName, office::ExcelBinaryFormat, true);
    const auto copySheet = firstSheet(copy);
    const auto sourceSheet = firstSheet(source);
    const auto texts = uno::Reference<sheet::XCellRangeData>(copySheet->getCellRangeByPosition(0, 0, columns - 1, rows - 1),
                                                             uno::UNO_QUERY_THROW)
                           ->getDataArray();
    bare::Lookup lookup(bench().database().c_str());
    int replaced = 0;
    for (sal_Int32 row = 0; row < texts.getLength(); ++row)
        for (sal_Int32 column = 0; column < texts[row].getLength(); ++column) {
            rtl::OUString text;
            if (!(texts[row][column] >>= text) || bare::formulasIn(text).empty())
                continue;
            replaced += bare::convertText(
                lookup, text, uno::Reference<text::XText>(copySheet->getCellByPosition(column, row), uno::UNO_QUERY_THROW),
                uno::Reference<text::XText>(sourceSheet->getCellByPosition(column, row), uno::UNO_QUERY_THROW));
        }
    uno::Reference<util::XProtectable>(copySheet, uno::UNO_QUERY_THROW)->protect(rtl::OUString());
    bareSave(source);
    bareSave(copy);
    return replaced;
}

// Round by round: the bare client's run, then the conversion, each on a
// fresh source. The time is the conversion's.
void BM_ExcelBesideBareClient(benchmark::State &state)
{
    ExcelAddin addin(bench().environment(), glyphoffice::driverOf(office::HostKind::Excel).candidateStep);
    Rounds rounds;
    for (auto _ : state) {
        closeWorkbooks();
        const auto source = bench().load(bench().freshCopy(u"book.xls"_s, u"bare.xls"_s), true);
        int replaced = 0;
        rounds.time(rounds.bares, rounds.baresOffice, [&] { replaced = bareExcelRun(source, bench().file(u"bare☆.xls"_s)); });
        if (replaced != formulaCount - formulaCount / 10)
            state.SkipWithError("the bare client did not replace every formula it could");

        closeWorkbooks();
        bench().excel.Open(bench().freshCopy(u"book.xls"_s, u"run.xls"_s));
        rounds.time(rounds.runs, rounds.runsOffice, [&] { addin.ConvertExpToGlyph(bench().excel); });
        state.SetIterationTime(rounds.runs.back() / 1000.0);
    }
    closeWorkbooks();
    rounds.report(state);
}
BENCHMARK(BM_ExcelBesideBareClient)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

// The bare client's conversion of the presentation: each shape's text read
// and converted.
int barePowerPointRun(const uno::Reference<frame::XModel> &source, const QString &copyName)
{
    const auto copy = bareCopy(source, copyName, office::PowerPointBinaryFormat, false);
    const auto pagesOf = [](const uno::Reference<frame::XModel> &presentation) {
        return uno::Reference<container::XIndexAccess>(
            uno::Reference<drawing::XDrawPagesSupplier>(presentation, uno::UNO_QUERY_THROW)->getDrawPages(), uno::UNO_QUERY_THROW);
    };
    const auto copyPages = pagesOf(copy);
    const auto sourcePages = pagesOf(source);
    bare::Lookup lookup(bench().database().c_str());
    int replaced = 0;
    for (sal_Int32 p = 0; p < copyPages->getCount(); ++p) {
        const uno::Reference<container::XIndexAccess> copyShapes(copyPages->getByIndex(p), uno::UNO_QUERY_THROW);
        const uno::Reference<container::XIndexAccess> sourceShapes(sourcePages->getByIndex(p), uno::UNO_QUERY_THROW);
        for (sal_Int32 s = 0; s < copyShapes->getCount(); ++s) {
            const uno::Reference<text::XText> copyText(copyShapes->getByIndex(s), uno::UNO_QUERY);
            if (copyText.is())
                replaced += bare::convertText(lookup, copyText->getString(), copyText,
                                              uno::Reference<text::XText>(sourceShapes->getByIndex(s), uno::UNO_QUERY_THROW));
        }
    }
    bareSave(source);
    bareSave(copy);
    return replaced;
}

void BM_PowerPointBesideBareClient(benchmark::State &state)
{
    PowerPointAddin addin(bench().environment(), glyphoffice::driverOf(office::HostKind::PowerPoint).candidateStep);
    Rounds rounds;
    for (auto _ : state) {
        // Sources of their own each round: no presentation is closed.
        const QString name = u"round%1"_s.arg(++bench().run);
        const auto source = bench().load(bench().freshCopy(u"talk.ppt"_s, name + u"bare.ppt"_s), false);
        int replaced = 0;
        rounds.time(rounds.bares, rounds.baresOffice,
                    [&] { replaced = barePowerPointRun(source, bench().file(name + u"bare☆.ppt"_s)); });
        if (replaced != formulaCount - formulaCount / 10)
            state.SkipWithError("the bare client did not replace every formula it could");

        bench().impress.Open(bench().freshCopy(u"talk.ppt"_s, name + u".ppt"_s));
        rounds.time(rounds.runs, rounds.runsOffice, [&] { addin.ConvertExpToGlyph(bench().impress); });
        state.SetIterationTime(rounds.runs.back() / 1000.0);
    }
    rounds.report(state);
}
BENCHMARK(BM_PowerPointBesideBareClient)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

} // namespace

BENCHMARK_MAIN();
