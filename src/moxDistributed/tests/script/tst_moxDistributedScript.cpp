#include "../moxDistributedFakeTools.h"

#include <moxCore/tests/moxCoreLogCapture.h>
#include <moxDistributed/moxDistributedJobDescription_p.h>
#include <moxDistributed/moxDistributedServerManagerOar>
#include <moxDistributed/moxDistributedServerManagerSsh>
#include <moxDistributed/moxDistributedServerManagerTorque>
#include <moxJson/moxJson>

#include <QProcess>
#include <QtTest>

#include <memory>

namespace {

const QStringList tools{"oarsub", "qsub"};

std::unique_ptr<moxDistributedServerManager> makeManager(const QString &kind)
{
    if (kind == "oar")
        return std::make_unique<moxDistributedServerManagerOar>();
    return std::make_unique<moxDistributedServerManagerTorque>();
}

QString job(const QString &application)
{
    return QString::fromUtf8(moxJson::serialize(QVariantMap{{"application", application}}));
}

// The job command of each submission so far: the last word of the tool's arguments for these
// descriptions (OAR: the command line itself; Torque: the path of the generated script).
QStringList submitted(const moxDistributedFakeTools &fakes, const QString &kind)
{
    QStringList words;
    for (const QStringList &call : fakes.calls(kind == "oar" ? "oarsub" : "qsub"))
        words << call.last();
    return words;
}

QByteArray content(const QString &path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

// What qsub was given (its spooled copy) and the mode the file had then, per run.
QList<QPair<QByteArray, QByteArray>> spooledScripts(const moxDistributedFakeTools &fakes)
{
    QList<QPair<QByteArray, QByteArray>> scripts;
    for (qint64 pid : fakes.pids("qsub"))
        scripts << qMakePair(content(fakes.path(QString("log/qsub.%1.script").arg(pid))),
                             content(fakes.path(QString("log/qsub.%1.mode").arg(pid))).trimmed());
    return scripts;
}

QStringList leftInScriptDirectory(const moxDistributedFakeTools &fakes)
{
    return QDir(fakes.scriptDirectory()).entryList(QDir::Files | QDir::Hidden);
}

} // namespace

class tst_moxDistributedScript : public QObject
{
    Q_OBJECT

private slots:
    void oarIsGivenTheCommandLine();
    void torqueScriptRemovedOnceQsubAnswered_data();
    void torqueScriptRemovedOnceQsubAnswered();
    void wordsReachMpirunUnchanged_data();
    void wordsReachMpirunUnchanged();
    void unwritableScript();
    void controlCharactersRefused_data();
    void controlCharactersRefused();
    void descriptionBeyondItsSizeRefused_data();
    void descriptionBeyondItsSizeRefused();
    void shellQuote_data();
    void shellQuote();
};

// OAR runs a job's command when the job starts, long after oarsub answered: it is given the
// command line itself, each job its own, and no file is left behind.
void tst_moxDistributedScript::oarIsGivenTheCommandLine()
{
    moxDistributedFakeTools fakes(tools);
    fakes.setOutput("oarsub", "OAR_JOB_ID=1");
    moxDistributedServerManagerOar manager;
    QCOMPARE(manager.submit(job("first mox://h:1")), QStringLiteral("1"));
    QCOMPARE(manager.submit(job("second mox://h:2")), QStringLiteral("1"));
    const QString directory = fakes.scriptDirectory();
    QCOMPARE(submitted(fakes, "oar"), (QStringList{"mpirun '" + directory + "/first' 'mox://h:1'",
                                                   "mpirun '" + directory + "/second' 'mox://h:2'"}));
    QCOMPARE(leftInScriptDirectory(fakes), QStringList());
}

void tst_moxDistributedScript::torqueScriptRemovedOnceQsubAnswered_data()
{
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("id");
    QTest::newRow("accepted") << 0 << "1";
    QTest::newRow("refused") << 1 << "ERROR";
}

// qsub spools the script it is given: each submission writes a new owner-only file, which is gone
// once qsub has answered, whatever the answer.
void tst_moxDistributedScript::torqueScriptRemovedOnceQsubAnswered()
{
    QFETCH(int, exitCode);
    QFETCH(QString, id);
    moxDistributedFakeTools fakes(tools);
    fakes.setOutput("qsub", "1.master");
    fakes.setExitCode("qsub", exitCode);
    moxDistributedServerManagerTorque manager;
    QCOMPARE(manager.submit(job("first mox://h:1")), id);
    QCOMPARE(manager.submit(job("second mox://h:2")), id);
    const QStringList scripts = submitted(fakes, "torque");
    QCOMPARE(scripts.size(), 2);
    QVERIFY(scripts.first() != scripts.last());
    for (const QString &script : scripts) {
        QCOMPARE(QFileInfo(script).absolutePath(), fakes.scriptDirectory());
        QVERIFY(QFileInfo(script).fileName().startsWith("moxDistributedServerScript-"));
        QVERIFY(script.endsWith(".sh"));
    }
    const QString directory = fakes.scriptDirectory();
    const QList<QPair<QByteArray, QByteArray>> spooled{
        {("#!/bin/bash\nmpirun '" + directory + "/first' 'mox://h:1'").toUtf8(), "600"},
        {("#!/bin/bash\nmpirun '" + directory + "/second' 'mox://h:2'").toUtf8(), "600"}};
    QCOMPARE(spooledScripts(fakes), spooled);
    QCOMPARE(leftInScriptDirectory(fakes), QStringList());
}

void tst_moxDistributedScript::wordsReachMpirunUnchanged_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("oar") << "oar";
    QTest::newRow("torque") << "torque";
}

