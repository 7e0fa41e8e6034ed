#include "frmGlyphCounter.h"

#include "CenterWindow.h"
#include "FormulaIndex.h"
#include "LogUpdate.h"
#include "MissingLogFile.h"
#include "ToolControls.h"

#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScopeGuard>

using namespace Qt::StringLiterals;

namespace {

// The captions beside the boxes, in the order of their rows.
const Caption rowCaptions[] = {
    {u"lblFile", u"缺字記錄檔："},
    {u"lbl缺字個數", u"缺字個數　："},
    {u"lblProgres", u"更新進度　："},
};

// The steps and the note below them.
const Caption helpTexts[] = {
    {u"lblOp", u"操作指引　："},
    {u"lblOp1", u" 1. 按下「開啟」按鈕來開啟缺字記錄檔"},
    {u"lblOp2", u" 2. 按下「更新」按鈕來更新缺字記錄檔"},
    {u"Label1", u" 3. 按下「關閉」按鈕來結束GlyphCounter程式"},
    {u"lblComment", u"備註：使用Microsoft Office轉換缺字時，將會自動記錄GlyphAtlas尚未收錄的缺字。GlyphCounter程式除了可開啟缺字記錄檔外，同時可在GlyphAtlas版本更新後，同步更新缺字記錄檔。"},
};

// The editor `program` could not be started.
QString editorMissing(const QString &program)
{
    return u"無法開啟缺字記錄檔：找不到開啟文字檔的程式 "_s + program
           + u"。\n請安裝這個程式（xdg-open 屬於 xdg-utils 套件）後再按「開啟」。"_s;
}

} // namespace

frmGlyphCounter::frmGlyphCounter(Services services)
    : m_services(std::move(services))
{
    setObjectName(u"frmGlyphCounter"_s);
    setWindowTitle(u"GlyphCounter"_s);
    createControls();
    connect(cmdOpen, &QPushButton::clicked, this, [this] { cmdOpen_Click(); });
    connect(cmdUpdate, &QPushButton::clicked, this, [this] { cmdUpdate_Click(); });
    connect(cmdClose, &QPushButton::clicked, this, [this] { close(); });
    Form_Load();
}

void frmGlyphCounter::createControls()
{
    txtFile = named(new QLineEdit(this), u"txtFile"_s);
    txtFile->setReadOnly(true);
    lblCount = named(new QLabel(u" "_s, this), u"lblCount"_s);
    lblMessage = named(new QLabel(u" "_s, this), u"lblMessage"_s);
    cmdOpen = named(new QPushButton(u"開啟"_s, this), u"cmdOpen"_s);
    cmdUpdate = named(new QPushButton(u"更新"_s, this), u"cmdUpdate"_s);
    cmdClose = named(new QPushButton(u"關閉"_s, this), u"cmdClose"_s);

    auto *grid = new QGridLayout(this);
    QWidget *const values[] = {txtFile, lblCount, lblMessage};
    for (int row = 0; row < int(std::size(rowCaptions)); ++row) {
        grid->addWidget(captionLabel(rowCaptions[row], this), row, 0);
        grid->addWidget(values[row], row, 1);
    }
    int row = int(std::size(rowCaptions));
    for (const Caption &help : helpTexts) {
        QLabel *text = captionLabel(help, this);
        text->setWordWrap(true);
        grid->addWidget(text, row++, 0, 1, 2);
    }
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOpen);
    buttons->addWidget(cmdUpdate);
    buttons->addWidget(cmdClose);
    grid->addLayout(buttons, row, 0, 1, 2);
    grid->setColumnStretch(1, 1);
    resize(560, 320);
}

// The path box shows the path as it is: the file system tells letter cases
// apart, so a lower-cased path would name another file. The log is its file
// and the companion beside it that holds what code page 950 cannot: the box
// names the log file, or the companion when it alone exists.
void frmGlyphCounter::Form_Load()
{
    CenterWindow(*this);
    const std::optional<std::filesystem::path> WindowsDir = m_services.windowsDirectory();
    if (WindowsDir)
        LogPath = missinglog::missingLogFile(*WindowsDir);
    const std::vector<std::filesystem::path> files = WindowsDir ? existingLogFiles() : std::vector<std::filesystem::path>();
    const bool found = !files.empty();
    if (found) {
        txtFile->setText(QString::fromStdU16String(files.front().u16string()));
        lblCount->setText(QString::number(logUpdate::CountEntries(LogPath)));
    } else {
        txtFile->setText(u"尚未發現新的缺字！"_s);
        lblCount->setText(u"0"_s);
    }
    cmdOpen->setEnabled(found);
    cmdUpdate->setEnabled(found);
}

std::vector<std::filesystem::path> frmGlyphCounter::existingLogFiles() const
{
    std::vector<std::filesystem::path> files;
    std::error_code error;
    for (const std::filesystem::path &file : {LogPath, missinglog::companionFile(LogPath)})
        if (std::filesystem::is_regular_file(file, error))
            files.push_back(file);
    return files;
}

// Each file of the log that exists opens in the editor. When the editor
// cannot be started the user is told which program and what to do, and the
// window stays.
void frmGlyphCounter::cmdOpen_Click()
{
    for (const std::filesystem::path &file : existingLogFiles()) {
        const ProgramCall call = ShellOpenCommand(u".txt"_s, QString::fromStdU16String(file.u16string()));
        if (!m_services.startProgram(call)) {
            QMessageBox::warning(this, QCoreApplication::applicationName(), editorMissing(call.program));
            return;
        }
    }
}

// No pending events run during the update; the status line is drawn at once.
void frmGlyphCounter::cmdUpdate_Click()
{
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const auto restoreCursor = qScopeGuard([] { QGuiApplication::restoreOverrideCursor(); });
    lblMessage->setText(u"開始更新..."_s);
    lblMessage->repaint();
    FormulaIndex index(m_services.getAppPath().toStdU16String());
    const int left = logUpdate::updateLog(LogPath, [&index](const QString &entry) { return index.EntryInDatabase(entry); });
    lblCount->setText(QString::number(left));
    lblMessage->setText(u"更新完畢"_s);
}
