// A batch of 20 small Word documents converted in the batch's own headless
// office, office start included, against two references of the same run:
// the office start alone, and the same batch with a mapping that replaces
// nothing (open, save and close only).
#include "BatchOffice.h"
#include "CodeMapping.h"
#include "ConversionEngine.h"
#include "DatabaseWriter.h"
#include "office/Application.h"
#include "office/HostNames.h"
#include "office/TextDocument.h"
#include "office/libreoffice/HeadlessOffice.h"
#include "office/libreoffice/LoApplication.h"

#include <com/sun/star/frame/XComponentLoader.hpp>
#include <com/sun/star/frame/XDesktop2.hpp>
#include <com/sun/star/frame/XModel.hpp>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace Qt::StringLiterals;
using namespace css;

namespace {

constexpr int documentCount = 20;

// 20 copies of a Word document of a few lines with 30 codes, and two
// mapping databases: one with a row for each code, one empty.
class WordFolder
{
public:
    WordFolder()
    {
        QDir(dir.path()).mkpath(u"src"_s);
        QDir(dir.path()).mkpath(u"out"_s);
        writeMapping(u"mapped.mdb"_s, 30);
        writeMapping(u"empty.mdb"_s, 0);
        makeDocument(dir.filePath(u"src/doc00.doc"_s));
        for (int i = 1; i < documentCount; ++i)
            QFile::copy(dir.filePath(u"src/doc00.doc"_s), dir.filePath(u"src/doc%1.doc"_s.arg(i, 2, 10, QChar(u'0'))));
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
    static const WordFolder shared;
    return shared;
}

void convertFolder(const QString &mappingName)
{
    CodeMapping mapping(folder().path(mappingName).toStdU16String());
    const bool stop = false;
    QString status;
    ConversionEngine engine(mapping, stop, {[&] { return status; }, [&](const QString &text) { status = text; }, [] {}},
                            batchOfficeStarter());
    for (int i = 0; i < documentCount; ++i) {
        const QString name = u"doc%1.doc"_s.arg(i, 2, 10, QChar(u'0'));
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

} // namespace

BENCHMARK_MAIN();
