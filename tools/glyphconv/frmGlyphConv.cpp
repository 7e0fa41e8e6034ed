/*
 * Builds the converter's main window. It holds the caption labels, the output-folder field and
 * button, and the reference-unit list. BatchWindow provides the source row, the run controls, the
 * counters and the notes. Form_Load restores the stored choices from ConvertSection in the main
 * program's folder, and closing writes them back through Form_Unload. Choosing a reference unit
 * sets RefFileValue and MappingDbPath, which is that unit's database file in the main program's
 * folder.
 */
#include "frmGlyphConv.h"

#include "BatchWindow.h"
#include "CenterWindow.h"
#include "ConvertSection.h"
#include "EngineError.h"
#include "ReferenceUnits.h"
#include "ToolControls.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

// The window's fixed labels, top to bottom.
const Caption captions[] = {
    {u"lblSrcFileOrDir", u"來源檔案或目錄　　："},
    {u"lblDstDir", u"轉碼後檔案存放目錄："},
    {u"lblRefFile", u"轉碼參考檔案／單位："},
    {u"lblCvt", u"已轉碼檔案數　　　："},
    {u"lblProgres", u"轉碼進度　　　　　："},
    {u"lblFormat", u"支援檔案格式　　　： 純文字 ,Word ,PowerPoint"},
    {u"lblExtension", u"副檔名命名原則　　： 純文字為txt dst a b c, Word為doc, PowerPoint為ppt"},
    {u"lblComment", u"備註：純文字文件轉碼的速度遠較Office文件來得快，當Office文件太大並且格式可忽略時，可考慮轉成純文字文件再轉碼。"},
    {u"lblOp", u"操作指引　　　　　："},
    {u"lblOp1", u" 1. 按下「檔案」或「目錄」按鈕以選取轉碼的檔案或檔案所在的目錄"},
    {u"lblOp2", u" 2. 按下「目錄」按鈕來設定轉碼後檔案的存放目錄"},
    {u"lblOp3", u" 3. 選取轉碼參考單位"},
    {u"lblOp4", u" 4. 按下「轉換」按鈕開始轉碼，欲中斷轉碼，請按Pause/Break鍵。"},
    {u"lblOp5", u" 5. 按下「關閉」按鈕來結束轉碼程式"},
};

// The folder a stored output path names: empty when it names nothing that
// exists, the folder of a file, else the path less one trailing separator.
QString restoredOutputFolder(const QString &stored)
{
    // A stored path that no longer exists gives an empty choice instead of a stale folder.
    if (stored.isEmpty() || !QFileInfo::exists(stored))
        return {};
    const QString path = withoutTrailingSeparator(stored);
    // A stored file path gives the folder that holds the file; a folder path is kept without its
    // trailing separator.
    return QFileInfo(path).isFile() ? splitAtLastSeparator(path).folder : path;
}

} // namespace

frmGlyphConv::frmGlyphConv(std::function<QString()> getAppPath, OfficeHosts::Starter startOffice)
    : m_getAppPath(std::move(getAppPath))
    , m_startOffice(std::move(startOffice))
{
    setObjectName(u"frmGlyphConv"_s);
    setWindowTitle(u"GlyphConverter"_s);
    // Controls must exist before they are connected, and Form_Load then fills them.
    createControls();
    connectControls();
    Form_Load();
}

frmGlyphConv::~frmGlyphConv() = default;

void frmGlyphConv::createControls()
{
    QLabel *labels[std::size(captions)];
    for (std::size_t i = 0; i < std::size(captions); ++i)
        labels[i] = captionLabel(captions[i], this);
    // labels follows the captions order, so index 7 is lblComment, the long note.
    labels[7]->setWordWrap(true);

    // BatchWindow is made before createRunControls and before the layout rows that place its
    // widgets.
    m_batch = std::make_unique<BatchWindow>(
        *this, BatchWindow::Texts{u"確定要停止轉碼？"_s, u"停止轉碼"_s, u"轉碼"_s, u"轉換"_s, u"cmdCvt"_s, u"lblCvtCount"_s});
    txtDstDir = named(new QLineEdit(this), u"txtDstDir"_s);
    txtDstDir->setReadOnly(true);
    cmdDstDir = named(new QPushButton(u"目錄..."_s, this), u"cmdDstDir"_s);
    cboRefFile = named(new QComboBox(this), u"cboRefFile"_s);
    for (const ReferenceUnit &unit : referenceUnits)
        cboRefFile->addItem(unit.name);
    m_batch->createRunControls();

    auto *grid = new QGridLayout(this);
    m_batch->addSourceRow(*grid, labels[0]);
    grid->addWidget(labels[1], 1, 0);
    grid->addWidget(txtDstDir, 1, 1);
    grid->addWidget(cmdDstDir, 1, 3);
    grid->addWidget(labels[2], 2, 0);
    grid->addWidget(cboRefFile, 2, 1);
    grid->addWidget(labels[3], 3, 0);
    grid->addWidget(&m_batch->count(), 3, 1);
    grid->addWidget(labels[4], 4, 0);
    grid->addWidget(&m_batch->message(), 4, 1, 1, 3);
    // The captions from index 5 on (lblFormat to lblOp5) go below the counters, from grid row 5.
    m_batch->addNotesAndButtons(*grid, 5, std::span(labels).subspan(5));
    resize(640, 540);
}

