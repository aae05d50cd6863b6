#include "moxSaveFile.h"

#include <QSaveFile>

bool moxSaveFileCommit(QSaveFile &file)
{
    // commit() flushes too but renames the partial file over the target when that flush fails.
    if (!file.isOpen())
        return false;
    if (!file.flush() || file.error() != QFileDevice::NoError) {
        file.cancelWriting();
        file.commit();
        return false;
    }
    return file.commit();
}
