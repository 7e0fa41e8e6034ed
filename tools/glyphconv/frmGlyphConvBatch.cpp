// The batch command of the converter's window.
#include "frmGlyphConv.h"

#include "BatchWindow.h"
#include "CodeMapping.h"
#include "ConversionEngine.h"
#include "FileKind.h"
#include "FolderCheck.h"
#include "EngineError.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QScopeGuard>

using namespace Qt::StringLiterals;

void frmGlyphConv::cmdCvt_Click()
{
    m_batch->command(
        [this] {
            const QString source = m_batch->sourceBox().text();
            const QString output = txtDstDir->text();
            if (checkChoices(source, output))
                runBatch(source, output);
        },
        [this] { Form_Unload(); });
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
    ConversionEngine engine(mapping, m_batch->stop().StopRequested, m_batch->progress(), m_startOffice);
    m_batch->startBatch();
    const auto batchEnd = qScopeGuard([&] {
        engine.finishBatch();
        m_batch->endBatch();
    });
    int count = 0;
    m_batch->showStatus(u" 開始轉碼..."_s);
    m_batch->showCount(0);

    const QString outputFolder = withoutTrailingSeparator(output);
    const BatchWindow::Files chosen = BatchWindow::filesOf(source);
    if (refuseSameFolder(chosen.folder, outputFolder))
        return;
    for (const BatchFile &file : chosen.files) {
        if (!m_batch->taken(file))
            continue;
        m_batch->showStatus(u" 檔案 "_s + file.name + u" 轉碼中..."_s);
        if (fileKindOf(file.name) == FileKind::None)
            m_batch->notes().notOfKind(file.name, u"可轉碼的檔案（"_s + convertedKindsInWords() + u"）"_s);
        else if (convertOne(engine, chosen.folder + u'/' + file.name, outputFolder + u'/' + file.name))
            m_batch->showCount(++count);
        if (m_batch->stop().StopRequested)
            break;
    }
    m_batch->showStatus((m_batch->stop().StopRequested ? u" 使用者中斷，總共轉換了"_s : u" 轉碼結束，總共轉換了"_s)
                        + QString::number(count) + u"個檔案。"_s + m_batch->notes().summary());
}

// One file of the batch; a file that fails is noted in the list with the
// reason, and the batch goes on with the next (in an office started again
// when the failure ended it). True when a converted copy was kept.
bool frmGlyphConv::convertOne(ConversionEngine &engine, const QString &source, const QString &destination)
{
    try {
        const bool converted = engine.ConvertFile(source, destination);
        return converted && !m_batch->stop().StopRequested;
    } catch (const dao::EngineError &error) {
        const bool officeStopped = engine.recoverAfterFailure();
        m_batch->failed(source, error, officeStopped);
        return false;
    }
}

bool frmGlyphConv::refuseSameFolder(const QString &sourceFolder, const QString &outputFolder)
{
    if (!sameFolder(sourceFolder, outputFolder))
        return false;
    refuse(u"轉碼後的檔案目錄和來源檔案的目錄不可相同，請重新設定檔案存放目錄！"_s, u"目錄錯誤"_s);
    m_batch->message().clear();
    return true;
}

void frmGlyphConv::refuse(const QString &text, const QString &title)
{
    QMessageBox::warning(this, title, text, QMessageBox::Ok);
}
