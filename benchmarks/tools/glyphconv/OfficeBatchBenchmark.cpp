// A batch of 20 small Word documents converted in the batch's own headless
// office, office start included, against two references of the same run:
// the office start alone, and the same batch with a mapping that replaces
// nothing (open, save and close only). The office start from the prepared
// profile against one from a fresh profile. A batch of 500 documents, its
// office started again when its memory passes the bound, against a bare UNO
// client converting them in one office for all.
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
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>

using namespace Qt::StringLiterals;
using namespace css;

namespace {

constexpr int documentCount = 20;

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

// The resident memory in MB of the offices this process runs.
double officeMegabytes()
{
    std::uint64_t bytes = 0;
    for (const pid_t office : office::libreoffice::officeProcess::started())
        bytes += office::libreoffice::officeProcess::residentBytes(office);
    return double(bytes) / (1 << 20);
}

// A copy of the prepared office profile, for an office of the reference.
QString profileCopy(const QTemporaryDir &work, const QString &name)
{
    const std::filesystem::path copy = work.filePath(name).toStdString();
    std::filesystem::copy(office::libreoffice::OfficeFolders::base() / "profile", copy,
                          std::filesystem::copy_options::recursive);
    return QString::fromStdString(copy.string());
}

// Runs the bare batch client; its output, or a null array when it failed.
QByteArray bareClient(const QStringList &arguments)
{
    QProcess client;
    client.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    client.start(QStringLiteral(BARE_BATCH_CLIENT), arguments);
    if (!client.waitForFinished(-1) || client.exitStatus() != QProcess::NormalExit || client.exitCode() != 0)
        return {};
    return client.readAllStandardOutput();
}

// The batch's way with `count` documents (the first argument; its office
// started again whenever its memory passes the bound: the batch's own, or the
// second argument in MB when not 0, low enough to start it again about
// every hundred small documents as the batch once did) against the bare batch client converting the
// same documents in one office for all, each with its office's start and end:
// their times, the ratio, how many offices the batch started, the batch
// office's peak memory and the reference office's at its end. The texts of
// both sets of copies, read by the bare client, must be the same, with every
// code replaced.
void BM_BatchAgainstOneBareOffice(benchmark::State &state)
{
    const int count = int(state.range(0));
    const std::uint64_t bound = state.range(1) ? std::uint64_t(state.range(1)) << 20 : OfficeHosts::memoryBound;
    static std::map<int, std::unique_ptr<WordFolder>> folders;
    auto &many = folders[count];
    if (!many)
        many = std::make_unique<WordFolder>(count);
    CodeMapping mapping(many->path(u"mapped.mdb"_s).toStdU16String());
    const bool stop = false;
    QString status;
    for (auto _ : state) {
        QTemporaryDir work;
        QDir(work.path()).mkpath(u"reference"_s);

        const auto batchStart = std::chrono::steady_clock::now();
        double peak = 0;
        std::set<pid_t> offices;
        {
            ConversionEngine engine(mapping, stop, {[&] { return status; }, [&](const QString &text) { status = text; }, [] {}},
                                    batchOfficeStarter(), bound);
            for (int i = 0; i < count; ++i) {
                engine.ConvertFile(many->path(u"src/"_s + documentName(i)), many->path(u"out/"_s + documentName(i)));
                peak = std::max(peak, officeMegabytes());
                for (const pid_t office : office::libreoffice::officeProcess::started())
                    offices.insert(office);
            }
            engine.finishBatch();
        }
        const std::chrono::duration<double> batch = std::chrono::steady_clock::now() - batchStart;

        const auto referenceStart = std::chrono::steady_clock::now();
        const QByteArray referenceMemory =
            bareClient({u"convert"_s, profileCopy(work, u"profile-convert"_s), many->path(u"mapped.mdb"_s),
                        many->path(u"src"_s), work.filePath(u"reference"_s), QString::number(count)});
        const std::chrono::duration<double> reference = std::chrono::steady_clock::now() - referenceStart;
        if (referenceMemory.isNull()) {
            state.SkipWithError("the bare batch client failed");
            return;
        }

        const QByteArray batchTexts =
            bareClient({u"texts"_s, profileCopy(work, u"profile-batch"_s), many->path(u"out"_s), QString::number(count)});
        const QByteArray referenceTexts = bareClient(
            {u"texts"_s, profileCopy(work, u"profile-reference"_s), work.filePath(u"reference"_s), QString::number(count)});
        if (batchTexts.isEmpty() || batchTexts != referenceTexts) {
            state.SkipWithError("the batch's copies differ from the reference's");
            return;
        }
        if (QString::fromUtf8(batchTexts).count(u"木\uF6A4目"_s) != 30 * count) {
            state.SkipWithError("not every code was replaced");
            return;
        }
        state.counters["batch_s"] = batch.count();
        state.counters["reference_s"] = reference.count();
        state.counters["ratio"] = batch.count() / reference.count();
        state.counters["batch_offices"] = double(offices.size());
        state.counters["batch_office_peak_MB"] = peak;
        state.counters["reference_office_MB"] = referenceMemory.trimmed().toDouble();
    }
}
BENCHMARK(BM_BatchAgainstOneBareOffice)->Args({100, 0})->Args({500, 0})->Args({500, 180})->Unit(benchmark::kSecond)->Iterations(1);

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
