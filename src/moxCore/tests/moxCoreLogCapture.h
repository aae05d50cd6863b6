#ifndef MOXCORELOGCAPTURE_H
#define MOXCORELOGCAPTURE_H

// Test fixture: while alive, the logger runs at the given level and writes into a temporary file;
// messages() returns the message parts of the lines written so far, prefixed by their level word.

#include <moxLog/moxLog>

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

class moxCoreLogCapture
{
public:
    explicit moxCoreLogCapture(moxLog::Level level = moxLog::Debug)
        : m_path(m_dir.filePath(QStringLiteral("capture.log"))), m_former(moxLogger::instance()->level())
    {
        moxLogger::instance()->setLevel(level);
        moxLogger::instance()->attachFile(m_path);
    }
    ~moxCoreLogCapture()
    {
        moxLogger::instance()->detachFile(m_path);
        moxLogger::instance()->setLevel(m_former);
    }

    // Each entry reads "<LEVEL> - <message>", the date left out.
    QStringList messages() const
    {
        QFile file(m_path);
        QStringList result;
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
            return result;
        const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        for (const QString &line : lines) {
            const int first = line.indexOf(QStringLiteral(" - "));
            const int second = line.indexOf(QStringLiteral(" - "), first + 3);
            result << line.left(first) + QStringLiteral(" - ") + line.mid(second + 3);
        }
        return result;
    }

private:
    Q_DISABLE_COPY(moxCoreLogCapture)
    QTemporaryDir m_dir;
    QString m_path;
    moxLog::Level m_former;
};

#endif
