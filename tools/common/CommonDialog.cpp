/*
 * Runs a non-native Qt open dialog for one existing file, set up from the public fields.
 * nameFilters turns the Filter text into Qt name filters, and the outcome goes back into FileName
 * or, on a cancel with CancelError, is thrown as dao::EngineError.
 */
#include "CommonDialog.h"

#include "EngineError.h"

#include <QFileDialog>

using namespace Qt::StringLiterals;

CommonDialog::CommonDialog(QString objectName)
    : m_objectName(std::move(objectName))
{
}

void CommonDialog::ShowOpen(QWidget *parent)
{
    QFileDialog dialog(parent);
    dialog.setObjectName(m_objectName);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setNameFilters(nameFilters());
    if (!InitDir.isEmpty())
        dialog.setDirectory(InitDir);
    // A name containing "*" or "?" is a pattern rather than a file, so nothing is preselected for
    // it.
    if (!FileName.isEmpty() && !FileName.contains(u'*') && !FileName.contains(u'?'))
        dialog.selectFile(FileName);
    // An accepted dialog with no selected file counts as a cancel too.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        if (CancelError)
            throw dao::EngineError(cancelErrorNumber, u"Cancel was selected."_s);
        return;
    }
    FileName = dialog.selectedFiles().constFirst();
}

QStringList CommonDialog::nameFilters() const
{
    QStringList filters;
    const QStringList parts = Filter.split(u'|');
    // Parts are read in pairs. "Text|*.txt;*.log|All" gives "Text (*.txt *.log)" and "All (*)",
    // because a last description with no pattern shows every file.
    for (qsizetype i = 0; i < parts.size(); i += 2) {
        QString patterns = i + 1 < parts.size() ? parts[i + 1] : QString();
        patterns.replace(u';', u' ').replace(u"*.*"_s, u"*"_s);
        if (patterns.trimmed().isEmpty())
            patterns = u"*"_s;
        // A description that shows its own patterns ("Word文件(*.doc)") is
        // not given them twice.
        const QString shown = u'(' + patterns.trimmed() + u')';
        filters.append(parts[i].endsWith(shown) ? parts[i] : parts[i] + u' ' + shown);
    }
    return filters;
}
