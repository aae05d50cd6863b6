#ifndef KELVARAHJBLOGCAPTURE_H
#define KELVARAHJBLOGCAPTURE_H

// Test fixture: while alive, the logger runs at the given level and writes into a temporary file;
// messages() returns the lines written so far as "<LEVEL> - <message>", the date left out.

#include <moxLog/moxLog>

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

class kelvaraHJBLogCapture
{
public:
    explicit kelvaraHJBLogCapture(moxLog::Level level = moxLog::Debug)
        : m_path(m_dir.filePath(QStringLiteral("capture.log"))), m_former(moxLogger::instance()->level())
    {
        moxLogger::instance()->setLevel(level);
        moxLogger::instance()->attachFile(m_path);
    }
    ~kelvaraHJBLogCapture()
    {
        moxLogger::instance()->detachFile(m_path);
        moxLogger::instance()->setLevel(m_former);
    }

    QStringList messages() const
    {
        QFile file(m_path);
        QStringList result;
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
            return result;
        const QStringList lines =
            QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        for (const QString &line : lines) {
            const int first = line.indexOf(QStringLiteral(" - "));
            const int second = line.indexOf(QStringLiteral(" - "), first + 3);
            // The logger ends a line with the blank that follows its last item.
            result << line.left(first) + QStringLiteral(" - ") + line.mid(second + 3).trimmed();
        }
        return result;
    }

    // The messages of one level ("WARN", "DEBUG", ...), without the level word.
    QStringList messages(const QString &levelWord) const
    {
        QStringList result;
        for (const QString &line : messages()) {
            const int separator = line.indexOf(QStringLiteral(" - "));
            if (line.left(separator).trimmed() == levelWord)
                result << line.mid(separator + 3);
        }
        return result;
    }

private:
    Q_DISABLE_COPY(kelvaraHJBLogCapture)
    QTemporaryDir m_dir;
    QString m_path;
    moxLog::Level m_former;
};

#endif
