#pragma once

#include "RememberedSource.h"
#include "frmSelectDir.h"

#include <QString>

class QLineEdit;
class QWidget;

// The source of a batch window: its box, the source the window remembers,
// and the two ways to choose it, the file dialog and the folder picker.
class SourceChoice
{
public:
    SourceChoice(QWidget &window, QLineEdit &box, FolderChoice &folderChoice);

    const RememberedSource &source() const { return m_source; }
    // Shows the source that the stored path names now (RememberedSource::restore).
    void restore(const QString &storedPath);
    void clear();

    // The file dialog with the filter and the proposed name, opened in the
    // remembered folder. A cancel, or any failure of the dialog, ends the
    // choice quietly; a chosen path goes into the box, and is remembered
    // when it names a file.
    void chooseFile(const QString &filter, const QString &fileName);
    // The folder picker, opened on the remembered folder.
    void chooseFolder();

private:
    QWidget &m_window;
    QLineEdit &m_box;
    FolderChoice &m_folderChoice;
    RememberedSource m_source;
};
