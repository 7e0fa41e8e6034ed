// A batch of 20 small Word documents converted in the batch's own headless
// office, office start included, against two references of the same run:
// the office start alone, and the same batch with a mapping that replaces
// nothing (open, save and close only). The office start from the prepared
// profile against one from a fresh profile; the memory of a batch of 500
// documents with the office started again every hundred documents against
// one office for all.
#include "BatchOffice.h"
#include "CodeMapping.h"
#include "ConversionEngine.h"
#include "DatabaseWriter.h"
#include "office/Application.h"
#include "office/HostTable.h"
#include "office/TextDocument.h"
#include "office/libreoffice/HeadlessOffice.h"
#include "office/libreoffice/LoApplication.h"
#include "office/libreoffice/OfficeFolders.h"
#include "office/libreoffice/OfficeProcess.h"

#include <com/sun/star/frame/XComponentLoader.hpp>
#include <com/sun/star/frame/XDesktop2.hpp>
#include <com/sun/star/frame/XModel.hpp>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

using namespace Qt::StringLiterals;
using namespace css;

namespace {

constexpr int documentCount = 20;
constexpr int longBatchCount = 500;

QString documentName(int i)
{
    return u"doc%1.doc"_s.arg(i, 3, 10, QChar(u'0'));
}

// Copies of a Word document of a few lines with 30 codes, and two mapping
// databases: one with a row for each code, one empty.
class WordFolder
{
public:
    explicit WordFolder(int count)
    {
        QDir(dir.path()).mkpath(u"src"_s);
        QDir(dir.path()).mkpath(u"out"_s);
        writeMapping(u"mapped.mdb"_s, 30);
        writeMapping(u"empty.mdb"_s, 0);
        makeDocument(dir.filePath(u"src/"_s + documentName(0)));
        for (int i = 1; i < count; ++i)
            QFile::copy(dir.filePath(u"src/"_s + documentName(0)), dir.filePath(u"src/"_s + documentName(i)));
    }

    QString path(const QString &name) const { return dir.filePath(name); }

private:
    void writeMapping(const QString &name, int rows) const
    {
        dao::DatabaseWriter writer(dir.filePath(name).toStdU16String());
        writer.Execute(u"CREATE TABLE 檢字表 (舊形 TEXT, 構字式 TEXT); CREATE INDEX \"檢字表.舊形\" ON 檢字表 (舊形);"_s);
        for (int i = 0; i < rows; ++i)
            writer.Execute(u"INSERT INTO 檢字表 VALUES (?, ?)"_s, {QString(QChar(0xE000 + i)), u"木\uF6A4目"_s});
        writer.Finish();
    }

    void makeDocument(const QString &file) const
    {
        office::libreoffice::HeadlessOffice office;
        uno::Reference<frame::XComponentLoader> loader(office.desktop(), uno::UNO_QUERY_THROW);
        uno::Sequence<beans::PropertyValue> hidden(1);
        hidden[0].Name = "Hidden";
        hidden[0].Value <<= true;
        uno::Reference<frame::XModel> model(loader->loadComponentFromURL("private:factory/swriter", "_blank", 0, hidden),
                                            uno::UNO_QUERY_THROW);
        office::libreoffice::LoApplication word(office.context(), office::HostKind::Word);
        auto document = std::dynamic_pointer_cast<office::TextDocument>(word.documentOf(model));
        QString text;
        for (int line = 0; line < 10; ++line) {
            text += u"漢字構字式資料庫"_s;
            for (int code = 0; code < 3; ++code)
                text += QChar(0xE000 + line * 3 + code);
            text += u'\n';
        }
        document->Content()->Content()->SetText(text);
        document->SaveAs(file, office::WordBinaryFormat);
        document->Close();
    }

