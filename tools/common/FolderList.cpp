/*
 * A QListWidget that shows one folder as its chain of ancestors followed by its subfolders, each
 * item keeping its absolute path under pathRole. setPath refills the list and emits pathChanged,
 * and focus loss is forwarded as focusLost so the dialog can follow.
 */
#include "FolderList.h"

#include <QDir>
#include <QFileInfo>

namespace {

constexpr int pathRole = Qt::UserRole;
constexpr int indentPerLevel = 2; // characters

} // namespace

FolderList::FolderList(QWidget *parent)
    : QListWidget(parent)
    , m_path(QDir::currentPath())
{
    fill();
    connect(this, &QListWidget::itemActivated, this,
            [this](QListWidgetItem *item) { setPath(item->data(pathRole).toString()); });
}

bool FolderList::setPath(const QString &folder)
{
    const QFileInfo info(folder);
    if (folder.isEmpty() || !info.isDir() || !info.isReadable())
        return false;
    const QString absolute = QDir::cleanPath(info.absoluteFilePath());
    // The same folder spelled differently, such as "/tmp/./x/" and "/tmp/x", neither refills the
    // list nor emits pathChanged.
    if (absolute == m_path)
        return true;
    m_path = absolute;
    fill();
    emit pathChanged();
    return true;
}

QString FolderList::highlighted() const
{
    const QListWidgetItem *item = currentItem();
    return item ? item->data(pathRole).toString() : m_path;
}

void FolderList::focusOutEvent(QFocusEvent *event)
{
    QListWidget::focusOutEvent(event);
    emit focusLost();
}

void FolderList::fill()
{
    clear();
    QStringList chain;
    // Climbs with cdUp until the root, prepending each step, so /srv/data gives the chain /, /srv,
    // /srv/data.
    for (QDir dir(m_path);; ) {
        chain.prepend(dir.absolutePath());
        if (!dir.cdUp())
            break;
    }
    int level = 0;
    for (const QString &folder : chain) {
        const QString name = folder == u"/" ? folder : QFileInfo(folder).fileName();
        // Each ancestor is indented two spaces per level. The subfolders all share the next level,
        // so the children of /srv/data sit at level 3 with six spaces.
        auto *item = new QListWidgetItem(QString(level * indentPerLevel, u' ') + name, this);
        item->setData(pathRole, folder);
        ++level;
    }
    const QDir open(m_path);
    for (const QString &name : open.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        auto *item = new QListWidgetItem(QString(level * indentPerLevel, u' ') + name, this);
        item->setData(pathRole, open.absoluteFilePath(name));
    }
    // Highlights the open folder, which is the last entry of the chain.
    setCurrentRow(int(chain.size()) - 1);
}
