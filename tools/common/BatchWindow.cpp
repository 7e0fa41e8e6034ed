/*
 * Builds and runs the parts shared by batch windows. The constructor makes the stop key and the
 * source row. createRunControls must come next, because addNotesAndButtons, connectControls and
 * the status and notes methods use the buttons, labels and notes it makes. While a batch runs, the
 * window's loop brackets it with startBatch and endBatch, checks each file with taken, reports
 * each failure through failed, and reports progress through showStatus, showCount or progress.
 * command wraps the loop so that choices are kept if a failure escapes.
 */
#include "BatchWindow.h"

#include "EngineError.h"
#include "FailureWords.h"
#include "RememberedSource.h"
#include "ToolControls.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDebug>
#include <QFileInfo>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScopeGuard>

#include <exception>

using namespace Qt::StringLiterals;

namespace {

QLineEdit *readOnlyBox(QWidget &window)
{
    auto *box = named(new QLineEdit(&window), u"txtSrcFileOrDir"_s);
    box->setReadOnly(true);
    return box;
}

} // namespace

// Members are built in declaration order, so m_folderChoice and m_sourceBox already exist when
// m_source takes them. m_stop has the window as its QObject parent, which frees it with the
// window.
BatchWindow::BatchWindow(QWidget &window, Texts texts)
    : m_window(window)
    , m_texts(std::move(texts))
    , m_stop(new BatchStop(window, m_texts.stopQuestion, m_texts.stopTitle))
    , m_sourceBox(readOnlyBox(window))
    , m_sourceFile(named(new QPushButton(u"檔案..."_s, &window), u"cmdSrcFile"_s))
    , m_sourceFolder(named(new QPushButton(u"目錄..."_s, &window), u"cmdSrcDir"_s))
    , m_source(window, *m_sourceBox, m_folderChoice)
{
}

void BatchWindow::createRunControls()
{
    m_run = named(new QPushButton(m_texts.runCaption, &m_window), m_texts.runName);
    m_close = named(new QPushButton(u"關閉"_s, &m_window), u"cmdClose"_s);
    m_message = named(new QLabel(u" "_s, &m_window), u"lblMessage"_s);
    m_count = named(new QLabel(&m_window), m_texts.countName);
    m_notes = std::make_unique<BatchNotes>(m_window, m_texts.work);
}

void BatchWindow::addSourceRow(QGridLayout &grid, QLabel *caption) const
{
    grid.addWidget(caption, 0, 0);
    grid.addWidget(m_sourceBox, 0, 1);
    grid.addWidget(m_sourceFile, 0, 2);
    grid.addWidget(m_sourceFolder, 0, 3);
}

void BatchWindow::addNotesAndButtons(QGridLayout &grid, int row, std::span<QLabel *const> fixedLabels) const
{
    // row++ places each widget one row below the previous one, and the buttons go on the row after
    // the last fixed label.
    grid.addWidget(m_notes->list(), row++, 0, 1, 4);
    for (QLabel *label : fixedLabels)
        grid.addWidget(label, row++, 0, 1, 4);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_run);
    buttons->addWidget(m_close);
    grid.addLayout(buttons, row, 0, 1, 4);
    // Column 1 holds the source box, so it takes up the window's extra width.
    grid.setColumnStretch(1, 1);
}

void BatchWindow::connectControls(const QString &fileFilter, const QString &fileName, std::function<void()> command)
{
    // The filter and the proposed name are captured by value, so the caller's strings need not
    // outlive the connection.
    QObject::connect(m_sourceFile, &QPushButton::clicked, &m_window, [this, fileFilter, fileName] {
        if (!m_stop->BatchRunning)
            m_source.chooseFile(fileFilter, fileName);
    });
    QObject::connect(m_sourceFolder, &QPushButton::clicked, &m_window, [this] {
        if (!m_stop->BatchRunning)
            m_source.chooseFolder();
    });
    QObject::connect(m_run, &QPushButton::clicked, &m_window, std::move(command));
    QObject::connect(m_close, &QPushButton::clicked, &m_window, [this] { m_window.close(); });
}

// During a batch the close box asks to stop first.
bool BatchWindow::closing(QCloseEvent &event, const std::function<void()> &unload)
{
    if (m_stop->holdClose(event))
        return false;
    unload();
    event.accept();
    return true;
}

void BatchWindow::command(const std::function<void()> &run, const std::function<void()> &unload)
{
    if (m_stop->BatchRunning)
        return;
    // The guard counts the exceptions already in flight on entry. At exit, a higher count means
    // one is leaving run, so unload keeps the choices. Any exception from unload itself is
    // swallowed, since throwing while unwinding would end the program.
    const auto keepChoices = qScopeGuard([&unload, failures = std::uncaught_exceptions()] {
        if (std::uncaught_exceptions() > failures) {
            try {
                unload();
            } catch (...) {
            }
        }
    });
    run();
    // This is reached only when run returns normally; a close asked for during the batch happens
    // here.
    if (m_stop->closeAfterBatch())
        m_window.close();
}

void BatchWindow::startBatch()
{
    m_stop->start();
    m_notes->start();
    // Each override cursor set here must be undone once by endBatch, or the wait pointer would
    // stay.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
}

void BatchWindow::endBatch()
{
    m_stop->finish();
    QGuiApplication::restoreOverrideCursor();
}

BatchWindow::Files BatchWindow::filesOf(const QString &source)
{
    const bool wholeFolder = QFileInfo(source).isDir();
    // A folder source loses its trailing separator. A file source keeps only its folder part, so
    // both kinds of source give a folder without a file name.
    const QString folder = wholeFolder ? withoutTrailingSeparator(source) : splitAtLastSeparator(source).folder;
    return {wholeFolder, folder, wholeFolder ? filesOfFolder(folder) : std::vector{fileAt(source)}};
}

bool BatchWindow::taken(const BatchFile &file)
{
    if (file.kind == BatchFile::Kind::Regular)
        return true;
    m_notes->passedOver(file);
    return false;
}

void BatchWindow::failed(const QString &path, const dao::EngineError &error, bool officeStopped)
{
    // The raw number and description go to the debug output, while the note gets the user's
    // wording.
    qWarning().noquote() << path + u": error "_s + QString::number(error.Number()) + u": "_s + error.Description();
    m_notes->failed(splitAtLastSeparator(path).name, failureInWords(error, officeStopped));
}

void BatchWindow::showStatus(const QString &text)
{
    m_message->setText(text);
    QCoreApplication::processEvents();
}

void BatchWindow::showCount(int count)
{
    m_count->setText(QString::number(count));
    QCoreApplication::processEvents();
}

BatchProgress BatchWindow::progress()
{
    // setStatus doesn't run events itself; the work calls pump when it wants the stop question to
    // be seen.
    return {[this] { return m_message->text(); }, [this](const QString &text) { m_message->setText(text); },
            [] { QCoreApplication::processEvents(); }};
}
