#ifndef MOXVOLUMENAME_H
#define MOXVOLUMENAME_H

// The platform's volume information, on top of QStorageInfo: the label of a mounted volume and the
// roots of the volumes that are mounted, valid and ready.

#include <QString>
#include <QStringList>

// True, with *name set to the volume label, when root is the root of a valid and ready volume that has
// a label; false otherwise (an empty label counts as none).
bool moxVolumeName(const QString &root, QString *name);

// Root paths of the mounted volumes that are valid and ready and are directories, sorted, "/" first.
QStringList moxVolumeRoots();

#endif
