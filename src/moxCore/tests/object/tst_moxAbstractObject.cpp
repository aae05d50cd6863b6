/*
 * Tests the base object on its own: properties restricted to declared values, metadata lists,
 * reference counting with deferred or immediate deletion, the smart pointer built on that count,
 * and copying. Hook and signal order is observed through a subclass that writes both into one
 * list. Log lines are checked with a capture that must exist before the call under test. Objects
 * on the stack that are retained by hand are released again before they go out of scope, because
 * destroying an object with a non-zero count logs a warning.
 */
#include "../moxCoreLogCapture.h"

#include <moxCore/moxAbstractObject>
#include <moxCore/moxSmartPointer>

#include <QCoreApplication>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

// Records the order in which hooks and signals arrive.
class recordingObject : public moxAbstractObject
{
    Q_OBJECT

public:
    // The object listens to its own signals. Sender and receiver share a thread, so the lambdas
    // run during the emission and events keeps the true order of hooks and signals.
    recordingObject()
    {
        connect(this, &moxAbstractObject::propertySet, this,
                [this](const QString &key, const QString &value) { events << "signal " + key + "=" + value; });
        connect(this, &moxAbstractObject::metaDataSet, this,
                [this](const QString &key, const QString &value) { events << "signal " + key + "=" + value; });
    }
    void onPropertySet(const QString &key, const QString &value) override { events << "hook " + key + "=" + value; }
    void onMetaDataSet(const QString &key, const QString &value) override { events << "hook " + key + "=" + value; }

    QStringList events;
};

class tst_moxAbstractObject : public QObject
{
    Q_OBJECT