// The job's command as the batch system runs it: OAR's through the shell, Torque's script by bash.
void tst_moxDistributedScript::wordsReachMpirunUnchanged()
{
    QFETCH(QString, kind);
    moxDistributedFakeTools fakes(tools + QStringList{"mpirun", "slave"});
    fakes.setOutput("oarsub", "OAR_JOB_ID=1");
    fakes.setOutput("qsub", "1.master");
    const QStringList arguments{
        "mox://h:1/$(touch${IFS}hacked);touch${IFS}hacked2", "it's", "`id`", "\"q\"", "$HOME", "a\\b"};
    const auto manager = makeManager(kind);
    QCOMPARE(manager->submit(job("slave " + arguments.join("  "))), QStringLiteral("1"));

    QTemporaryDir work;
    QStringList bashArguments{"-c", submitted(fakes, kind).value(0)};
    if (kind == "torque") {
        const QString script = work.filePath("spooled.sh");
        QFile::copy(fakes.path(QString("log/qsub.%1.script").arg(fakes.pids("qsub").value(0))), script);
        bashArguments = QStringList{script};
    }
    fakes.clearLog();
    qputenv("FAKE_PROGRAM_DIR", fakes.bin().toLocal8Bit());
    QProcess bash;
    bash.setWorkingDirectory(work.path());
    bash.start("bash", bashArguments);
    QVERIFY(bash.waitForFinished(30000));
    QCOMPARE(bash.exitCode(), 0);

    QCOMPARE(fakes.calls("mpirun"),
             QList<QStringList>{QStringList{fakes.scriptDirectory() + "/slave"} + arguments});
    QCOMPARE(fakes.calls("slave"), QList<QStringList>{arguments});
    QCOMPARE(QDir(work.path()).entryList(QDir::Files), kind == "torque" ? QStringList{"spooled.sh"} : QStringList());
}

void tst_moxDistributedScript::unwritableScript()
{
    moxDistributedFakeTools fakes(tools);
    moxDistributedWaits::setTestScriptDirectory(fakes.path("missing/directory"));
    moxCoreLogCapture log;
    moxDistributedServerManagerTorque manager;
    QCOMPARE(manager.submit(job("slave mox://h:1")), QStringLiteral("ERROR"));
    QVERIFY(moxDistributedLogged(log.messages(), "WARN  - unable to open script for writing"));
    QVERIFY(fakes.calls("qsub").isEmpty());
}

void tst_moxDistributedScript::controlCharactersRefused_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QVariantMap>("description");
    QTest::addColumn<QString>("key");
    const QString nul = QString(QChar(0));
    const QVariantMap nulInProgram{{"application", "./" + nul + "../" + nul + "../bin/echo x"}};
    for (const char *kind : {"oar", "torque", "ssh"}) {
        QTest::addRow("%s: NUL in the program", kind) << kind << nulInProgram << "application";
        QTest::addRow("%s: escape in an argument", kind)
            << kind << QVariantMap{{"application", "slave mox://h:1\x1b[2J"}} << "application";
        QTest::addRow("%s: DEL in a property", kind)
            << kind << QVariantMap{{"application", "slave"}, {"properties", QVariantMap{{"x\x7f", ""}}}}
            << "properties";
    }
    for (const char *kind : {"oar", "torque"}) {
        QTest::addRow("%s: line end in the options", kind)
            << kind << QVariantMap{{"script", "run.sh"}, {"options", "-V\n-N x"}} << "options";
        QTest::addRow("%s: NUL in the script", kind)
            << kind << QVariantMap{{"script", "run.sh" + nul}} << "script";
    }
}

