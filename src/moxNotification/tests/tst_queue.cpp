/*
 * Tests the order, timing and counts of the queue with a recorder in place of a display. init()
 * empties the queue and registers a fresh recorder; a test then posts messages, has them delivered
 * with sendPostedEvents() and compares the recorded calls. Time is mostly replaced by expire(),
 * which stops a timer and runs idle() as its timeout would. The recorder's log grows until a test
 * clears it or calls takeDisplayed(), so the place of that step decides which calls a check
 * covers.
 */
#include "queueReset.h"
#include "recordingNotifiable.h"

#include <moxNotification/moxNotificationEvent>
#include <moxNotification/moxNotify>

#include <QtTest>

class QueueTest : public QObject
{
    Q_OBJECT

private:
    // One object serves the whole run: the queue stores its address, which stays the same when
    // init() assigns it a new state.
    RecordingNotifiable recorder;

    // Posts all the messages before delivering them, so push() handles them one after another in a
    // single pass.
    static void post(const QStringList &persistent)
    {
        for (const QString &message : persistent)
            moxNotify(message);
        QCoreApplication::sendPostedEvents(queue());
    }

private slots:
    void initTestCase()
    {
        // Created here, in the GUI thread, before any other thread posts.
        QVERIFY(rotationTimer());
        QVERIFY(displayTimer());
        // idle() starts the timer anew for each message it shows, so neither timer may repeat on
        // its own.
        QVERIFY(rotationTimer()->isSingleShot());
        QVERIFY(displayTimer()->isSingleShot());
    }

    void init()
    {
        resetQueue();
        recorder = RecordingNotifiable();
        queue()->registerNotifiable(&recorder);
    }

    void cleanup()
    {
        // A test may have registered the recorder a second time; this one call removes both
        // entries.
        queue()->unregisterNotifiable(&recorder);
        resetQueue();
    }

    // The Qt type is read through a QEvent reference and the kind directly, since the class's own
    // type() hides the one of its base.
    void eventCarriesKindMessageAndDuration()
    {
        moxNotificationEvent event;
        QCOMPARE(static_cast<QEvent &>(event).type(), QEvent::Type(2003));
        event.setType(moxNotificationEvent::NonPersistent);
        event.setMessage(QStringLiteral("saved"));
        event.setDuration(2000);

        moxNotificationEvent copy(event);
        QCOMPARE(static_cast<QEvent &>(copy).type(), QEvent::Type(2003));
        QCOMPARE(copy.type(), moxNotificationEvent::NonPersistent);
        QCOMPARE(copy.message(), QStringLiteral("saved"));
        QCOMPARE(copy.duration(), 2000);

        // Starts out persistent, with no text and duration 0, so the checks pass only if the
        // assignment carries all three values.
        moxNotificationEvent assigned;
        assigned = event;
        QCOMPARE(assigned.type(), moxNotificationEvent::NonPersistent);
        QCOMPARE(assigned.message(), QStringLiteral("saved"));
        QCOMPARE(assigned.duration(), 2000);
    }

    void onePersistentMessageIsShownAgainAfterEachRotation()
    {
        post({QStringLiteral("only")});
        // The exact order matters: both counts go first, then the old message is cleared and the
        // close button hidden before the new text arrives.
        QCOMPARE(recorder.calls,
                 QStringList({"persistent 1", "nonpersistent 0", "clear", "dismissible 0", "display only"}));
        QVERIFY(rotationTimer()->isActive());
        QCOMPARE(rotationTimer()->interval(), 10000);

        recorder.calls.clear();
        expire(rotationTimer());
        QCOMPARE(recorder.calls,
                 QStringList({"persistent 1", "nonpersistent 0", "clear", "dismissible 0", "display only"}));
        QVERIFY(rotationTimer()->isActive());
    }

