#pragma once

#include <QString>
#include <QStringList>

// The drives of the folder picker: on Linux, the mounted volumes, each named
// by the folder it is mounted on.
namespace mountedVolumes {

// The mount folders of the volumes that are ready, in name order.
QStringList roots();

// The mount folder of the volume that holds the path; empty when the path
// does not exist.
QString volumeOf(const QString &path);

// The folder a move to the volume shows: the process's current folder when
// it lies on that volume, else the volume's mount folder.
QString currentFolderOn(const QString &volumeRoot);

} // namespace mountedVolumes