    static void processDeletions() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

private slots:
    // The test starts with "slow" set. A refused call must leave that value, cause no hook or
    // signal and write one Debug line; an accepted one must do the reverse.
    void setPropertyKeepsToDeclaredValues_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QStringList>("events");
        QTest::addColumn<QString>("log");
        QTest::newRow("allowed") << "mode" << "fast" << "fast" << QStringList{"hook mode=fast", "signal mode=fast"}
                                 << QString();
        QTest::newRow("undeclared key") << "colour" << "red" << "slow" << QStringList()
                                        << "DEBUG - recordingObject  has no such property: \"colour\" ";
        // Values are compared with regard to case: "Fast" is not the declared "fast".
        QTest::newRow("value outside") << "mode" << "Fast" << "slow" << QStringList()
                                       << "DEBUG - recordingObject  has no such value: \"Fast\"  for key:  \"mode\" ";
    }
    void setPropertyKeepsToDeclaredValues()
    {
        QFETCH(QString, key);
        QFETCH(QString, value);
        QFETCH(QString, expected);
        QFETCH(QStringList, events);
        QFETCH(QString, log);

        recordingObject object;
        object.addProperty("mode", QStringList{"slow", "fast"});
        object.setProperty("mode", "slow");
        // Drops the events of the setup above, so only the call under test is compared.
        object.events.clear();

        moxCoreLogCapture capture;
        object.setProperty(key, value);
        QCOMPARE(object.events, events);
        QCOMPARE(object.property("mode"), expected);
        // An empty log column stands for no line at all, not for an empty line.
        QCOMPARE(capture.messages(), log.isEmpty() ? QStringList() : QStringList(log));
    }

    void redeclaringKeepsTheCurrentValue()
    {
        moxAbstractObject object;
        object.addProperty("mode", QStringList{"slow", "fast"});
        object.setProperty("mode", "fast");
        // The new declaration replaces the allowed values, but the current value stays: "fast" is
        // kept although only "slow" may be set from now on.
        object.addProperty("mode", "slow");
        QCOMPARE(object.property("mode"), QString("fast"));
        QCOMPARE(object.propertyValues("mode"), QStringList{"slow"});
    }

    void declaredButUnsetPropertiesAreNotListed()
    {
        moxAbstractObject object;
        object.addProperty("a", QStringList{"1", "2"});
        object.addProperty("b", "x");
        QVERIFY(object.propertyList().isEmpty());
        QVERIFY(object.hasProperty("a"));
        QCOMPARE(object.propertyValues("a"), (QStringList{"1", "2"}));
        // Declared but unset gives an empty string, the same result as for the undeclared "c"
        // below; hasProperty() tells the two apart.
        QCOMPARE(object.property("a"), QString());
        object.setProperty("b", "x");
        QCOMPARE(object.propertyList(), QStringList{"b"});

        moxCoreLogCapture capture;
        QCOMPARE(object.property("c"), QString());
        QCOMPARE(capture.messages(), QStringList{"DEBUG - moxAbstractObject has no such property: \"c\" "});
    }

    void metadataHooksRunBeforeSignals()
    {
        recordingObject object;
        object.addMetaData("tag", QStringList{"a", "b", "c"});
        // The hooks run for the whole list before the first signal goes out, so a, b, c appear as
        // one group of hooks and then one group of signals.
        QCOMPARE(object.events, (QStringList{"hook tag=a", "hook tag=b", "hook tag=c", "signal tag=a", "signal tag=b",
                                             "signal tag=c"}));
        object.events.clear();
        object.addMetaData("tag", "d");
        QCOMPARE(object.metadatas("tag"), (QStringList{"a", "b", "c", "d"}));
        // With several values, metadata() gives the first. addMetaData() appends, so "a" stays
        // first after "d" is added, while setMetaData() replaces the list.
        QCOMPARE(object.metadata("tag"), QString("a"));
        object.setMetaData("tag", QStringList{"e", "f"});
        QCOMPARE(object.metadatas("tag"), (QStringList{"e", "f"}));
        QCOMPARE(object.events, (QStringList{"hook tag=d", "signal tag=d", "hook tag=e", "hook tag=f", "signal tag=e",
                                             "signal tag=f"}));
    }

    void absentOrEmptyMetadata()
    {
        moxAbstractObject object;
        // A key with an empty list still counts as present: metadata() returns an empty string for
        // it without a log line.
        object.setMetaData("empty", QStringList());
        moxCoreLogCapture capture;
        QCOMPARE(object.metadata("empty"), QString());
        QVERIFY(object.hasMetaData("empty"));
        QVERIFY(capture.messages().isEmpty());
        QCOMPARE(object.metadata("none"), QString());
        QCOMPARE(object.metadatas("none"), QStringList());
        QCOMPARE(object.metaDataValues("none"), QStringList());
        // Three lookups of "none" but only two lines: one of them returns its empty list silently.
        QCOMPARE(capture.messages(), (QStringList{"DEBUG - moxAbstractObject has no such property: \"none\" ",
                                                  "DEBUG - moxAbstractObject has no such property: \"none\" "}));
        QCOMPARE(object.metaDataList(), QStringList{"empty"});
    }

    void lastReleaseDeletesLater()
    {
        QPointer<moxAbstractObject> object = new moxAbstractObject;
        QCOMPARE(object->count(), 0);
        QCOMPARE(object->retain(), 1);
        QCOMPARE(object->retain(), 2);
        QCOMPARE(object->release(), 1);
        // The release that reaches 0 only schedules the deletion, so the object may still be used
        // until the events are sent.
        QCOMPARE(object->release(), 0);
        QVERIFY(object);
        QCOMPARE(object->count(), 0);
        processDeletions();
        QVERIFY(!object);
    }

    void lastReleaseDeletesAtOnceWithoutDeferral()
    {
        QPointer<moxAbstractObject> object = new moxAbstractObject;
        QVERIFY(object->isDeferredDeletionEnabled());
        object->enableDeferredDeletion(false);
        object->retain();
        // The object deletes itself inside release(), so the returned count is the last thing to
        // be had from it; the QPointer is null right away.
        QCOMPARE(object->release(), 0);
        QVERIFY(!object);
    }

    void releaseOfAnUnretainedObjectOnlyGoesNegative()
    {
        moxAbstractObject object;
        // From 0 the count goes to -1 and no deletion is scheduled. That matters here because the
        // object is on the stack, and processDeletions() would otherwise delete it. The retain()
        // below brings the count back to 0 before the destructor checks it.
        QCOMPARE(object.release(), -1);
        processDeletions();
        QCOMPARE(object.retain(), 0);
    }

    void deletingARetainedObjectWarns()
    {
        moxCoreLogCapture capture;
        auto *object = new moxAbstractObject;
        // Keeps a reference open, so the direct delete meets a count of 1.
        object->retain();
        delete object;
        QCOMPARE(capture.messages(), QStringList{"DEBUG - Warning : deleting object of type  moxAbstractObject  with "
                                                 "non-zero reference count "});
    }

    void smartPointerCounts()
    {
        QPointer<moxAbstractObject> object = new moxAbstractObject;
        {
            moxSmartPointer<moxAbstractObject> first(object.data());
            QCOMPARE(object->count(), 1);
            // Assigning the pointer it already holds leaves the count at 1, with no reference
            // gained or lost.
            first = object.data();
            QCOMPARE(object->count(), 1);
            moxSmartPointer<moxAbstractObject> second(first);
            QCOMPARE(object->count(), 2);
            second = first;
            QCOMPARE(object->count(), 2);
            moxSmartPointer<moxAbstractObject> empty;
            QVERIFY(!empty.data());
            // Assigning an empty smart pointer gives up the reference of second, so the count
            // falls from 2 to 1 and only first still holds the object.
            second = empty;
            QCOMPARE(object->count(), 1);
            QCOMPARE(first.data(), object.data());
            QCOMPARE(static_cast<moxAbstractObject *>(first), object.data());
        }
        processDeletions();
        QVERIFY(!object);
    }

    void takePointerAdoptsAReference()
    {
        QPointer<moxAbstractObject> object = new moxAbstractObject;
        // This reference taken by hand is the one that takePointer() adopts. It adds none of its
        // own, so the count stays at 1, also when the same pointer is taken twice.
        object->retain();
        {
            moxSmartPointer<moxAbstractObject> pointer;
            pointer.takePointer(object.data());
            QCOMPARE(object->count(), 1);
            pointer.takePointer(object.data());
            QCOMPARE(object->count(), 1);
        }
        // The adopted reference was released with the smart pointer; the object itself waits for
        // the deferred deletion.
        QCOMPARE(object->count(), 0);
        processDeletions();
        QVERIFY(!object);
    }

    void cloneAndCopyCompareEqual()
    {
        moxAbstractObject parent;
        moxAbstractObject object(&parent);
        object.addProperty("mode", QStringList{"a", "b"});
        object.setProperty("mode", "b");
        object.addMetaData("tag", QStringList{"x", "y"});
        // Gives the original a count of 1, so that the clone's count of 0 shows that references
        // are not copied.
        object.retain();

        moxAbstractObject *clone = object.clone();
        QVERIFY(*clone == object);
        QCOMPARE(clone->count(), 0);
        QVERIFY(!clone->parent());
        QCOMPARE(clone->property("mode"), QString("b"));
        delete clone;

        moxAbstractObject fresh, other;
        QVERIFY(fresh == other);
        QVERIFY(fresh == fresh);
        QVERIFY(!(fresh == object));
        // Assignment takes over the parent as well, whereas clone() and the copy constructor leave
        // the new object without one.
        fresh = object;
        QVERIFY(fresh == object);
        QCOMPARE(fresh.parent(), &parent);
        fresh.setParent(nullptr);
        // Balances the retain() above, so the destructor finds a count of 0.
        object.release();
    }

    // A copy held by a QVariant belongs to the variant alone, not to the parent of the original.
    void copyInVariantOutlivesTheParent()
    {
        QVariant variant;
        {
            auto *parent = new moxAbstractObject;
            auto *object = new moxAbstractObject(parent);
            object->addProperty("mode", QStringList{"on", "off"});
            object->setProperty("mode", "off");
            variant = QVariant::fromValue(*object);
            moxAbstractObject copy(*object);
            QVERIFY(!copy.parent());
            // Deletes object as its child too. Had the copy in the variant been made a child of
            // the same parent, it would be destroyed here and again by the variant.
            delete parent;
        }
        QCOMPARE(variant.value<moxAbstractObject>().property("mode"), QString("off"));
        // Destroys the variant's copy inside the test, where a second deletion would show.
        variant = QVariant();
    }

    // Assigning over an object that others hold must not take their references away.
    void assignmentKeepsTheTargetCount()
    {
        QPointer<moxAbstractObject> target = new moxAbstractObject;
        moxAbstractObject source;
        source.addProperty("mode", "on");
        source.retain();
        source.retain();
        {
            moxSmartPointer<moxAbstractObject> holder1(target.data());
            moxSmartPointer<moxAbstractObject> holder2(target.data());
            // Differs from the source, which still has deferral on, so the check after the
            // assignment shows that this setting is copied while the count is not.
            target->enableDeferredDeletion(false);
            *target = source;
            QCOMPARE(target->count(), 2);
            QVERIFY(target->isDeferredDeletionEnabled());
            QVERIFY(target->hasProperty("mode"));
            // Copying an object onto itself must leave the count alone as well.
            target->copy(*target);
            QCOMPARE(target->count(), 2);

            // A further retain and release pair must leave the object alive for the holders.
            target->retain();
            // The count goes from 2 to 3 and back to 2, so no deletion may be scheduled.
            target->release();
            processDeletions();
            QVERIFY(target);
            QCOMPARE(target->count(), 2);
        }
        // Both holders are gone and the count is 0. The object is still there because the
        // assignment switched deferred deletion on again.
        QVERIFY(target);
        processDeletions();
        QVERIFY(!target);
        // The source keeps its own two references; they are released by hand before it leaves the
        // scope.
        QCOMPARE(source.count(), 2);
        source.release();
        source.release();
    }

    void defaultImplementationLine()
    {
        recordingObject object;
        moxCoreLogCapture capture;
        // The base versions return an empty string and log a line naming the class of the object,
        // not the base class.
        QCOMPARE(object.description(), QString());
        QCOMPARE(object.identifier(), QString());
        QCOMPARE(capture.messages(),
                 (QStringList{"DEBUG - Using default implementation of virtual QString "
                              "moxAbstractObject::description() const for recordingObject ",
                              "DEBUG - Using default implementation of virtual QString "
                              "moxAbstractObject::identifier() const for recordingObject "}));
        // name() returns the QObject object name.
        object.setObjectName("named0");
        QCOMPARE(object.name(), QString("named0"));
    }

    void nothingLoggedAtTheDefaultLevel()
    {
        // At level Info the Debug lines that these two calls write in the tests above do not reach
        // the file.
        moxCoreLogCapture capture(moxLog::Info);
        moxAbstractObject object;
        object.description();
        object.property("none");
        QVERIFY(capture.messages().isEmpty());
    }
};

// A QCoreApplication is needed for the posted deletions that processDeletions() sends.
QTEST_GUILESS_MAIN(tst_moxAbstractObject)
#include "tst_moxAbstractObject.moc"
