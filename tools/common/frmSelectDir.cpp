/*
 * Builds the modal folder picker, which chooseFolder runs. The FolderChoice passed by reference
 * carries StartFolder in, and ChosenFolder and FolderChosen out. Signal handlers keep the drive
 * combo, the folder list and the label of the open folder in step.
 */
#include "frmSelectDir.h"

#include "CenterWindow.h"
#include "FolderList.h"
#include "MountedVolumes.h"

#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>

using namespace Qt::StringLiterals;

frmSelectDir::frmSelectDir(FolderChoice &choice, QWidget *parent)
    : QDialog(parent)
    , m_choice(choice)
{
    setObjectName(u"frmSelectDir"_s);
    setWindowTitle(u"選取目錄"_s);
    setModal(true);
    createControls();
    // Form_Load must come after createControls, since it uses dirList, drvList and lblCurDir.
    Form_Load();
}

void frmSelectDir::createControls()
{
    lblDrv = new QLabel(u"磁碟機"_s, this);
    lblDrv->setObjectName(u"lblDrv"_s);
    drvList = new QComboBox(this);
    drvList->setObjectName(u"drvList"_s);
    drvList->addItems(mountedVolumes::roots());
    lblDir = new QLabel(u"資料夾"_s, this);
    lblDir->setObjectName(u"lblDir"_s);
    dirList = new FolderList(this);
    dirList->setObjectName(u"dirList"_s);
    lblCurDir = new QLabel(this);
    lblCurDir->setObjectName(u"lblCurDir"_s);
    lblCurDir->setTextInteractionFlags(Qt::TextSelectableByMouse);
    cmdOK = new QPushButton(u"確定"_s, this);
    cmdOK->setObjectName(u"cmdOK"_s);
    cmdOK->setDefault(true);
    cmdCancel = new QPushButton(u"取消"_s, this);
    cmdCancel->setObjectName(u"cmdCancel"_s);
    // Shows the drive of the process's current folder, where FolderList starts, before Form_Load
    // moves the list to the start folder.
    showDrive(mountedVolumes::volumeOf(dirList->path()));

    auto *grid = new QGridLayout(this);
    grid->addWidget(lblDrv, 0, 0);
    grid->addWidget(drvList, 1, 0);
    grid->addWidget(lblDir, 2, 0);
    grid->addWidget(dirList, 3, 0);
    grid->addWidget(lblCurDir, 4, 0);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    grid->addLayout(buttons, 5, 0);
    resize(360, 420);

    connect(dirList, &FolderList::pathChanged, this, [this] { dirList_Change(); });
    connect(dirList, &FolderList::focusLost, this, [this] { dirList_LostFocus(); });
    connect(drvList, &QComboBox::currentIndexChanged, this, [this] { drvList_Change(); });
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
}

// Each step is skipped when it cannot be done: a start folder that does not
// exist leaves the lists on the process's current folder and its drive.
void frmSelectDir::Form_Load()
{
    CenterWindow(*this);
    dirList->setPath(m_choice.StartFolder);
    // Setting the current folder here makes currentFolderOn return this folder when the user
    // switches back to its drive.
    QDir::setCurrent(dirList->path());
    showDrive(mountedVolumes::volumeOf(dirList->path()));
    lblCurDir->setText(dirList->path());
}

void frmSelectDir::dirList_Change()
{
    lblCurDir->setText(dirList->path());
}

void frmSelectDir::dirList_LostFocus()
{
    // Once focus leaves the list, a highlighted entry becomes the open folder, and so also the
    // label that cmdOK_Click reads.
    dirList->setPath(dirList->highlighted());
}

// A volume that cannot be read puts the drive list back on the drive of the
// folder still shown, with no message.
void frmSelectDir::drvList_Change()
{
    // Example: with the current folder at /mnt/disk/work, choosing /mnt/disk opens /mnt/disk/work,
    // while choosing another volume opens that volume's root.
    if (!dirList->setPath(mountedVolumes::currentFolderOn(drvList->currentText())))
        showDrive(mountedVolumes::volumeOf(dirList->path()));
}

void frmSelectDir::cmdOK_Click()
{
    // The label holds the open folder and is updated on every pathChanged.
    m_choice.ChosenFolder = lblCurDir->text();
    m_choice.FolderChosen = true;
    accept();
}

void frmSelectDir::cmdCancel_Click()
{
    m_choice.FolderChosen = false;
    reject();
}

void frmSelectDir::showDrive(const QString &volumeRoot)
{
    if (volumeRoot.isEmpty())
        return;
    // Signals are blocked so that selecting the drive here does not run drvList_Change and move
    // the list again.
    const QSignalBlocker quiet(drvList);
    if (drvList->findText(volumeRoot) < 0)
        drvList->addItem(volumeRoot);
    drvList->setCurrentText(volumeRoot);
}

std::optional<QString> chooseFolder(FolderChoice &choice, const QString &startFolder, QWidget *parent)
{
    // FolderChosen is reset first, so closing the window, which neither button handler sees,
    // counts as a cancel.
    choice.FolderChosen = false;
    choice.StartFolder = startFolder;
    frmSelectDir picker(choice, parent);
    picker.exec();
    if (!choice.FolderChosen)
        return std::nullopt;
    QDir::setCurrent(choice.ChosenFolder);
    return choice.ChosenFolder;
}
