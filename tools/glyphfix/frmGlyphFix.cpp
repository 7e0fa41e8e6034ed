#include "frmGlyphFix.h"

#include "BatchFiles.h"
#include "BatchWindow.h"
#include "CenterWindow.h"
#include "ConvertSection.h"
#include "EngineError.h"
#include "ToolControls.h"
#include "WordRepair.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QScopeGuard>

#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

// The window's fixed labels, top to bottom.
const Caption captions[] = {
    {u"lblSrcFileOrDir", u"來源檔案或目錄："},
    {u"lblFix", u"已修復檔案數　："},
    {u"lblProgres", u"修復進度　　　："},
    {u"lblFormat", u"支援檔案格式　： Word"},
    {u"lblExtension", u"副檔名命名原則： doc"},
    {u"lblComment", u"問題描述：開啟不同版本的Word文件，當看到的構字符號及部件外字都變成方框時，可利用本程式修復。"},
    {u"lblOp", u"操作指引　　　："},
    {u"lblOp1", u" 1. 按下「檔案」或「目錄」按鈕以選取修復的檔案或檔案所在的目錄"},
    {u"lblOp2", u" 2. 按下「修復」按鈕開始修復，欲中斷修復，請按Pause/Break鍵。"},
    {u"lblOp3", u" 3. 按下「關閉」按鈕來結束修復程式"},
};

} // namespace

frmGlyphFix::frmGlyphFix(std::function<QString()> getAppPath, OfficeHosts::Starter startOffice)
    : m_getAppPath(std::move(getAppPath))
    , m_startOffice(std::move(startOffice))
{
    setObjectName(u"frmGlyphFix"_s);
    setWindowTitle(u"GlyphFixer"_s);
    createControls();
    connectControls();
    Form_Load();
}

frmGlyphFix::~frmGlyphFix() = default;

void frmGlyphFix::createControls()
{
    QLabel *labels[std::size(captions)];
    for (std::size_t i = 0; i < std::size(captions); ++i)
        labels[i] = captionLabel(captions[i], this);
    labels[5]->setWordWrap(true);

    m_batch = std::make_unique<BatchWindow>(
        *this, BatchWindow::Texts{u"確定要停止修復？"_s, u"停止修復"_s, u"修復"_s, u"修復"_s, u"cmdFix"_s, u"lblFixCount"_s});
    m_batch->createRunControls();

    auto *grid = new QGridLayout(this);
    m_batch->addSourceRow(*grid, labels[0]);
    grid->addWidget(labels[1], 1, 0);
    grid->addWidget(&m_batch->count(), 1, 1);
    grid->addWidget(labels[2], 2, 0);
    grid->addWidget(&m_batch->message(), 2, 1, 1, 3);
    m_batch->addNotesAndButtons(*grid, 3, std::span(labels).subspan(3));
    resize(600, 460);
}

void frmGlyphFix::connectControls()
{
    m_batch->connectControls(u"Word文件(*.doc)|*.doc|所有檔案(*.*)|*.*"_s, u"*.doc"_s, [this] { cmdFix_Click(); });
}

// Without the main program's folder the source stays empty and nothing is
// kept: there is no settings file to keep it in.
void frmGlyphFix::Form_Load()
{
    CenterWindow(*this);
    try {
        MainProgramFolder = m_getAppPath();
        m_batch->source().restore(ConvertSection(MainProgramFolder).readText(ConvertSection::FixPath));
    } catch (const dao::EngineError &error) {
        std::fprintf(stderr, "%s: %s\n", "glyphfix", qPrintable(error.Description()));
        MainProgramFolder.clear();
        m_batch->source().clear();
    }
}

void frmGlyphFix::Form_Unload()
{
    ConvertSection(MainProgramFolder).write(ConvertSection::FixPath, m_batch->source().source().path());
}

// During a batch the close box asks to stop first.
void frmGlyphFix::closeEvent(QCloseEvent *event)
{
    m_batch->closing(*event, [this] { Form_Unload(); });
}

// A source that names nothing is refused before the office starts.
void frmGlyphFix::cmdFix_Click()
{
    m_batch->command(
        [this] {
            const QString source = m_batch->sourceBox().text();
            if (source.isEmpty() || !QFileInfo::exists(source)) {
                QMessageBox::warning(this, u"來源錯誤"_s, u"請先選取修復的檔案或檔案所在的目錄！"_s, QMessageBox::Ok);
                return;
            }
            runBatch(source);
        },
        [this] { Form_Unload(); });
}

// Files handed to the repair are counted, whether or not anything in them
// was repaired; files that are no Word documents are passed over (named in
// the list when chosen on their own), and a document that fails is named in
// the list with the reason while the batch goes on with the next.
void frmGlyphFix::runBatch(const QString &source)
{
    WordRepair repair(m_startOffice, m_batch->stop().StopRequested, m_batch->progress());
    m_batch->startBatch();
    const auto batchEnd = qScopeGuard([&] {
        repair.finishBatch();
        m_batch->endBatch();
    });
    int count = 0;
    m_batch->count().clear();
    m_batch->showStatus(u" 開始修復..."_s);

    const BatchWindow::Files chosen = BatchWindow::filesOf(source);
    for (const BatchFile &file : chosen.files) {
        if (!m_batch->taken(file))
            continue;
        if (!isWordDocumentName(file.name)) {
            if (!chosen.wholeFolder)
                m_batch->notes().notOfKind(file.name, u"Word文件(*.doc)"_s);
            continue;
        }
        m_batch->showStatus(u" 檔案 "_s + file.name + u" 修復中..."_s);
        const bool repaired = repairOne(repair, chosen.folder + u'/' + file.name);
        if (m_batch->stop().StopRequested)
            break;
        if (repaired)
            m_batch->showCount(++count);
    }
    m_batch->message().setText((m_batch->stop().StopRequested ? u" 使用者中斷"_s : u" 修復完畢"_s)
                               + m_batch->notes().summary());
}

bool frmGlyphFix::repairOne(WordRepair &repair, const QString &path)
{
    try {
        repair.RepairWordFile(path);
        return true;
    } catch (const dao::EngineError &error) {
        const bool officeStopped = repair.recoverAfterFailure();
        m_batch->failed(path, error, officeStopped);
        return false;
    }
}