    QTemporaryDir dir;
};

const WordFolder &folder()
{
    static const WordFolder shared(documentCount);
    return shared;
}

// Resident memory in MB of this process and the offices it started.
double residentMegabytes()
{
    const auto residentKb = [](const QString &pid) {
        QFile status(u"/proc/"_s + pid + u"/status"_s);
        if (!status.open(QIODevice::ReadOnly))
            return 0.0;
        for (const QByteArray &line : status.readAll().split('\n'))
            if (line.startsWith("VmRSS:"))
                return line.mid(6).trimmed().split(' ').first().toDouble();
        return 0.0;
    };
    double kb = residentKb(u"self"_s);
    for (const pid_t office : office::libreoffice::officeProcess::started())
        kb += residentKb(QString::number(office));
    return kb / 1024;
}

// 500 documents in one batch: the peak memory of the tool and its office up
// to 20, 100 and 500 documents, with the office started again after every
// hundred documents (the batch's way) and, as the reference, never.
void longBatch(benchmark::State &state, int documentsPerStart)
{
    static const WordFolder many(longBatchCount);
    CodeMapping mapping(many.path(u"mapped.mdb"_s).toStdU16String());
    const bool stop = false;
    QString status;
    for (auto _ : state) {
        ConversionEngine engine(mapping, stop, {[&] { return status; }, [&](const QString &text) { status = text; }, [] {}},
                                batchOfficeStarter(), documentsPerStart);
        double peak = 0;
        for (int i = 0; i < longBatchCount; ++i) {
            // measured with the document's office still running (a restart
            // follows the hundredth document)
            engine.ConvertFile(many.path(u"src/"_s + documentName(i)), many.path(u"out/"_s + documentName(i)));
            peak = std::max(peak, residentMegabytes());
            if (i + 1 == 20 || i + 1 == 100 || i + 1 == longBatchCount)
                state.counters["peak_MB_at_" + std::to_string(i + 1)] = peak;
        }
        engine.finishBatch();
    }
}

void BM_FiveHundredDocumentsRestartingTheOffice(benchmark::State &state)
{
    longBatch(state, OfficeHosts::documentsPerStart);
}
BENCHMARK(BM_FiveHundredDocumentsRestartingTheOffice)->Unit(benchmark::kSecond)->Iterations(1);

void BM_FiveHundredDocumentsOneOffice(benchmark::State &state)
{
    longBatch(state, longBatchCount + 1);
}
BENCHMARK(BM_FiveHundredDocumentsOneOffice)->Unit(benchmark::kSecond)->Iterations(1);

void convertFolder(const QString &mappingName)
{
    CodeMapping mapping(folder().path(mappingName).toStdU16String());
    const bool stop = false;
    QString status;
    ConversionEngine engine(mapping, stop, {[&] { return status; }, [&](const QString &text) { status = text; }, [] {}},
                            batchOfficeStarter());
    for (int i = 0; i < documentCount; ++i) {
        const QString name = documentName(i);
        engine.ConvertFile(folder().path(u"src/"_s + name), folder().path(u"out/"_s + name));
    }
    engine.finishBatch();
}

void BM_WordFolderBatch(benchmark::State &state)
{
    folder();
    for (auto _ : state)
        convertFolder(u"mapped.mdb"_s);
}
BENCHMARK(BM_WordFolderBatch)->Unit(benchmark::kSecond)->Iterations(2);

void BM_WordFolderNothingMapped(benchmark::State &state)
{
    folder();
    for (auto _ : state)
        convertFolder(u"empty.mdb"_s);
}
BENCHMARK(BM_WordFolderNothingMapped)->Unit(benchmark::kSecond)->Iterations(2);

void BM_OfficeStartAlone(benchmark::State &state)
{
    for (auto _ : state) {
        OfficeHosts hosts(batchOfficeStarter());
        hosts.host(office::WordHostName, false);
        hosts.quitAll();
    }
}
BENCHMARK(BM_OfficeStartAlone)->Unit(benchmark::kSecond)->Iterations(2);

// The reference of the start above: an office whose profile is made afresh
// (the prepared profile is dropped before each start, and kept again by it).
void BM_OfficeStartFreshProfile(benchmark::State &state)
{
    for (auto _ : state) {
        std::error_code ignored;
        std::filesystem::remove_all(office::libreoffice::OfficeFolders::base() / "profile", ignored);
        OfficeHosts hosts(batchOfficeStarter());
        hosts.host(office::WordHostName, false);
        hosts.quitAll();
    }
}
BENCHMARK(BM_OfficeStartFreshProfile)->Unit(benchmark::kSecond)->Iterations(2);

} // namespace

BENCHMARK_MAIN();
