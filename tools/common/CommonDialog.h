#pragma once

#include <QString>

class QWidget;

// The common file dialog of the batch tools, as the tools set it up: a filter
// text, a start folder, a file name, and a cancel that may be reported as an
// error. Shown modally; its window carries the dialog's object name.
class CommonDialog
{
public:
    explicit CommonDialog(QString objectName);

    // Cancel error of the dialog, raised by ShowOpen when CancelError is set.
    static constexpr int cancelErrorNumber = 32755;

    bool CancelError = false;
    // "description|pattern|description|pattern...", patterns separated by
    // ";". A description without a pattern shows every file, and so does
    // "*.*" (a name need not have a dot here).
    QString Filter;
    QString InitDir;
    // The name the dialog proposes (a pattern such as "*.*" proposes none);
    // after ShowOpen, the whole path of the chosen file.
    QString FileName;

    // Lets the user choose an existing file. A cancel leaves FileName as it
    // was and, with CancelError, raises the cancel error.
    void ShowOpen(QWidget *parent);

private:
    QStringList nameFilters() const;

    QString m_objectName;
};