    void persistentMessagesRotateInPostingOrder()
    {
        post({QStringLiteral("first"), QStringLiteral("second"), QStringLiteral("third")});
        QCOMPARE(recorder.takeDisplayed(), QStringList({"first"}));
        QCOMPARE(recorder.persistentCount, 3);

        // The message shown at the first post is queued again before the others arrive, so it
        // shows a second time before the rotation reaches them.
        QStringList sequence;
        for (int i = 0; i < 5; ++i) {
            expire(rotationTimer());
            sequence << recorder.takeDisplayed();
            QVERIFY(rotationTimer()->isActive());
            QCOMPARE(rotationTimer()->interval(), 10000);
        }
        // The first expiry takes "first" from first, second, third; from then on the shown message
        // goes to the back and the order repeats.
        QCOMPARE(sequence, QStringList({"first", "second", "third", "first", "second"}));
        QCOMPARE(recorder.persistentCount, 3);
        QVERIFY(!recorder.canDismiss);
    }

    // The rotations are the expiries run after posting. With three messages, two expiries bring up
    // m2 and leave m3, m1, m2 in the queue, so the message before it is m1.
    void previousShowsTheMessageBefore_data()
    {
        QTest::addColumn<int>("messages");
        QTest::addColumn<int>("rotations");
        QTest::addColumn<QString>("expected");
        // Once rotating, the message on display is the last of the queue.
        QTest::newRow("second of three") << 3 << 2 << "m1";
        QTest::newRow("third of three") << 3 << 3 << "m2";
        QTest::newRow("first of three") << 3 << 4 << "m3";
        QTest::newRow("third of four") << 4 << 3 << "m2";
        // With two messages the one before is also the next one, so previous() has nothing to
        // move.
        QTest::newRow("second of two") << 2 << 2 << "m1";
        QTest::newRow("first of two") << 2 << 3 << "m2";
        QTest::newRow("only one") << 1 << 1 << "m1";
        // Right after posting, the first message is not yet last: the queue moves on instead.
        QTest::newRow("just posted") << 3 << 0 << "m2";
    }

    void previousShowsTheMessageBefore()
    {
        QFETCH(int, messages);
        QFETCH(int, rotations);
        QFETCH(QString, expected);
        QStringList posted;
        for (int i = 1; i <= messages; ++i)
            posted << QStringLiteral("m%1").arg(i);
        post(posted);
        for (int i = 0; i < rotations; ++i)
            expire(rotationTimer());
        recorder.calls.clear();

        queue()->previous();
        QCOMPARE(recorder.takeDisplayed(), QStringList({expected}));
        QVERIFY(rotationTimer()->isActive());
    }

    void nextShowsTheNextMessageAtOnce()
    {
        post({QStringLiteral("first"), QStringLiteral("second")});
        // Brings the queue to second, first with "first" on display; without this step next()
        // would show "first" again.
        expire(rotationTimer());
        recorder.calls.clear();
        queue()->next();
        QCOMPARE(recorder.takeDisplayed(), QStringList({"second"}));
        QVERIFY(rotationTimer()->isActive());
        queue()->next();
        QCOMPARE(recorder.takeDisplayed(), QStringList({"first"}));
    }

    void nonPersistentMessagePreemptsAndResumesTheRotation()
    {
        post({QStringLiteral("first"), QStringLiteral("second")});
        expire(rotationTimer()); // "first" on display, "second" next
        recorder.calls.clear();

        moxNotify(QStringLiteral("saved"), 2000);
        QCoreApplication::sendPostedEvents(queue());
        // The waiting count is 1 before the message is taken from the queue and 0 once it is on
        // display.
        QCOMPARE(recorder.calls, QStringList({"persistent 2", "nonpersistent 1", "clear", "dismissible 0",
                                              "display saved", "nonpersistent 0", "dismissible 1"}));
        // The rotation timer has to be stopped by now, so that the expiry below can go straight on
        // to a persistent message.
        QVERIFY(!rotationTimer()->isActive());
        QVERIFY(displayTimer()->isActive());
        QCOMPARE(displayTimer()->interval(), 2000);

        recorder.calls.clear();
        expire(displayTimer());
        // The rotation goes on with the front of the queue and does not return to "first", the
        // message that was interrupted.
        QCOMPARE(recorder.takeDisplayed(), QStringList({"second"}));
        QVERIFY(!recorder.canDismiss);
        QVERIFY(rotationTimer()->isActive());
        QCOMPARE(rotationTimer()->interval(), 10000);
    }

