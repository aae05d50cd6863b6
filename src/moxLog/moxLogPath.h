#ifndef MOXLOGPATH_H
#define MOXLOGPATH_H

// Default log file of an application: "<name>.log" in the per-user data directory.

#include <QString>

class QCoreApplication;

QString moxLogPath(QCoreApplication *application);

#endif
