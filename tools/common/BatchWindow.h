#pragma once

#include "BatchFiles.h"
#include "BatchNotes.h"
#include "BatchProgress.h"
#include "BatchStop.h"
#include "SourceChoice.h"

#include <QString>

#include <functional>
#include <memory>
#include <span>
#include <vector>

namespace dao {
class EngineError;
}

class QCloseEvent;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

// What the batch windows share: the source row (its box and the file and
// folder buttons), the run and close buttons, the status line, the count of
// files, the list of notes, the stop key, and the steps around a batch. The
// window keeps its own choices, checks and loop over the files.
class BatchWindow
{
public:
    // The window's own texts and names.
    struct Texts {
        QString stopQuestion; // the stop key's question and title
        QString stopTitle;
        QString work; // what the batch does to a file, for the notes
        QString runCaption; // the run button's text and object name
        QString runName;
        QString countName; // the count label's object name
    };

    // Makes the stop key and the source row; the window's controls that
    // come before them in the tab order are made first.
    BatchWindow(QWidget &window, Texts texts);
    // Makes the run and close buttons, the status line, the count and the
    // notes, after the window's own controls.
    void createRunControls();

    // The source row at row 0 of the grid, the box in column 1.
    void addSourceRow(QGridLayout &grid, QLabel *caption) const;
    // From `row` down: the notes, the fixed labels one a row, then the run
    // and close buttons on the right.
    void addNotesAndButtons(QGridLayout &grid, int row, std::span<QLabel *const> fixedLabels) const;
    // The source buttons choose while no batch runs (the file dialog with
    // the filter and proposed name); the close button closes; the run
    // button runs `command`.
    void connectControls(const QString &fileFilter, const QString &fileName, std::function<void()> command);

    // The close box: false when a running batch holds the window open;
    // else `unload` keeps the choices.
    bool closing(QCloseEvent &event, const std::function<void()> &unload);
    // The run button's command, a second click while a batch runs ignored:
    // `run` under a guard that keeps the choices (`unload`) when a failure
    // ends the program, as a close would; then the window closes if a stop
    // asked for it during the batch.
    void command(const std::function<void()> &run, const std::function<void()> &unload);
    // A batch's start (running, the notes empty, the wait pointer) and end.
    void startBatch();
    void endBatch();

    // The files a batch looks at: a folder's, or the one file chosen.
    struct Files {
        bool wholeFolder;
        QString folder;
        std::vector<BatchFile> files;
    };
    static Files filesOf(const QString &source);
    // A file the batch passes over is noted; true when it is a regular file.
    bool taken(const BatchFile &file);
    // A file whose work failed is noted with what happened in the user's
    // words; the error's own text goes to stderr. `officeStopped`: the
    // office no longer answered after the failure.
    void failed(const QString &path, const dao::EngineError &error, bool officeStopped);

    // The status line and the count, each followed by pending events (the
    // stop question among them).
    void showStatus(const QString &text);
    void showCount(int count);
    // The status line as the batch's document work reports progress.
    BatchProgress progress();

    BatchStop &stop() { return *m_stop; }
    SourceChoice &source() { return m_source; }
    BatchNotes &notes() { return *m_notes; }
    FolderChoice &folderChoice() { return m_folderChoice; }
    QLineEdit &sourceBox() { return *m_sourceBox; }
    QLabel &message() { return *m_message; }
    QLabel &count() { return *m_count; }

private:
    QWidget &m_window;
    Texts m_texts;
    FolderChoice m_folderChoice;
    BatchStop *m_stop;
    QLineEdit *m_sourceBox;
    QPushButton *m_sourceFile;
    QPushButton *m_sourceFolder;
    SourceChoice m_source;
    QPushButton *m_run = nullptr;
    QPushButton *m_close = nullptr;
    QLabel *m_message = nullptr;
    QLabel *m_count = nullptr;
    std::unique_ptr<BatchNotes> m_notes;
};