    void nonPersistentMessagesWaitForTheOneOnDisplay()
    {
        // Both are delivered in one pass: the first starts the display timer, and the second finds
        // it running and only raises the count.
        moxNotify(QStringLiteral("one"), 3000);
        moxNotify(QStringLiteral("two"), 4000);
        QCoreApplication::sendPostedEvents(queue());
        QCOMPARE(recorder.takeDisplayed(), QStringList({"one"}));
        QCOMPARE(recorder.nonPersistentCount, 1);
        QCOMPARE(displayTimer()->interval(), 3000);

        // A persistent message posted meanwhile waits as well.
        post({QStringLiteral("later")});
        QCOMPARE(recorder.takeDisplayed(), QStringList());
        QCOMPARE(recorder.persistentCount, 1);

        expire(displayTimer());
        QCOMPARE(recorder.takeDisplayed(), QStringList({"two"}));
        QCOMPARE(recorder.nonPersistentCount, 0);
        QCOMPARE(displayTimer()->interval(), 4000);
        QVERIFY(recorder.canDismiss);

        expire(displayTimer());
        QCOMPARE(recorder.takeDisplayed(), QStringList({"later"}));
        QVERIFY(!recorder.canDismiss);
    }

    void dismissShowsTheNextMessage()
    {
        post({QStringLiteral("rotating")});
        moxNotify(QStringLiteral("one"), 30000);
        moxNotify(QStringLiteral("two"), 30000);
        QCoreApplication::sendPostedEvents(queue());
        recorder.calls.clear();

        // Stops the 30-second timer of "one"; idle() then finds "two" at the front.
        queue()->dismiss();
        QCOMPARE(recorder.takeDisplayed(), QStringList({"two"}));
        QVERIFY(recorder.canDismiss);
        queue()->dismiss();
        QCOMPARE(recorder.takeDisplayed(), QStringList({"rotating"}));
        QVERIFY(!recorder.canDismiss);
        QVERIFY(rotationTimer()->isActive());

        // Nothing left but the rotation: dismiss moves it on.
        queue()->dismiss();
        QCOMPARE(recorder.takeDisplayed(), QStringList({"rotating"}));
    }

    void clearEmptiesPersistentMessagesOnly()
    {
        post({QStringLiteral("p1"), QStringLiteral("p2")});
        moxNotify(QStringLiteral("n1"), 1000);
        moxNotify(QStringLiteral("n2"), 1000);
        QCoreApplication::sendPostedEvents(queue());
        recorder.calls.clear();

        // Runs at once, without posting. The display timer is active, so idle() sends the new
        // counts and returns with n1 still shown.
        moxClearNotifications();
        QCOMPARE(recorder.persistentCount, 0);
        QCOMPARE(recorder.shown, QStringLiteral("n1")); // still on display for its duration

        expire(displayTimer());
        QCOMPARE(recorder.takeDisplayed(), QStringList({"n2"}));
        // Both queues are empty now, so idle() clears the display, hides the close button and
        // starts no timer.
        expire(displayTimer());
        QCOMPARE(recorder.takeDisplayed(), QStringList());
        QVERIFY(recorder.shown.isEmpty());
        QVERIFY(!recorder.canDismiss);
        QVERIFY(!rotationTimer()->isActive());
        QVERIFY(!displayTimer()->isActive());
    }

    void clearWithOnlyPersistentMessagesClearsTheDisplay()
    {
        post({QStringLiteral("p1"), QStringLiteral("p2")});
        recorder.calls.clear();
        // With the rotation timer stopped and both queues empty, idle() runs through to its last
        // step, which clears the display.
        moxClearNotifications();
        QCOMPARE(recorder.calls, QStringList({"persistent 0", "nonpersistent 0", "clear", "dismissible 0"}));
        QVERIFY(!rotationTimer()->isActive());
    }

