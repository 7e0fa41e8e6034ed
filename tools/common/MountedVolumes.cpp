/*
 * Wraps QStorageInfo for the folder picker. Ready volume roots are listed once each and sorted,
 * and a path maps to the root of the volume that holds it.
 */
#include "MountedVolumes.h"

#include <QDir>
#include <QStorageInfo>

namespace mountedVolumes {

QStringList roots()
{
    QStringList result;
    for (const QStorageInfo &volume : QStorageInfo::mountedVolumes()) {
        if (volume.isValid() && volume.isReady() && !result.contains(volume.rootPath()))
            result.append(volume.rootPath());
    }
    result.sort();
    return result;
}

QString volumeOf(const QString &path)
{
    const QStorageInfo volume(path);
    return volume.isValid() ? volume.rootPath() : QString();
}

QString currentFolderOn(const QString &volumeRoot)
{
    const QString current = QDir::currentPath();
    return volumeOf(current) == volumeRoot ? current : volumeRoot;
}

} // namespace mountedVolumes
