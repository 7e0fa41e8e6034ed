#include "frmGlyphFix.h"

#include "BatchFiles.h"
#include "BatchNotes.h"
#include "BatchStop.h"
#include "CenterWindow.h"
#include "ConvertSection.h"
#include "EngineError.h"
#include "ToolControls.h"
#include "WordRepair.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QScopeGuard>

#include <exception>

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
    , m_stop(new BatchStop(*this, u"確定要停止修復？"_s, u"停止修復"_s))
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

    txtSrcFileOrDir = named(new QLineEdit(this), u"txtSrcFileOrDir"_s);
    txtSrcFileOrDir->setReadOnly(true);
    cmdSrcFile = named(new QPushButton(u"檔案..."_s, this), u"cmdSrcFile"_s);
    cmdSrcDir = named(new QPushButton(u"目錄..."_s, this), u"cmdSrcDir"_s);
    m_source = std::make_unique<SourceChoice>(*this, *txtSrcFileOrDir, m_folderChoice);
    cmdFix = named(new QPushButton(u"修復"_s, this), u"cmdFix"_s);
    cmdClose = named(new QPushButton(u"關閉"_s, this), u"cmdClose"_s);
    lblMessage = named(new QLabel(u" "_s, this), u"lblMessage"_s);
    lblFixCount = named(new QLabel(this), u"lblFixCount"_s);
    m_notes = std::make_unique<BatchNotes>(*this, u"修復"_s);

    auto *grid = new QGridLayout(this);
    grid->addWidget(labels[0], 0, 0);
    grid->addWidget(txtSrcFileOrDir, 0, 1);
    grid->addWidget(cmdSrcFile, 0, 2);
    grid->addWidget(cmdSrcDir, 0, 3);
    grid->addWidget(labels[1], 1, 0);
    grid->addWidget(lblFixCount, 1, 1);
    grid->addWidget(labels[2], 2, 0);
    grid->addWidget(lblMessage, 2, 1, 1, 3);
    grid->addWidget(m_notes->list(), 3, 0, 1, 4);
    int row = 4;
    for (std::size_t i = 3; i < std::size(captions); ++i)
        grid->addWidget(labels[i], row++, 0, 1, 4);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdFix);
    buttons->addWidget(cmdClose);
    grid->addLayout(buttons, row, 0, 1, 4);
    grid->setColumnStretch(1, 1);
    resize(600, 460);
}

void frmGlyphFix::connectControls()
{
    connect(cmdSrcFile, &QPushButton::clicked, this, [this] { cmdSrcFile_Click(); });
    connect(cmdSrcDir, &QPushButton::clicked, this, [this] { cmdSrcDir_Click(); });
    connect(cmdFix, &QPushButton::clicked, this, [this] { cmdFix_Click(); });
    connect(cmdClose, &QPushButton::clicked, this, [this] { close(); });
}

// Without the main program's folder the source stays empty and nothing is
// kept: there is no settings file to keep it in.
void frmGlyphFix::Form_Load()
{
    CenterWindow(*this);
    try {
        MainProgramFolder = m_getAppPath();
        m_source->restore(ConvertSection(MainProgramFolder).readText(ConvertSection::FixPath));
    } catch (const dao::EngineError &) {
        MainProgramFolder.clear();
        m_source->clear();
    }
}

void frmGlyphFix::Form_Unload()
{
    ConvertSection(MainProgramFolder).write(ConvertSection::FixPath, m_source->source().path());
}

// During a batch the close box asks to stop first.
void frmGlyphFix::closeEvent(QCloseEvent *event)
{
    if (m_stop->holdClose(*event))
        return;
    Form_Unload();
    event->accept();
}

void frmGlyphFix::cmdSrcFile_Click()
{
    if (!m_stop->BatchRunning)
        m_source->chooseFile(u"Word文件(*.doc)|*.doc|所有檔案(*.*)|*.*"_s, u"*.doc"_s);
}

void frmGlyphFix::cmdSrcDir_Click()
{
    if (!m_stop->BatchRunning)
        m_source->chooseFolder();
}

// A second click while a batch runs is ignored; a source that names nothing
// is refused before the office starts.
void frmGlyphFix::cmdFix_Click()
{
    if (m_stop->BatchRunning)
        return;
    const QString source = txtSrcFileOrDir->text();
    if (source.isEmpty() || !QFileInfo::exists(source)) {
        QMessageBox::warning(this, u"來源錯誤"_s, u"請先選取修復的檔案或檔案所在的目錄！"_s, QMessageBox::Ok);
        return;
    }
    // A failure that ends the program still keeps the source, as a close
    // would.
    const auto keepSource = qScopeGuard([this, failures = std::uncaught_exceptions()] {
        if (std::uncaught_exceptions() > failures) {
            try {
                Form_Unload();
            } catch (...) {
            }
        }
    });
    runBatch(source);
    if (m_stop->closeAfterBatch())
        close();
}

// Files handed to the repair are counted, whether or not anything in them
// was repaired; files that are no Word documents are passed over (named in
// the list when chosen on their own), and a document that fails is named in
// the list with the reason while the batch goes on with the next.
void frmGlyphFix::runBatch(const QString &source)
{
    WordRepair repair(m_startOffice, m_stop->StopRequested,
                      {[this] { return lblMessage->text(); }, [this](const QString &text) { lblMessage->setText(text); },
                       [] { QCoreApplication::processEvents(); }});
    m_stop->start();
    m_notes->start();
    int count = 0;
    lblFixCount->clear();
    showStatus(u" 開始修復..."_s);
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const auto batchEnd = qScopeGuard([&] {
        repair.finishBatch();
        m_stop->finish();
        QGuiApplication::restoreOverrideCursor();
    });

    const bool folderRoad = QFileInfo(source).isDir();
    const QString folder = folderRoad ? withoutTrailingSeparator(source) : splitAtLastSeparator(source).folder;
    const std::vector<BatchFile> files = folderRoad ? filesOfFolder(folder) : std::vector{fileAt(source)};
    for (const BatchFile &file : files) {
        if (file.kind != BatchFile::Kind::Regular) {
            m_notes->passedOver(file);
            continue;
        }
        if (!isWordDocumentName(file.name)) {
            if (!folderRoad)
                m_notes->notOfKind(file.name, u"Word文件(*.doc)"_s);
            continue;
        }
        showStatus(u" 檔案 "_s + file.name + u" 修復中..."_s);
        const bool repaired = repairOne(repair, folder + u'/' + file.name);
        if (m_stop->StopRequested)
            break;
        if (repaired)
            showCount(++count);
    }
    lblMessage->setText((m_stop->StopRequested ? u" 使用者中斷"_s : u" 修復完畢"_s) + m_notes->summary());
}

bool frmGlyphFix::repairOne(WordRepair &repair, const QString &path)
{
    try {
        repair.RepairWordFile(path);
        return true;
    } catch (const dao::EngineError &error) {
        m_notes->failed(splitAtLastSeparator(path).name, error.Description());
        repair.recoverAfterFailure();
        return false;
    }
}

// The status line, then pending events run (the stop question among them).
void frmGlyphFix::showStatus(const QString &text)
{
    lblMessage->setText(text);
    QCoreApplication::processEvents();
}

void frmGlyphFix::showCount(int count)
{
    lblFixCount->setText(QString::number(count));
    QCoreApplication::processEvents();
}
