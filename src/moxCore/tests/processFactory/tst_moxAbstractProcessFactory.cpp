/*
 * Checks the process factory through the one shared instance that factory() returns, using two
 * tiny process classes whose update() results differ. A test registers a creator function under a
 * type name, has the factory create processes from it, and then checks names, counters, signals or
 * interface lists. Registrations outlive a test because the instance is shared, so the tests use
 * type names and interface names of their own. The last test ends the event loop, which destroys
 * that instance, so it has to stay behind the others.
 */
#include "../moxCoreLogCapture.h"

#include <moxCore/moxAbstractProcessFactory>

#include <QCoreApplication>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <memory>

// Stands for a process that succeeds: update() returns 0, and run() passes that on and emits
// success. The class name matters too, since the factory builds object names such as
// "alphaProcess0" from it.
class alphaProcess : public moxAbstractProcess
{
    Q_OBJECT

public:
    int update() override { return 0; }
};

// Stands for a process that fails: the non-zero 2 from update() comes back from run() and makes it
// emit failure.
class betaProcess : public moxAbstractProcess
{
    Q_OBJECT

public:
    int update() override { return 2; }
};

moxAbstractProcess *createAlpha()
{
    return new alphaProcess;
}

moxAbstractProcess *createBeta()
{
    return new betaProcess;
}

class tst_moxAbstractProcessFactory : public QObject
{
    Q_OBJECT

    moxAbstractProcessFactory *factory() { return moxAbstractProcessFactory::instance(); }

private slots:
    // The number in a name starts at 0 and belongs to the registered type, so three creations
    // under "counted" give 0, 1 and 2 while size() ends at 3.
    void createdProcessesAreNamedWithACounter()
    {
        QVERIFY(factory()->registerProcessType("counted", createAlpha, "iCounted"));
        QSignalSpy created(factory(), &moxAbstractProcessFactory::created);
        QCOMPARE(factory()->size("counted"), 0u);
        std::unique_ptr<moxAbstractProcess> a(factory()->create("counted"));
        std::unique_ptr<moxAbstractProcess> b(factory()->create("counted"));
        std::unique_ptr<moxAbstractProcess> c(factory()->create("counted"));
        QCOMPARE(a->name(), QString("alphaProcess0"));
        QCOMPARE(b->name(), QString("alphaProcess1"));
        QCOMPARE(c->name(), QString("alphaProcess2"));
        QCOMPARE(a->count(), 0);
        QVERIFY(!a->parent());
        QCOMPARE(factory()->size("counted"), 3u);
        QCOMPARE(created.count(), 3);
        // The signal carries the new process first and its type name second; index 2 is the third
        // creation.
        QCOMPARE(created.at(2).at(0).value<moxAbstractProcess *>(), c.get());
        QCOMPARE(created.at(2).at(1).toString(), QString("counted"));

        // Another type making the same class keeps its own counter.
        QVERIFY(factory()->registerProcessType("countedToo", createAlpha));
        std::unique_ptr<moxAbstractProcess> d(factory()->create("countedToo"));
        QCOMPARE(d->name(), QString("alphaProcess0"));
    }

    void createdProcessesRun()
    {
        QVERIFY(factory()->registerProcessType("runsWell", createAlpha, "iRun"));
        QVERIFY(factory()->registerProcessType("runsBadly", createBeta, "iRun"));
        std::unique_ptr<moxAbstractProcess> good(factory()->create("runsWell"));
        std::unique_ptr<moxAbstractProcess> bad(factory()->create("runsBadly"));
        QSignalSpy success(good.get(), &moxAbstractProcess::success);
        QSignalSpy failure(bad.get(), &moxAbstractProcess::failure);
        QCOMPARE(good->run(), 0);
        QCOMPARE(bad->run(), 2);
        QCOMPARE(success.count(), 1);
        QCOMPARE(failure.count(), 1);
    }

    // The first registration wins. A refused one must leave no trace, so the type still makes an
    // alphaProcess and "iOther" is not listed as an interface.
    void duplicateRegistrationIsRefused()
    {
        QVERIFY(factory()->registerProcessType("twice", createAlpha, "iTwice"));
        QVERIFY(!factory()->registerProcessType("twice", createBeta, "iOther"));
        QVERIFY(!factory()->registerProcessType("twice", createBeta));
        std::unique_ptr<moxAbstractProcess> process(factory()->create("twice"));
        QVERIFY(qobject_cast<alphaProcess *>(process.get()));
        QCOMPARE(factory()->implementations("iTwice"), QStringList{"twice"});
        QVERIFY(!factory()->interfaces().contains("iOther"));
        QCOMPARE(factory()->size("twice"), 1u);
    }

