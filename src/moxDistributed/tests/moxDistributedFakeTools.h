#ifndef MOXDISTRIBUTEDFAKETOOLS_H
#define MOXDISTRIBUTEDFAKETOOLS_H

// Test fixture: while alive, the fake tool (fakes/fake-tool) stands first on PATH under each given
// name, with its answer files in a temporary directory; calls() reads back the argument vectors.
// Generated job scripts go into scriptDirectory(), and the waits of the managers are scaled.

#include <moxDistributed/moxDistributedWaits_p.h>

#include <QByteArray>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QStringList>
#include <QTemporaryDir>

#include <algorithm>
#include <cerrno>
#include <signal.h>

// True when one of the captured log messages starts with the text (every item ends with a blank).
inline bool moxDistributedLogged(const QStringList &messages, const QString &start)
{
    return std::any_of(messages.begin(), messages.end(),
                       [&start](const QString &line) { return line.startsWith(start); });
}

class moxDistributedFakeTools
{
public:
    explicit moxDistributedFakeTools(const QStringList &tools, double waitScale = 0.2)
        : m_formerPath(qgetenv("PATH"))
    {
        for (const char *sub : {"bin", "log", "out", "err", "rc", "sleep", "bytes", "scripts"})
            QDir(m_dir.path()).mkpath(QLatin1String(sub));
        for (const QString &tool : tools)
            link(tool);
        qputenv("PATH", (bin() + QLatin1Char(':')).toLocal8Bit() + m_formerPath);
        for (const char *name : {"LOG", "OUT", "ERR", "RC", "SLEEP", "BYTES"})
            qputenv(QByteArray("FAKE_") + name, path(QString::fromLatin1(name).toLower()).toLocal8Bit());
        moxDistributedWaits::setTestScale(waitScale);
        moxDistributedWaits::setTestScriptDirectory(scriptDirectory());
    }
    ~moxDistributedFakeTools()
    {
        qputenv("PATH", m_formerPath);
        for (const char *name : {"LOG", "OUT", "ERR", "RC", "SLEEP", "BYTES", "PROGRAM_DIR", "FORK"})
            qunsetenv(QByteArray("FAKE_" + QByteArray(name)).constData());
        moxDistributedWaits::setTestScale(1.0);
        moxDistributedWaits::setTestScriptDirectory(QString());
    }

    static QString fakeTool() { return QStringLiteral(MOXDISTRIBUTED_FAKE_TOOL); }
    QString path(const QString &sub) const { return m_dir.filePath(sub); }
    QString bin() const { return path(QStringLiteral("bin")); }
    QString scriptDirectory() const { return path(QStringLiteral("scripts")); }

    // Makes the fake answer under one more name (in bin, or in another directory).
    void link(const QString &tool, const QString &directory = QString()) const
    {
        QFile::link(fakeTool(), (directory.isEmpty() ? bin() : directory) + QLatin1Char('/') + tool);
    }
    void unlink(const QString &tool) const { QFile::remove(bin() + QLatin1Char('/') + tool); }

    void setOutput(const QString &tool, const QByteArray &text) const
    {
        write(QStringLiteral("out"), tool, text);
    }
    void setOutputFrom(const QString &tool, const QString &fixture) const
    {
        QFile file(fixture);
        file.open(QIODevice::ReadOnly);
        setOutput(tool, file.readAll());
    }
    void setError(const QString &tool, const QByteArray &text) const
    {
        write(QStringLiteral("err"), tool, text);
    }
    void setExitCode(const QString &tool, int code) const
    {
        write(QStringLiteral("rc"), tool, QByteArray::number(code));
    }
    void setSleep(const QString &tool, double seconds) const
    {
        write(QStringLiteral("sleep"), tool, QByteArray::number(seconds));
    }
    void setBytes(const QString &tool, qint64 count) const
    {
        write(QStringLiteral("bytes"), tool, QByteArray::number(count));
    }

    // The pids of the runs of a tool, oldest first.
    QList<qint64> pids(const QString &tool) const
    {
        const QFileInfoList entries =
            QDir(path(QStringLiteral("log")))
                .entryInfoList({tool + QStringLiteral(".*")}, QDir::Files, QDir::Time | QDir::Reversed);
        QList<qint64> result;
        for (const QFileInfo &entry : entries) {
            bool ok = false;
            const qint64 pid = entry.fileName().mid(tool.size() + 1).toLongLong(&ok);
            if (ok)
                result << pid;
        }
        return result;
    }
    // The argument vectors of the runs of a tool, oldest first.
    QList<QStringList> calls(const QString &tool) const
    {
        QList<QStringList> result;
        for (qint64 pid : pids(tool))
            result << arguments(tool, pid);
        return result;
    }
    QStringList arguments(const QString &tool, qint64 pid) const
    {
        QByteArray bytes = read(tool, pid, QString());
        QStringList words;
        if (bytes.isEmpty())
            return words;
        bytes.chop(1); // the NUL after the last word
        for (const QByteArray &word : bytes.split('\0'))
            words << QString::fromUtf8(word);
        return words;
    }
    // The MOX_JOBID a run saw; a null text when it had none.
    QString jobId(const QString &tool, qint64 pid) const
    {
        if (!QFile::exists(logFile(tool, pid, QStringLiteral(".jobid"))))
            return QString();
        return QString::fromUtf8(read(tool, pid, QStringLiteral(".jobid")));
    }
    bool done(const QString &tool, qint64 pid) const
    {
        return QFile::exists(logFile(tool, pid, QStringLiteral(".done")));
    }
    void clearLog() const
    {
        QDir log(path(QStringLiteral("log")));
        for (const QString &name : log.entryList(QDir::Files))
            log.remove(name);
    }

    // True while a recorded run of the tool, or the sleeper it started, still exists.
    bool anyAlive(const QString &tool) const
    {
        for (qint64 pid : pids(tool)) {
            if (alive(pid))
                return true;
            const QByteArray child = read(tool, pid, QStringLiteral(".child")).trimmed();
            if (!child.isEmpty() && alive(child.toLongLong()))
                return true;
        }
        return false;
    }
    static bool alive(qint64 pid)
    {
        if (::kill(pid_t(pid), 0) != 0)
            return errno != ESRCH;
        // A zombie is gone for our purpose.
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        if (!stat.open(QIODevice::ReadOnly))
            return false;
        const QByteArray text = stat.readAll();
        const int close = text.lastIndexOf(')');
        return close < 0 || text.mid(close + 2, 1) != "Z";
    }

private:
    QString logFile(const QString &tool, qint64 pid, const QString &suffix) const
    {
        return path(QStringLiteral("log/%1.%2%3").arg(tool).arg(pid).arg(suffix));
    }
    QByteArray read(const QString &tool, qint64 pid, const QString &suffix) const
    {
        QFile file(logFile(tool, pid, suffix));
        file.open(QIODevice::ReadOnly);
        return file.readAll();
    }
    void write(const QString &sub, const QString &tool, const QByteArray &text) const
    {
        QFile file(path(sub + QLatin1Char('/') + tool));
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        file.write(text);
    }

    QTemporaryDir m_dir;
    QByteArray m_formerPath;
};

#endif
