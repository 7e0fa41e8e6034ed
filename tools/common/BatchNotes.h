#pragma once

#include "BatchFiles.h"

#include <QString>

class QListWidget;
class QWidget;

// The list of a batch window that names every file the batch could not take
// or could not finish, one line each with the reason, and counts the files
// that failed for the batch's last status line.
class BatchNotes
{
public:
    // `work` names what the batch does to a file ("轉碼", "修復").
    BatchNotes(QWidget &window, QString work);

    QListWidget *list() const { return m_list; }

    // Empties the list at the start of a batch.
    void start();
    // A file the batch passes over (a NotRegular or UnreadableName file).
    void passedOver(const BatchFile &file);
    // A file that is not of the kind the batch works on (`kind` names it,
    // "Word文件(*.doc)").
    void notOfKind(const QString &name, const QString &kind);
    // A file whose work failed, with the reason the failure gave.
    void failed(const QString &name, const QString &reason);
    int failures() const { return m_failures; }
    // What the last status line adds: nothing when no file failed.
    QString summary() const;

private:
    void add(const QString &line);

    QListWidget *m_list;
    QString m_work;
    int m_failures = 0;
};
