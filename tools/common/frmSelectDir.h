#pragma once

#include <QDialog>
#include <QString>

#include <optional>

class FolderList;
class QComboBox;
class QLabel;
class QPushButton;

// What the folder picker is given and gives back; one per batch tool, for
// the whole process.
struct FolderChoice {
    QString StartFolder;       // where the picker opens
    bool FolderChosen = false; // true only after the user confirmed a folder
    QString ChosenFolder;
};

// The modal folder picker "選取目錄": a drive list over the mounted volumes,
// the folder list of the current drive, and the folder that OK returns.
class frmSelectDir : public QDialog
{
public:
    frmSelectDir(FolderChoice &choice, QWidget *parent = nullptr);

private:
    void createControls();
    void Form_Load();
    void dirList_Change();
    void dirList_LostFocus();
    void drvList_Change();
    void cmdOK_Click();
    void cmdCancel_Click();
    // Shows the volume in the drive list without running drvList_Change.
    void showDrive(const QString &volumeRoot);

    FolderChoice &m_choice;
    QComboBox *drvList;
    QLabel *lblDrv;
    FolderList *dirList;
    QLabel *lblDir;
    QLabel *lblCurDir;
    QPushButton *cmdOK;
    QPushButton *cmdCancel;
};

// The caller's side of the picker: opens it on startFolder and, when the user
// confirms a folder, makes it the process's current folder and returns it;
// nullopt when the picker was cancelled or closed.
std::optional<QString> chooseFolder(FolderChoice &choice, const QString &startFolder, QWidget *parent);
