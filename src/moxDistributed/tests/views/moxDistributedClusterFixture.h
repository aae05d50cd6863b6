#ifndef MOXDISTRIBUTEDCLUSTERFIXTURE_H
#define MOXDISTRIBUTEDCLUSTERFIXTURE_H

// Test fixture: two server programs on loopback, started through the controller's deploy and the
// controller tests' fake ssh: "localhost" runs "--oar", "127.0.0.1" runs "--torque", both over the fake batch
// tools with the fixture clusters of this folder. The server program is a copy in a temporary directory, so
// that the job scripts it writes stay out of the build tree.

#include "../moxDistributedFakeTools.h"
#include "../moxDistributedServerFixture.h"

#include <moxDistributed/moxDistributedController>

#include <QSettings>
#include <QSignalSpy>
#include <QTest>
#include <QUrl>

class moxDistributedClusterFixture
{
public:
    moxDistributedClusterFixture()
        : fakes({"oarstat", "oarnodes", "oarsub", "oardel", "pbsnodes", "qstat", "qsub", "qdel"}, 1.0)
    {
        QFile::link(QStringLiteral(MOXDISTRIBUTED_FAKE_SSH), fakes.bin() + QStringLiteral("/ssh"));
        resetClusters();
        fakes.setOutput(QStringLiteral("oarsub"), "OAR_JOB_ID=812\n");
        fakes.setOutput(QStringLiteral("qsub"), "903.master\n");

        const QString root = fakes.path(QStringLiteral("server"));
        QDir().mkpath(root + QStringLiteral("/bin"));
        server = root + QStringLiteral("/bin/moxDistributedServer");
        QFile::copy(moxDistributedServerProcess::program(), server);
        QFile::link(qEnvironmentVariable("KELVARA_BUILD_DIR") + QStringLiteral("/lib"),
                    root + QStringLiteral("/lib"));

        const quint16 first = moxDistributedFreePort();
        quint16 second = moxDistributedFreePort();
        while (second == first)
            second = moxDistributedFreePort();
        oar = QUrl(QStringLiteral("mox://localhost:%1").arg(first));
        torque = QUrl(QStringLiteral("mox://127.0.0.1:%1").arg(second));

        QSettings settings(QStringLiteral("orvane"), QStringLiteral("mox"));
        settings.beginGroup(QStringLiteral("distributed"));
        settings.setValue(QStringLiteral("localhost_server_path"), server);
        settings.setValue(QStringLiteral("localhost_server_type"), QStringLiteral("oar"));
        settings.setValue(QStringLiteral("127.0.0.1_server_path"), server);
        settings.setValue(QStringLiteral("127.0.0.1_server_type"), QStringLiteral("torque"));
    }

    ~moxDistributedClusterFixture()
    {
        moxDistributedController *controller = moxDistributedController::instance();
        controller->stop(oar);
        controller->stop(torque);
        // The fake ssh execs the server: its pid is the server's.
        const QList<qint64> pids = fakes.pids(QStringLiteral("ssh"));
        for (qint64 pid : pids) {
            QDeadlineTimer deadline(10000);
            while (moxDistributedFakeTools::alive(pid) && !deadline.hasExpired())
                QTest::qWait(50);
            if (moxDistributedFakeTools::alive(pid))
                ::kill(pid_t(pid), SIGKILL);
        }
        QCoreApplication::processEvents();
    }

    static QString fixture(const char *name)
    {
        return QStringLiteral(MOXDISTRIBUTED_VIEWS_FIXTURES) + QLatin1Char('/') + QLatin1String(name);
    }

    // The fixture clusters of this folder as the tools' answers.
    void resetClusters() const
    {
        fakes.setOutputFrom(QStringLiteral("oarnodes"), fixture("oarnodes.json"));
        fakes.setOutputFrom(QStringLiteral("oarstat"), fixture("oarstat.json"));
        fakes.setOutputFrom(QStringLiteral("pbsnodes"), fixture("pbsnodes.xml"));
        fakes.setOutputFrom(QStringLiteral("qstat"), fixture("qstat.xml"));
    }

    // Connects as the panel does (deploy when the connect fails) and waits for the first status.
    bool bringUp(const QUrl &url) const
    {
        moxDistributedController *controller = moxDistributedController::instance();
        QSignalSpy status(controller, &moxDistributedController::status);
        if (!controller->connect(url) && !(controller->deploy(url) && controller->connect(url)))
            return false;
        return waitStatus(status, url);
    }

    // Refreshes one server and waits for its answer.
    bool refresh(const QUrl &url) const
    {
        moxDistributedController *controller = moxDistributedController::instance();
        QSignalSpy status(controller, &moxDistributedController::status);
        controller->refresh(url);
        return waitStatus(status, url);
    }

    static bool waitStatus(QSignalSpy &spy, const QUrl &url, int milliseconds = 20000)
    {
        QDeadlineTimer deadline(milliseconds);
        while (!deadline.hasExpired()) {
            for (const QList<QVariant> &arguments : qAsConst(spy))
                if (arguments.value(0).toUrl() == url)
                    return true;
            spy.wait(int(qMax<qint64>(1, qMin<qint64>(200, deadline.remainingTime()))));
        }
        return false;
    }

    moxDistributedFakeTools fakes;
    QString server;
    QUrl oar;
    QUrl torque;
};

// An OAR cluster of nodes given by state word ("free", "busy", "down", "standby", "absent"), each
// with one CPU of the given cores; a busy node runs a job of its own on all its cores.
inline void moxDistributedWriteOarCluster(const moxDistributedFakeTools &fakes, const QStringList &states,
                                          int cores)
{
    QByteArray nodes = "{";
    QByteArray jobs = "{";
    int resource = 0;
    for (int n = 0; n < states.size(); ++n) {
        const QString &state = states.at(n);
        const bool busy = state == QLatin1String("busy");
        const QByteArray job = busy ? QByteArray::number(100 + n) : QByteArray();
        QByteArray oarState = "Alive";
        QByteArray upto = "0";
        if (state == QLatin1String("down"))
            oarState = "Dead";
        else if (state == QLatin1String("standby"))
            oarState = "Absent", upto = "2147483646";
        else if (state == QLatin1String("absent"))
            oarState = "Absent";
        QByteArray assigned;
        for (int c = 0; c < cores; ++c) {
            ++resource;
            if (resource > 1)
                nodes += ",";
            nodes += "\"" + QByteArray::number(resource) + "\": {\"host\": \"n" +
                     QByteArray::number(1000 + n) + "\", \"resource_id\": " + QByteArray::number(resource) +
                     ", \"cputype\": \"xeon\", \"state\": \"" + oarState + "\", \"available_upto\": " + upto +
                     ", \"jobs\": \"" + job + "\", \"cpucore\": " + QByteArray::number(cores) + "}";
            assigned += (c ? "," : "") + QByteArray::number(resource);
        }
        if (busy) {
            if (jobs.size() > 1)
                jobs += ",";
            jobs += "\"" + job + "\": {\"Job_Id\": " + job +
                    ", \"job_user\": \"u\", \"queue\": \"default\", \"submissionTime\": 1300000000, "
                    "\"scheduledStart\": 1300000100, \"state\": \"Running\", \"assigned_resources\": [" +
                    assigned + "], \"wanted_resources\": \"/host=1/core=4,walltime=01:00:00\"}";
        }
    }
    fakes.setOutput(QStringLiteral("oarnodes"), nodes + "}");
    fakes.setOutput(QStringLiteral("oarstat"), jobs + "}");
}

#endif