void frmGlyphConv::connectControls()
{
    connect(cboRefFile, &QComboBox::activated, this, [this] { cboRefFile_Click(); });
    connect(cmdDstDir, &QPushButton::clicked, this, [this] { cmdDstDir_Click(); });
    m_batch->connectControls(u"所有檔案(*.*)"_s, u"*.*"_s, [this] { cmdCvt_Click(); });
}

// A failing step (no main program folder) leaves every choice empty; the
// reference unit is chosen in any case.
void frmGlyphConv::Form_Load()
{
    CenterWindow(*this);
    try {
        MainProgramFolder = m_getAppPath();
        restoreChoices(ConvertSection(MainProgramFolder));
    } catch (const dao::EngineError &error) {
        std::fprintf(stderr, "%s: %s\n", "glyphconv", qPrintable(error.Description()));
        // After a failure MainProgramFolder is empty, so cboRefFile_Click below leaves
        // MappingDbPath as the bare database file name.
        MainProgramFolder.clear();
        m_batch->source().clear();
        OutputFolder.clear();
        txtDstDir->clear();
    }
    // setCurrentIndex does not emit activated, so cboRefFile_Click is called by hand. A value of
    // "1" selects the first unit; any other value, such as "2" or the empty text left by a failed
    // load (toInt gives 0), selects the second.
    cboRefFile->setCurrentIndex(RefFileValue.toInt() == 1 ? 0 : 1);
    cboRefFile_Click();
}

void frmGlyphConv::restoreChoices(const ConvertSection &settings)
{
    // Kept as text because Form_Unload writes it back as text.
    RefFileValue = QString::number(settings.readInteger(ConvertSection::RefFile));
    m_batch->source().restore(settings.readText(ConvertSection::SrcPath));
    OutputFolder = restoredOutputFolder(settings.readText(ConvertSection::DstPath));
    txtDstDir->setText(OutputFolder);
}

void frmGlyphConv::Form_Unload()
{
    const ConvertSection settings(MainProgramFolder);
    settings.write(ConvertSection::RefFile, RefFileValue);
    settings.write(ConvertSection::SrcPath, m_batch->source().source().path());
    settings.write(ConvertSection::DstPath, OutputFolder);
}

// During a batch the close box asks to stop first.
void frmGlyphConv::closeEvent(QCloseEvent *event)
{
    // Saving the choices is handed to BatchWindow::closing as a callback.
    m_batch->closing(*event, [this] { Form_Unload(); });
}

void frmGlyphConv::cboRefFile_Click()
{
    // Index 0 picks the first unit, and any other index, -1 included, picks the second.
    const ReferenceUnit &unit = referenceUnits[cboRefFile->currentIndex() == 0 ? 0 : 1];
    RefFileValue = unit.refFileValue;
    // The folder and the file name are joined without a separator, so MainProgramFolder has to end
    // in one for the path to be right.
    MappingDbPath = MainProgramFolder + unit.databaseFile;
}

void frmGlyphConv::cmdDstDir_Click()
{
    // Ignored while a batch runs, so the output folder cannot change under a running batch.
    if (m_batch->stop().BatchRunning)
        return;
    // A cancelled picker returns nullopt and leaves the previous folder in place.
    if (const auto folder = chooseFolder(m_batch->folderChoice(), OutputFolder, this)) {
        txtDstDir->setText(*folder);
        // OutputFolder is the value Form_Unload stores as DstPath.
        OutputFolder = *folder;
    }
}
