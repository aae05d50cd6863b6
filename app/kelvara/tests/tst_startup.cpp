// The program as a user starts it: command lines, plugin folders, projects, closing through the X
// server. Every run has fresh settings.

#include "../../kelvaraHJB2D/tests/x11Window.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

namespace {

QString program()
{
    return qEnvironmentVariable("KELVARA_BUILD_DIR") + QStringLiteral("/bin/kelvara");
}

QString closer()
{
    return qEnvironmentVariable("KELVARA_BUILD_DIR") + QStringLiteral("/tests/kelvaraX11Window");
}

struct Run
{
    int exitCode = -1;
    QString output;
    bool closed = false;
};

} // namespace

class tst_kelvaraStartup : public QObject
{
    Q_OBJECT

    QTemporaryDir config;

    QProcessEnvironment environment(const QString &home) const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("XDG_CONFIG_HOME", home);
        env.remove("kelvara_DIR");
        env.remove("QT_QPA_PLATFORM");
        return env;
    }

    // Starts the program; with a window to wait for, photographs nothing and closes it as a user does.
    Run run(const QStringList &arguments, const QProcessEnvironment &env, bool window,
            const QString &workingDirectory = QString())
    {
        Run result;
        QProcess process;
        process.setProcessEnvironment(env);
        process.setProcessChannelMode(QProcess::MergedChannels);
        if (!workingDirectory.isEmpty())
            process.setWorkingDirectory(workingDirectory);
        process.start(program(), arguments);
        if (!process.waitForStarted(30000))
            return result;
        if (window) {
            // A box above the window is closed first, then the window.
            for (int attempt = 0; attempt < 3 && !result.closed; ++attempt) {
                QProcess::execute(closer(), QStringList() << QString::number(process.processId()) << ""
                                                          << "Kel Vara");
                result.closed = process.waitForFinished(5000);
            }
            if (!result.closed)
                process.kill();
        }
        process.waitForFinished(240000);
        result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
        result.output = QString::fromLocal8Bit(process.readAll());
        return result;
    }