// A NUL, a line end, an escape anywhere in a description: refused before any tool or job starts
// (bash drops the NULs of a script it reads, so "..\0" would pass for a directory of its own).
void tst_moxDistributedScript::controlCharactersRefused()
{
    QFETCH(QString, kind);
    QFETCH(QVariantMap, description);
    QFETCH(QString, key);
    moxDistributedFakeTools fakes(tools + QStringList{"mpirun"});
    moxCoreLogCapture log(moxLog::Error);
    std::unique_ptr<moxDistributedServerManager> manager;
    if (kind == "ssh")
        manager = std::make_unique<moxDistributedServerManagerSsh>();
    else
        manager = makeManager(kind);
    QCOMPARE(manager->submit(QString::fromUtf8(moxJson::serialize(description))), QStringLiteral("ERROR"));
    QVERIFY2(moxDistributedLogged(log.messages(), "ERROR - virtual QString moxDistributedServerManager"),
             qPrintable(log.messages().join('\n')));
    QVERIFY(log.messages().first().contains("refused job description value of \"" + key + "\""));
    QTest::qWait(100);
    for (const char *tool : {"oarsub", "qsub", "mpirun"})
        QVERIFY(fakes.calls(tool).isEmpty());
    QCOMPARE(leftInScriptDirectory(fakes), QStringList());
}

void tst_moxDistributedScript::descriptionBeyondItsSizeRefused_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("oar") << "oar";
    QTest::newRow("torque") << "torque";
    QTest::newRow("ssh") << "ssh";
}

// A description is at most 64 KiB: one beyond is refused whole, before anything is written.
void tst_moxDistributedScript::descriptionBeyondItsSizeRefused()
{
    QFETCH(QString, kind);
    moxDistributedFakeTools fakes(tools + QStringList{"mpirun"});
    fakes.setOutput("oarsub", "OAR_JOB_ID=1");
    fakes.setOutput("qsub", "1.master");
    std::unique_ptr<moxDistributedServerManager> manager;
    if (kind == "ssh")
        manager = std::make_unique<moxDistributedServerManagerSsh>();
    else
        manager = makeManager(kind);
    const int room = moxDistributedJobDescription::maximumSize - int(job("slave ").size());
    // At the bound in bytes of UTF-8 (a two-byte character counts twice), and one byte beyond.
    const QString atBound = job("slave " + QString(room - 2, 'a') + QString(QChar(0xe9)));
    QCOMPARE(atBound.toUtf8().size(), moxDistributedJobDescription::maximumSize);
    QVERIFY(manager->submit(atBound) != QStringLiteral("ERROR"));
    moxCoreLogCapture log(moxLog::Error);
    QCOMPARE(manager->submit(job("slave " + QString(room - 1, 'a') + QString(QChar(0xe9)))),
             QStringLiteral("ERROR"));
    QVERIFY2(moxDistributedLogged(log.messages(), "ERROR - virtual QString moxDistributedServerManager"),
             qPrintable(log.messages().join('\n')));
    QVERIFY(log.messages().first().contains("refused job description of more than 65536 bytes"));
    QTRY_COMPARE(fakes.calls(kind == "oar" ? "oarsub" : kind == "torque" ? "qsub" : "mpirun").size(), 1);
}

void tst_moxDistributedScript::shellQuote_data()
{
    QTest::addColumn<QString>("word");
    QTest::newRow("plain") << "abc";
    QTest::newRow("empty") << "";
    QTest::newRow("quote") << "it's";
    QTest::newRow("only quotes") << "''";
    QTest::newRow("substitution") << "$(echo x)`echo y`";
    QTest::newRow("blanks and lines") << "a b\n\tc";
    QTest::newRow("glob") << "*";
}

void tst_moxDistributedScript::shellQuote()
{
    QFETCH(QString, word);
    QProcess sh;
    sh.start("/bin/sh", {"-c", "printf '%s' " + moxDistributedShellQuote(word)});
    QVERIFY(sh.waitForFinished(10000));
    QCOMPARE(QString::fromUtf8(sh.readAllStandardOutput()), word);
}

QTEST_GUILESS_MAIN(tst_moxDistributedScript)
#include "tst_moxDistributedScript.moc"
