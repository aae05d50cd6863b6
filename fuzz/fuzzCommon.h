#ifndef FUZZCOMMON_H
#define FUZZCOMMON_H

// Shared by the fuzz targets: a private temporary directory for the files that readers open, quiet Qt
// messages, and the check that ends a run as a finding.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>

// Ends the run with a message: libFuzzer records the input as a crash.
#define FUZZ_CHECK(condition)                                                                                \
    do {                                                                                                     \
        if (!(condition)) {                                                                                  \
            std::fprintf(stderr, "fuzz check failed: %s (%s:%d)\n", #condition, __FILE__, __LINE__);         \
            std::abort();                                                                                    \
        }                                                                                                    \
    } while (0)

namespace fuzz {

inline void dropMessage(QtMsgType, const QMessageLogContext &, const QString &) {}

// Once per process: Qt's messages go nowhere (readers report through them on every refused input).
inline void quiet()
{
    qInstallMessageHandler(dropMessage);
}

// The directory of this process's files, removed when the process ends normally.
inline QTemporaryDir &directory()
{
    static QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/kelvara-fuzz-XXXXXX"));
    return dir;
}

// Writes bytes to name in the private directory and returns the path (empty when it cannot).
inline QString writeInput(const QString &name, const char *data, size_t size)
{
    const QString path = directory().filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return QString();
    if (file.write(data, qint64(size)) != qint64(size))
        return QString();
    return path;
}

inline QByteArray readBack(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace fuzz

#endif
