/*
 * Asks QStorageInfo afresh on each call, and passes over volumes that are invalid or not ready.
 */
#include "moxVolumeName.h"

#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>

bool moxVolumeName(const QString &root, QString *name)
{
    const QStorageInfo storage(root);
    if (!storage.isValid() || !storage.isReady())
        return false;
    const QString label = storage.name().trimmed();
    if (label.isEmpty())
        return false;
    // A null name just asks whether there is a label; on failure *name stays untouched.
    if (name)
        *name = label;
    return true;
}

QStringList moxVolumeRoots()
{
    QStringList roots;
    for (const QStorageInfo &storage : QStorageInfo::mountedVolumes()) {
        // Containers bind single files (resolv.conf, hosts) as mounts: they are no drives.
        if (storage.isValid() && storage.isReady() && QFileInfo(storage.rootPath()).isDir())
            roots << storage.rootPath();
    }
    // Mounts stacked on one directory would list its path twice.
    roots.removeDuplicates();
    roots.sort();
    return roots;
}