private slots:
    void help_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("alone") << QStringList({"--help"});
        QTest::newRow("with projects") << QStringList({"a.kvr", "--help", "b.zdq"});
    }

    // Also without a display: nothing is loaded, nothing written.
    void help()
    {
        QFETCH(QStringList, arguments);
        QTemporaryDir home;
        QProcessEnvironment env = environment(home.path());
        env.remove("DISPLAY");
        const Run result = run(arguments, env, false);
        QCOMPARE(result.exitCode, 1);
        QCOMPARE(result.output.trimmed(), QString("Usage: kelvara [<file.zdq>]"));
        QVERIFY(QDir(home.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
    }

    void noPlugins()
    {
        // A copy of the program beside an empty plugin folder.
        QTemporaryDir install;
        QVERIFY(QDir(install.path()).mkpath("bin"));
        QVERIFY(QDir(install.path()).mkpath("plugins"));
        QVERIFY(QFile::copy(program(), install.filePath("bin/kelvara")));
        QVERIFY(QFile::link(qEnvironmentVariable("KELVARA_BUILD_DIR") + "/lib", install.filePath("lib")));
        QFile::setPermissions(install.filePath("bin/kelvara"), QFile::ReadOwner | QFile::ExeOwner);
        QTemporaryDir home;
        QProcess process;
        process.setProcessEnvironment(environment(home.path()));
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(install.filePath("bin/kelvara"), QStringList());
        QVERIFY(process.waitForFinished(120000));
        const QString output = QString::fromLocal8Bit(process.readAll());
        QCOMPARE(process.exitCode(), 1);
        QVERIFY2(output.contains("Unable to load plugins"), qPrintable(output));
        // "/plugins" is not tried while kelvara_DIR is unset.
        QVERIFY2(!output.contains("path  /plugins") && !output.contains("\"/plugins\""), qPrintable(output));

        // kelvara_DIR naming the build's plugins.
        QProcessEnvironment env = environment(home.path());
        env.insert("kelvara_DIR", qEnvironmentVariable("KELVARA_BUILD_DIR"));
        process.setProcessEnvironment(env);
        process.start(install.filePath("bin/kelvara"), QStringList());
        QVERIFY(process.waitForStarted());
        QCOMPARE(QProcess::execute(closer(), QStringList() << QString::number(process.processId()) << ""
                                                           << "Kel Vara"),
                 0);
        QVERIFY(process.waitForFinished(120000));
        QCOMPARE(process.exitCode(), 0);
    }

    void commandLines_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("-h starts") << QStringList({"-h"});
        QTest::newRow("--HELP starts") << QStringList({"--HELP"});
        QTest::newRow(".KVR not opened") << QStringList({"x.KVR"});
        QTest::newRow("missing project") << QStringList({"missing.kvr"});
    }

    // Each starts normally and ends with code 0 when its window is closed (a missing project's box
    // first); closing writes no settings.
    void commandLines()
    {
        QFETCH(QStringList, arguments);
        QTemporaryDir home;
        const Run result = run(arguments, environment(home.path()), true, home.path());
        QVERIFY2(result.closed, qPrintable(result.output));
        QCOMPARE(result.exitCode, 0);
        QVERIFY(!QFile::exists(home.filePath("orvane/Kelvara.conf")));
    }

    // Warn lines reach standard error: the composer's log view is never shown. A project holding a
    // node that no project holds is refused with such a line (and its box, closed first).
    void warnLinesReachStandardError()
    {
        QTemporaryDir home;
        const QString project = home.filePath("process.kvr");
        {
            QFile file(project);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("<!DOCTYPE mox><mox><node x=\"0\" y=\"0\"  type=\"array_scalar_reader\" title=\"r\" "
                       "id=\"0\"></node></mox>");
        }
        const Run result = run(QStringList() << project, environment(home.path()), true, home.path());
        QVERIFY2(result.closed, qPrintable(result.output));
        QVERIFY2(result.output.contains("WARN") &&
                     result.output.contains("holds a node of type array_scalar_reader"), qPrintable(result.output));
    }

    // Both opened into the one window, moved by 0 before the first and by 30 before the second (from
    // the default position 200, 200); the second, opened last, heads the recent files.
    void twoProjects()
    {
        QTemporaryDir home;
        const QString first = home.filePath("first.kvr");
        const QString second = home.filePath("second.kvr");
        QVERIFY(QFile::copy(KELVARA_SOURCE_DIR "/examples/kelvara.kvr", first));
        QVERIFY(QFile::copy(KELVARA_SOURCE_DIR "/examples/kelvara.kvr", second));
        QProcess process;
        process.setProcessEnvironment(environment(home.path()));
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.setWorkingDirectory(home.path());
        process.start(program(), QStringList() << first << second);
        QVERIFY(process.waitForStarted(30000));
        X11Connection x11;
        QVERIFY(x11.isValid());
        xcb_window_t window = 0;
        QTRY_VERIFY_WITH_TIMEOUT((window = x11.processWindow(process.processId(), "Kel Vara")) != 0, 120000);
        // The window passes its first position on the way: it is read once the second project is open.
        const QString settingsFile = home.filePath("orvane/Kelvara.conf");
        auto opened = [&settingsFile, &second] {
            QFile file(settingsFile);
            return file.open(QIODevice::ReadOnly) && file.readAll().contains(second.toUtf8());
        };
        QTRY_VERIFY_WITH_TIMEOUT(opened(), 120000);
        QTRY_COMPARE_WITH_TIMEOUT(x11.position(window), QPoint(230, 230), 5000);
        QCOMPARE(QProcess::execute(closer(), QStringList() << QString::number(process.processId()) << ""
                                                           << "Kel Vara"),
                 0);
        QVERIFY(process.waitForFinished(120000));
        const QString output = QString::fromLocal8Bit(process.readAll());
        QCOMPARE(process.exitCode(), 0);
        QVERIFY2(!output.contains("Unable to open project"), qPrintable(output));
        QSettings settings(settingsFile, QSettings::IniFormat);
        QCOMPARE(settings.value("recentFileList").toStringList(), QStringList({second, first}));
    }

    void exampleProject()
    {
        QTemporaryDir home;
        const Run result = run(QStringList() << KELVARA_SOURCE_DIR "/examples/kelvara.kvr",
                               environment(home.path()), true, home.path());
        QVERIFY2(result.closed, qPrintable(result.output));
        QCOMPARE(result.exitCode, 0);
        // Opening lists the project among the recent files; closing writes no window settings.
        QSettings settings(home.filePath("orvane/Kelvara.conf"), QSettings::IniFormat);
        QCOMPARE(settings.value("recentFileList").toStringList(),
                 QStringList({KELVARA_SOURCE_DIR "/examples/kelvara.kvr"}));
        QVERIFY(settings.childGroups().isEmpty());
        QVERIFY2(!result.output.contains("Unable to open project"), qPrintable(result.output));
    }
};

QTEST_GUILESS_MAIN(tst_kelvaraStartup)
#include "tst_startup.moc"
