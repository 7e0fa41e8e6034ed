// The batch command of the converter's window.
#include "frmGlyphConv.h"

#include "BatchStop.h"
#include "CodeMapping.h"
#include "ConversionEngine.h"
#include "FileKind.h"
#include "FolderCheck.h"
#include "BatchFiles.h"
#include "BatchNotes.h"
#include "EngineError.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QScopeGuard>

#include <exception>

using namespace Qt::StringLiterals;

// A second click while a batch runs is ignored.
void frmGlyphConv::cmdCvt_Click()
{
    if (m_stop->BatchRunning)
        return;
    const QString source = txtSrcFileOrDir->text();
    const QString output = txtDstDir->text();
    if (!checkChoices(source, output))
        return;
    // A failure that ends the program still keeps the choices, as a close
    // would.
    const auto keepChoices = qScopeGuard([this, failures = std::uncaught_exceptions()] {
        if (std::uncaught_exceptions() > failures) {
            try {
                Form_Unload();
            } catch (...) {
            }
        }
    });
    runBatch(source, output);
    if (m_stop->closeAfterBatch())
        close();
}

// Refuses, before anything is opened, a batch that has no source, no output
// folder or no mapping database to work with.
bool frmGlyphConv::checkChoices(const QString &source, const QString &output)
{
    if (source.isEmpty() || !QFileInfo::exists(source)) {
        refuse(u"請先選取轉碼的檔案或檔案所在的目錄！"_s, u"來源錯誤"_s);
        return false;
    }
    if (output.isEmpty() || !QFileInfo(output).isDir()) {
        refuse(u"請先設定轉碼後檔案的存放目錄！"_s, u"目錄錯誤"_s);
        return false;
    }
    // Without the main program's folder there is no mapping database to
    // look for (not even in the current folder).
    if (MainProgramFolder.isEmpty() || !QFileInfo(MappingDbPath).isFile()) {
        refuse(u"找不到轉碼參考檔案 "_s + QDir::toNativeSeparators(MappingDbPath) + u"，無法轉碼！"_s,
               u"檔案錯誤"_s);
        return false;
    }
    return true;
}

void frmGlyphConv::runBatch(const QString &source, const QString &output)
{
    CodeMapping mapping(MappingDbPath.toStdU16String());
    ConversionEngine engine(mapping, m_stop->StopRequested,
                            {[this] { return lblMessage->text(); }, [this](const QString &text) { lblMessage->setText(text); },
                             [] { QCoreApplication::processEvents(); }},
                            m_startOffice);
    m_stop->start();
    m_notes->start();
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const auto batchEnd = qScopeGuard([&] {
        engine.finishBatch();
        m_stop->finish();
        QGuiApplication::restoreOverrideCursor();
    });
    int count = 0;
    showStatus(u" 開始轉碼..."_s);
    showCount(0);

    const QString outputFolder = withoutTrailingSeparator(output);
    const bool folderRoad = QFileInfo(source).isDir();
    const QString sourceFolder = folderRoad ? withoutTrailingSeparator(source) : splitAtLastSeparator(source).folder;
    if (refuseSameFolder(sourceFolder, outputFolder))
        return;
    const std::vector<BatchFile> files = folderRoad ? filesOfFolder(sourceFolder) : std::vector{fileAt(source)};
    for (const BatchFile &file : files) {
        if (file.kind != BatchFile::Kind::Regular) {
            m_notes->passedOver(file);
            continue;
        }
        showStatus(u" 檔案 "_s + file.name + u" 轉碼中..."_s);
        if (convertOne(engine, sourceFolder + u'/' + file.name, outputFolder + u'/' + file.name))
            showCount(++count);
        if (m_stop->StopRequested)
            break;
    }
    showStatus((m_stop->StopRequested ? u" 使用者中斷，總共轉換了"_s : u" 轉碼結束，總共轉換了"_s)
               + QString::number(count) + u"個檔案。"_s + m_notes->summary());
}

// One file of the batch; a file that fails is noted in the list with the
// reason, and the batch goes on with the next (in an office started again
// when the failure ended it). True when a converted copy was kept.
bool frmGlyphConv::convertOne(ConversionEngine &engine, const QString &source, const QString &destination)
{
    try {
        const bool converted = engine.ConvertFile(source, destination);
        return converted && !m_stop->StopRequested;
    } catch (const dao::EngineError &error) {
        m_notes->failed(splitAtLastSeparator(source).name, error.Description());
        engine.recoverAfterFailure();
        return false;
    }
}

bool frmGlyphConv::refuseSameFolder(const QString &sourceFolder, const QString &outputFolder)
{
    if (!sameFolder(sourceFolder, outputFolder))
        return false;
    refuse(u"轉碼後的檔案目錄和來源檔案的目錄不可相同，請重新設定檔案存放目錄！"_s, u"目錄錯誤"_s);
    lblMessage->clear();
    return true;
}

// The status line, then pending events run (the stop question among them).
void frmGlyphConv::showStatus(const QString &text)
{
    lblMessage->setText(text);
    QCoreApplication::processEvents();
}

void frmGlyphConv::showCount(int count)
{
    lblCvtCount->setText(QString::number(count));
    QCoreApplication::processEvents();
}

void frmGlyphConv::refuse(const QString &text, const QString &title)
{
    QMessageBox::warning(this, title, text, QMessageBox::Ok);
}
