#ifndef HJB2DTESTTOOLS_H
#define HJB2DTESTTOOLS_H

// Fixtures of the console solver's tests: the small parameter file with edits, and a run of the
// program as a subprocess with its own settings (plugin path) and working directory.

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSettings>
#include <QString>
#include <QTemporaryDir>
#include <QVector>

struct Edit
{
    QString from;
    QString to;
};
Q_DECLARE_METATYPE(Edit)

// small.xml beside the test with each edit applied once (the text must be found).
inline QByteArray smallParameters(const QVector<Edit> &edits = {})
{
    QFile in(QStringLiteral("small.xml"));
    if (!in.open(QIODevice::ReadOnly))
        return QByteArray();
    QString text = QString::fromUtf8(in.readAll());
    for (const Edit &edit : edits) {
        if (!text.contains(edit.from))
            return QByteArray("edit not applicable: ") + edit.from.toUtf8();
        text.replace(text.indexOf(edit.from), edit.from.size(), edit.to);
    }
    return text.toUtf8();
}

inline bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile out(path);
    return out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size();
}

inline QString buildDir()
{
    return qEnvironmentVariable("KELVARA_BUILD_DIR");
}

inline QString pluginDir()
{
    return qEnvironmentVariable("KELVARA_PLUGIN_DIR");
}

struct ProgramRun
{
    int exitCode = -1;
    bool crashed = false;
    QString output; // standard error and standard output
};

// The environment of a program run from workDir: its settings live in workDir/config; when pluginPath
// is not null it is written as the plugin path, otherwise the program's default applies.
inline QProcessEnvironment programEnvironment(const QString &workDir, const QString &pluginPath = QString())
{
    const QString config = workDir + QStringLiteral("/config");
    QDir().mkpath(config);
    if (!pluginPath.isNull()) {
        QSettings settings(config + QStringLiteral("/orvane/mox.conf"), QSettings::IniFormat);
        settings.setValue(QStringLiteral("plugins/path"), pluginPath);
        settings.sync();
    }
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), config);
    return environment;
}

inline QString programPath()
{
    return buildDir() + QStringLiteral("/bin/kelvaraHJB2D");
}

// Runs program with the arguments in workDir and the environment.
inline ProgramRun runCommand(const QString &program, const QStringList &arguments, const QString &workDir,
                             const QProcessEnvironment &environment, int timeoutMs = 240000)
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(workDir);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    ProgramRun run;
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished();
        run.output = QStringLiteral("<no end within the time-out> ");
    }
    run.crashed = process.exitStatus() == QProcess::CrashExit;
    run.exitCode = process.exitCode();
    run.output += QString::fromLocal8Bit(process.readAll());
    return run;
}

// Runs kelvaraHJB2D with the arguments in workDir (environment as programEnvironment gives it).
inline ProgramRun runProgram(const QStringList &arguments, const QString &workDir,
                             const QString &pluginPath = QString(), int timeoutMs = 240000)
{
    return runCommand(programPath(), arguments, workDir, programEnvironment(workDir, pluginPath), timeoutMs);
}

#endif
