#include "../moxDistributedFakeTools.h"

#include <moxCore/tests/moxCoreLogCapture.h>
#include <moxDistributed/moxDistributedJobDescription_p.h>
#include <moxDistributed/moxDistributedServerManagerOar>
#include <moxDistributed/moxDistributedServerManagerTorque>
#include <moxJson/moxJson>

#include <QProcess>
#include <QtTest>

#include <memory>
#include <sys/stat.h>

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

// The generated scripts named by the submissions so far: the last word of the tool's arguments
// for these descriptions.
QStringList submittedScripts(const moxDistributedFakeTools &fakes, const QString &kind)
{
    QStringList scripts;
    for (const QStringList &call : fakes.calls(kind == "oar" ? "oarsub" : "qsub"))
        scripts << call.last();
    return scripts;
}

QByteArray content(const QString &path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

} // namespace

class tst_moxDistributedScript : public QObject
{
    Q_OBJECT

private slots:
    void newOwnerOnlyFileEachTime_data();
    void newOwnerOnlyFileEachTime();
    void wordsReachMpirunUnchanged_data();
    void wordsReachMpirunUnchanged();
    void unwritableScript_data();
    void unwritableScript();
    void shellQuote_data();
    void shellQuote();
};

void tst_moxDistributedScript::newOwnerOnlyFileEachTime_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<uint>("mode");
    QTest::newRow("oar: owner rwx") << "oar" << uint(0700);
    QTest::newRow("torque: owner rw") << "torque" << uint(0600);
}

void tst_moxDistributedScript::newOwnerOnlyFileEachTime()
{
    QFETCH(QString, kind);
    QFETCH(uint, mode);
    moxDistributedFakeTools fakes(tools);
    fakes.setOutput("oarsub", "OAR_JOB_ID=1");
    fakes.setOutput("qsub", "1.master");
    const auto manager = makeManager(kind);

    QCOMPARE(manager->submit(job("first mox://h:1")), QStringLiteral("1"));
    QCOMPARE(submittedScripts(fakes, kind).size(), 1);
    const QString first = submittedScripts(fakes, kind).first();
    QCOMPARE(manager->submit(job("second mox://h:2")), QStringLiteral("1"));
    QStringList both = submittedScripts(fakes, kind);
    QCOMPARE(both.size(), 2);
    both.removeOne(first);
    QCOMPARE(both.size(), 1);
    const QString second = both.first();

    QVERIFY(first != second);
    QCOMPARE(QFileInfo(first).absolutePath(), fakes.scriptDirectory());
    QVERIFY(QFileInfo(first).fileName().startsWith("moxDistributedServerScript-"));
    QVERIFY(first.endsWith(".sh"));
    const QString directory = fakes.scriptDirectory();
    // The queued first job still runs its own application.
    QCOMPARE(content(first), ("#!/bin/bash\nmpirun '" + directory + "/first' 'mox://h:1'").toUtf8());
    QCOMPARE(content(second), ("#!/bin/bash\nmpirun '" + directory + "/second' 'mox://h:2'").toUtf8());
    for (const QString &path : {first, second}) {
        struct stat info;
        QCOMPARE(::stat(QFile::encodeName(path).constData(), &info), 0);
        QCOMPARE(uint(info.st_mode & 07777), mode);
    }
}

void tst_moxDistributedScript::wordsReachMpirunUnchanged_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("oar") << "oar";
    QTest::newRow("torque") << "torque";
}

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
    const QString script = submittedScripts(fakes, kind).value(0);

    QTemporaryDir work;
    qputenv("FAKE_PROGRAM_DIR", fakes.bin().toLocal8Bit());
    QProcess bash;
    bash.setWorkingDirectory(work.path());
    bash.start("bash", {script});
    QVERIFY(bash.waitForFinished(30000));
    QCOMPARE(bash.exitCode(), 0);

    QCOMPARE(fakes.calls("mpirun"),
             QList<QStringList>{QStringList{fakes.scriptDirectory() + "/slave"} + arguments});
    QCOMPARE(fakes.calls("slave"), QList<QStringList>{arguments});
    QCOMPARE(QDir(work.path()).entryList(QDir::Files), QStringList());
}

void tst_moxDistributedScript::unwritableScript_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("oar") << "oar";
    QTest::newRow("torque") << "torque";
}

void tst_moxDistributedScript::unwritableScript()
{
    QFETCH(QString, kind);
    moxDistributedFakeTools fakes(tools);
    moxDistributedWaits::setTestScriptDirectory(fakes.path("missing/directory"));
    moxCoreLogCapture log;
    const auto manager = makeManager(kind);
    QCOMPARE(manager->submit(job("slave mox://h:1")), QStringLiteral("ERROR"));
    QVERIFY(moxDistributedLogged(log.messages(), "WARN  - unable to open script for writing"));
    QVERIFY(fakes.calls("oarsub").isEmpty());
    QVERIFY(fakes.calls("qsub").isEmpty());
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
