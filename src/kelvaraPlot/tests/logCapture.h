#ifndef KELVARAPLOT_LOGCAPTURE_H
#define KELVARAPLOT_LOGCAPTURE_H

// Collects the logger's lines in a file of a temporary directory, so that tests can read them back.

#include <moxLog/moxLog>
#include <moxLog/moxLogger.h>

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

class logCapture
{
public:
    logCapture() : path(dir.path() + "/log.txt") { moxLogger::instance()->attachFile(path); }
    ~logCapture() { moxLogger::instance()->detachFile(path); }

    // Lines written since the last call.
    QStringList take()
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
            return QStringList();
        const QStringList all = QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
        const QStringList fresh = all.mid(seen);
        seen = all.size();
        return fresh;
    }

    int warnings()
    {
        int n = 0;
        for (const QString& line : take())
            n += line.startsWith("WARN") ? 1 : 0;
        return n;
    }

private:
    QTemporaryDir dir;
    QString path;
    int seen = 0;
};

#endif
