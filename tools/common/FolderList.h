#pragma once

#include <QListWidget>

// The folder list of the folder picker: the folders from the root down to the
// open folder, then the open folder's subfolders in name order. Activating an
// entry (double click, Enter) opens it; a click only highlights it.
class FolderList : public QListWidget
{
    Q_OBJECT

public:
    explicit FolderList(QWidget *parent = nullptr);

    QString path() const { return m_path; }
    // Opens the folder; false, changing nothing, when it cannot be listed.
    bool setPath(const QString &folder);
    // The folder of the highlighted entry (the open folder when none is).
    QString highlighted() const;

signals:
    void pathChanged();
    void focusLost();

protected:
    void focusOutEvent(QFocusEvent *event) override;

private:
    void fill();

    QString m_path;
};