    void unknownKindIsDropped()
    {
        post({QStringLiteral("rotating")});
        recorder.calls.clear();

        auto *event = new moxNotificationEvent;
        // The enum has a fixed underlying type, so 5 is a valid value that no case of push()
        // names; the default branch does nothing and does not even call idle().
        event->setType(moxNotificationEvent::Type(5));
        event->setMessage(QStringLiteral("odd"));
        moxNotify(event);
        QCoreApplication::sendPostedEvents(queue());
        QCOMPARE(recorder.calls, QStringList());

        // Shows that the dropped event changed neither queue: the old message comes up and the
        // counts are 1 and 0.
        queue()->next();
        QCOMPARE(recorder.takeDisplayed(), QStringList({"rotating"}));
        QCOMPARE(recorder.persistentCount, 1);
        QCOMPARE(recorder.nonPersistentCount, 0);
    }

    // Neither event has type 2003, so event() hands them to QObject and idle() does not run.
    void otherEventsGoToTheObject()
    {
        QEvent other(QEvent::User);
        queue()->event(&other);
        QEvent timer(QEvent::Timer);
        queue()->event(&timer);
        QCOMPARE(recorder.calls, QStringList());
    }

    void negativeDurationDoesNotStickOnDisplay()
    {
        // idle() raises -5 to 0, so the timer does start, and it fires as soon as the event loop
        // runs.
        moxNotify(QStringLiteral("odd"), -5);
        QCoreApplication::sendPostedEvents(queue());
        QCOMPARE(recorder.takeDisplayed(), QStringList({"odd"}));
        QVERIFY(displayTimer()->isActive());
        QCOMPARE(displayTimer()->interval(), 0);
        // Here the real timer must expire: the macro runs the event loop until it has, or until
        // its own time limit.
        QTRY_VERIFY(!displayTimer()->isActive());
        QVERIFY(recorder.shown.isEmpty());
    }

    void displayRegisteredTwiceIsCalledTwice()
    {
        // init() has registered the recorder once already, so the queue now holds it twice and
        // calls both entries.
        queue()->registerNotifiable(&recorder);
        post({QStringLiteral("twice")});
        QCOMPARE(recorder.takeDisplayed(), QStringList({"twice", "twice"}));
    }

    void unregisteredDisplayIsNoLongerCalled()
    {
        RecordingNotifiable other;
        queue()->registerNotifiable(&other);
        queue()->registerNotifiable(&other);
        // This single call must remove both entries, because the object is destroyed at the end of
        // the test and a leftover pointer would dangle.
        queue()->unregisterNotifiable(&other);
        post({QStringLiteral("after")});
        QCOMPARE(other.calls, QStringList());
        QCOMPARE(recorder.takeDisplayed(), QStringList({"after"}));
    }

    // The queue advances even without displays: the message is taken, put back and timed with
    // nobody to show it to. Registering sends nothing, so next() is what brings the message and
    // the count to the recorder.
    void messagesQueuedBeforeAnyDisplayAreCounted()
    {
        queue()->unregisterNotifiable(&recorder);
        post({QStringLiteral("early")});
        queue()->registerNotifiable(&recorder);
        queue()->next();
        QCOMPARE(recorder.takeDisplayed(), QStringList({"early"}));
        QCOMPARE(recorder.persistentCount, 1);
    }

    void notificationsPostedFromAnotherThreadArriveOnTheGuiThread()
    {
        QThread *worker = QThread::create([] {
            moxNotify(QStringLiteral("from worker"), 1000);
            moxNotify(QStringLiteral("persistent from worker"));
        });
        worker->start();
        // Both events are posted by the time this returns, but they are handled only when
        // QTRY_COMPARE below runs the event loop of this thread.
        QVERIFY(worker->wait(5000));
        delete worker;

        QTRY_COMPARE(recorder.shown, QStringLiteral("from worker"));
        QCOMPARE(recorder.displayThread, QThread::currentThread());
        QCOMPARE(queue()->thread(), QThread::currentThread());
        // The persistent message raises the count but is not shown while the other one is on
        // display.
        QTRY_COMPARE(recorder.persistentCount, 1);
    }
};

QTEST_GUILESS_MAIN(QueueTest)
#include "tst_queue.moc"
