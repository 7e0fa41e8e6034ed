// The batch command of the converter's window.
#include "frmGlyphConv.h"

#include "BatchStop.h"
#include "CodeMapping.h"
#include "ConversionEngine.h"
#include "FileKind.h"
#include "FolderCheck.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QScopeGuard>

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
    if (QFileInfo(source).isDir()) {
        const QString sourceFolder = withoutTrailingSeparator(source);
        if (refuseSameFolder(sourceFolder, outputFolder))
            return;
        // Plain files only (no folders, no hidden files), in name order.
        const QStringList names = QDir(sourceFolder).entryList(QDir::Files, QDir::Name);
        for (const QString &name : names) {
            showStatus(u" 檔案 "_s + name + u" 轉碼中..."_s);
            const bool converted = engine.ConvertFile(sourceFolder + u'/' + name, outputFolder + u'/' + name);
            if (m_stop->StopRequested)
                break;
            if (converted)
                showCount(++count);
        }
    } else {
        const PathParts parts = splitAtLastSeparator(source);
        if (refuseSameFolder(parts.folder, outputFolder))
            return;
        showStatus(u" 檔案 "_s + parts.name + u" 轉碼中..."_s);
        const bool converted = engine.ConvertFile(source, outputFolder + u'/' + parts.name);
        if (!m_stop->StopRequested && converted)
            showCount(++count);
    }
    showStatus((m_stop->StopRequested ? u" 使用者中斷，總共轉換了"_s : u" 轉碼結束，總共轉換了"_s)
               + QString::number(count) + u"個檔案。"_s);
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
