/*
 * Keeps the window's source box and its remembered source in step. restore and chooseFolder set
 * both, while chooseFile puts any chosen path into the box but changes the remembered source only
 * for an existing file.
 */
#include "SourceChoice.h"

#include "CommonDialog.h"
#include "EngineError.h"

#include <QFileInfo>
#include <QLineEdit>

using namespace Qt::StringLiterals;

SourceChoice::SourceChoice(QWidget &window, QLineEdit &box, FolderChoice &folderChoice)
    : m_window(window)
    , m_box(box)
    , m_folderChoice(folderChoice)
{
}

void SourceChoice::restore(const QString &storedPath)
{
    m_source = RememberedSource::restore(storedPath);
    m_box.setText(m_source.path());
}

void SourceChoice::clear()
{
    m_source = {};
    m_box.clear();
}

void SourceChoice::chooseFile(const QString &filter, const QString &fileName)
{
    CommonDialog CommonDialog1(u"CommonDialog1"_s);
    CommonDialog1.CancelError = true;
    CommonDialog1.Filter = filter;
    CommonDialog1.InitDir = m_source.SourceFolder;
    CommonDialog1.FileName = fileName;
    try {
        // CancelError makes a cancel throw dao::EngineError, and this catch takes it together with
        // every other EngineError the dialog raises.
        CommonDialog1.ShowOpen(&m_window);
    } catch (const dao::EngineError &) {
        return;
    }
    m_box.setText(CommonDialog1.FileName);
    if (QFileInfo(CommonDialog1.FileName).isFile()) {
        const PathParts parts = splitAtLastSeparator(CommonDialog1.FileName);
        m_source = {parts.folder, parts.name};
    }
}

void SourceChoice::chooseFolder()
{
    // The picker gives no value on a cancel, which leaves both the box and the source unchanged.
    if (const auto folder = ::chooseFolder(m_folderChoice, m_source.SourceFolder, &m_window)) {
        m_box.setText(*folder);
        m_source = {*folder, {}};
    }
}
