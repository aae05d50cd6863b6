/*
 * Checks that a queue first created by a worker's moxNotify() ends up, timers included, in the
 * application's thread. The queue is created once per process, so this check needs a program of
 * its own.
 */
#include <moxNotification/moxNotificationQueue>
#include <moxNotification/moxNotify>

#include <QThread>
#include <QtTest>

// The first use of the queue happens on a worker thread here, which the display normally prevents.
class FirstUseTest : public QObject
{
    Q_OBJECT

private slots:
    void queueFirstUsedOnAWorkerLivesInTheApplicationThread()
    {
        QThread *worker = QThread::create([] { moxNotify(QStringLiteral("early")); });
        worker->start();
        QVERIFY(worker->wait(5000));
        delete worker;
        QCOMPARE(moxNotificationQueue::instance()->thread(), QCoreApplication::instance()->thread());
        QCoreApplication::sendPostedEvents(moxNotificationQueue::instance());
        QTimer *rotation =
            moxNotificationQueue::instance()->findChild<QTimer *>(QStringLiteral("rotationTimer"));
        QVERIFY(rotation);
        QCOMPARE(rotation->thread(), QCoreApplication::instance()->thread());
        // An active timer shows that the message was handled here: a QTimer can be started only
        // from its own thread.
        QVERIFY(rotation->isActive());
    }
};

QTEST_GUILESS_MAIN(FirstUseTest)
#include "tst_firstuse.moc"
