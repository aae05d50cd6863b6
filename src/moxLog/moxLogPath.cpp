/*
 * Only composes the path; neither directory nor file is created here.
 */
#include "moxLogPath.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

QString moxLogPath(QCoreApplication *application)
{
    // The name is static in Qt, so a null application also works.
    const QString name = application ? application->applicationName() : QCoreApplication::applicationName();
    const QDir dir(QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation));
    return dir.filePath(QStringLiteral("%1.log").arg(name));
}
