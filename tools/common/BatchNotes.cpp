/*
 * Writes the batch's note lines into its list widget and counts the files that failed. Only failed
 * adds to that count; passedOver and notOfKind only add a line.
 */
#include "BatchNotes.h"

#include "ToolControls.h"

#include <QCoreApplication>
#include <QListWidget>

using namespace Qt::StringLiterals;

BatchNotes::BatchNotes(QWidget &window, QString work)
    : m_list(named(new QListWidget(&window), u"lstNotes"_s))
    , m_work(std::move(work))
{
}

void BatchNotes::start()
{
    m_list->clear();
    // The failure count belongs to one batch, so it is reset along with the list.
    m_failures = 0;
}

void BatchNotes::passedOver(const BatchFile &file)
{
    add(file.kind == BatchFile::Kind::UnreadableName
            ? u"檔案 "_s + file.name + u" 的名稱不是UTF-8編碼，略過"_s
            : u"檔案 "_s + file.name + u" 不是一般檔案，略過"_s);
}

void BatchNotes::notOfKind(const QString &name, const QString &kind)
{
    add(u"檔案 "_s + name + u" 不是"_s + kind + u"，略過"_s);
}

void BatchNotes::failed(const QString &name, const QString &reason)
{
    ++m_failures;
    add(u"檔案 "_s + name + u" 無法"_s + m_work + u"："_s + reason);
}

QString BatchNotes::summary() const
{
    if (m_failures == 0)
        return {};
    // With 3 failures and the work "轉碼", this reads "另有3個檔案無法轉碼，請見下方清單。".
    return u"另有"_s + QString::number(m_failures) + u"個檔案無法"_s + m_work + u"，請見下方清單。"_s;
}

void BatchNotes::add(const QString &line)
{
    m_list->addItem(line);
    m_list->scrollToBottom();
    // Pending events are run so the line shows during the batch; this also lets the stop key be
    // seen.
    QCoreApplication::processEvents();
}