    void unregisteredTypesGiveNull()
    {
        // The spy shows that a failed creation emits nothing, whether a plain or a smart pointer
        // was asked for.
        QSignalSpy created(factory(), &moxAbstractProcessFactory::created);
        QVERIFY(!factory()->exists("nothing"));
        QVERIFY(!factory()->create("nothing"));
        QVERIFY(!factory()->createSmartPointer("nothing").data());
        QCOMPARE(factory()->size("nothing"), 0u);
        QCOMPARE(created.count(), 0);
        QVERIFY(!factory()->registerProcessType("nullCreator", nullptr));
    }

    void implementationsAreListedPerInterface()
    {
        const QStringList types{"five0", "five1", "five2", "five3", "five4"};
        for (const QString &type : types)
            QVERIFY(factory()->registerProcessType(type, createBeta, "iFive"));
        QVERIFY(factory()->registerProcessType("loose", createBeta));
        QVERIFY(factory()->exists("loose"));

        // interfaces() holds one entry per registered type, not one per distinct name, so five
        // types under "iFive" give a count of 5.
        QCOMPARE(factory()->interfaces().count("iFive"), 5);
        // The expected order is the reverse of registration: the type registered last comes first.
        QCOMPARE(factory()->implementations("iFive"), (QStringList{"five4", "five3", "five2", "five1", "five0"}));
        // A type registered without an interface can be created and has a creator, but is left out
        // of the implementations.
        QVERIFY(!factory()->implementations().contains("loose"));
        QVERIFY(factory()->creators().contains("loose"));
        for (const QString &type : types)
            QCOMPARE(factory()->implementations().count(type), 1);
    }

    void unknownInterfaceWarnsOnce()
    {
        moxCoreLogCapture capture;
        QVERIFY(factory()->implementations("iMissing").isEmpty());
        // Listing without an interface name must add no message, so the capture still holds just
        // the one warning from the call above.
        factory()->implementations();
        QCOMPARE(capture.messages(),
                 QStringList{"WARN  - There is no available implementation of  \"iMissing\" "});
    }

    void createByNameAndSmartPointer()
    {
        QVERIFY(factory()->registerProcessType("shared", createAlpha));
        moxAbstractProcess *process = nullptr;
        // Calling by name goes through the meta-object, so this fails if create() stops being
        // invokable or its signature changes.
        QVERIFY(QMetaObject::invokeMethod(factory(), "create", Q_RETURN_ARG(moxAbstractProcess *, process),
                                          Q_ARG(QString, "shared")));
        QVERIFY(process);
        delete process;

        QPointer<moxAbstractProcess> held;
        {
            moxSmartPointer<moxAbstractProcess> pointer = factory()->createSmartPointer("shared");
            held = pointer.data();
            QCOMPARE(held->count(), 1);
            // The process deleted above took number 0. Deleting it does not give the number back,
            // so this one is number 1.
            QCOMPARE(held->name(), QString("alphaProcess1"));
        }
        // The smart pointer is gone but the process still lives, because its deletion is only
        // posted as an event.
        QVERIFY(held);
        // No event loop runs here, so the posted deletion has to be delivered by hand before the
        // pointer can become null.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!held);
    }

    // Runs last: ending the event loop emits aboutToQuit.
    void aboutToQuitDeletesTheFactory()
    {
        QPointer<moxAbstractProcessFactory> former = factory();
        QSignalSpy destroyed(former.data(), &QObject::destroyed);
        // The zero timer fires only once exec() is running; a quit() called directly before exec()
        // would have no effect.
        QTimer::singleShot(0, QCoreApplication::instance(), &QCoreApplication::quit);
        QCoreApplication::exec();
        QVERIFY(!former);
        QCOMPARE(destroyed.count(), 1);

        // A later use builds a fresh, empty factory.
        QVERIFY(!factory()->exists("shared"));
        QVERIFY(factory()->registerProcessType("shared", createAlpha));
    }
};

QTEST_GUILESS_MAIN(tst_moxAbstractProcessFactory)
#include "tst_moxAbstractProcessFactory.moc"
