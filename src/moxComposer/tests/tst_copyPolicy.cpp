/*
 * Checks when a read through a transmitter hands out the source itself and when it hands out a
 * copy. addPolicyRows() supplies the combinations of policy, sharing and read kind, and copies()
 * the expected answer, so the data-driven tests differ mainly in the payload and in whether a
 * variant sits between emitter and reader. They connect the ports, read, change the source and
 * read again, expecting the same pointer with the new contents. The last two tests use no rows and
 * follow a variant by hand as readers are added or its policy changes.
 */
#include "transmitterFixtures.h"

#include <QtTest>

// Lets the policy be a test column, since addColumn() and QFETCH go through the meta type system.
// The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(moxComposerTransmitter::DataTransmission)

namespace {

// Whether a read copies under a policy: data() copies a shared source under CopyOnShare,
// constData() only under CopyAlways.
bool copies(moxComposerTransmitter::DataTransmission policy, bool shared, bool constRead)
{
    // Tested first because CopyAlways overrides both other inputs: even an unshared constData()
    // read copies.
    if (policy == moxComposerTransmitter::CopyAlways)
        return true;
    // CopyOnShare with a shared source copies for data() and not for constData(); NoCopy falls
    // through to false in its four rows.
    return policy == moxComposerTransmitter::CopyOnShare && shared && !constRead;
}

void addPolicyRows()
{
    QTest::addColumn<moxComposerTransmitter::DataTransmission>("policy");
    QTest::addColumn<bool>("shared");
    QTest::addColumn<bool>("constRead");
    const QList<QPair<const char *, moxComposerTransmitter::DataTransmission>> policies{
        {"CopyOnShare", moxComposerTransmitter::CopyOnShare},
        {"CopyAlways", moxComposerTransmitter::CopyAlways},
        {"NoCopy", moxComposerTransmitter::NoCopy}};
    // Three policies, two sharing states and two read kinds give 12 rows, named for instance
    // "CopyOnShare shared data".
    for (const auto &policy : policies) {
        for (bool shared : {false, true}) {
            for (bool constRead : {false, true}) {
                QTest::addRow("%s %s %s", policy.first, shared ? "shared" : "unshared",
                              constRead ? "constData" : "data")
                    << policy.second << shared << constRead;
            }
        }
    }
}

} // namespace

class tst_copyPolicy : public QObject
{
    Q_OBJECT

private slots:
    void valueType_data() { addPolicyRows(); }
    void valueType()
    {
        QFETCH(moxComposerTransmitter::DataTransmission, policy);
        QFETCH(bool, shared);
        QFETCH(bool, constRead);
        moxVector3DReal value(1, 2, 3);
        moxComposerTransmitterEmitter<moxVector3DReal> e(nullptr);
        e.setData(&value);
        // The receiver other is never read; connecting it only gives the emitter a second
        // receiver, which is what makes the source shared.
        moxComposerTransmitterReceiver<moxVector3DReal> r(nullptr), other(nullptr);
        r.setDataTransmission(policy);
        QVERIFY(r.connect(&e));
        if (shared)
            QVERIFY(other.connect(&e));
        // The stated return type gives both branches one const pointer type, so the results can be
        // compared directly.
        auto read = [&]() -> const moxVector3DReal * { return constRead ? r.constData() : r.data(); };
        const moxVector3DReal *first = read();
        QVERIFY(first);
        QCOMPARE(first != &value, copies(policy, shared, constRead));
        QCOMPARE((*first)[2], 3.0);
        // Written straight into the source without another setData(), so the next read has to pick
        // up the change by itself.
        value[2] = 7;
        const moxVector3DReal *second = read();
        // The copy buffer is reused (assigned), and shows the source's new value.
        QCOMPARE(second, first);
        QCOMPARE((*second)[2], 7.0);
        // object() of a vector is null, yet it refreshes the copy.
        value[0] = 9;
        QVERIFY(!r.object());
        QCOMPARE(r.matrix() != nullptr, true);
        // After clearData() the buffer may lie elsewhere, so the third read is compared with the
        // source's address and not with first.
        r.clearData();
        const moxVector3DReal *third = read();
        QCOMPARE((*third)[0], 9.0);
        QCOMPARE(third == &value, !copies(policy, shared, constRead));
    }

    void dataObject_data() { addPolicyRows(); }
    void dataObject()
    {
        QFETCH(moxComposerTransmitter::DataTransmission, policy);
        QFETCH(bool, shared);
        QFETCH(bool, constRead);
        // Reads go through the abstract base, so a copy has to keep the dynamic type for the casts
        // to tstPoint below to succeed.
        tstPoint point(1, 2);
        moxComposerTransmitterEmitter<moxAbstractData> e(nullptr);
        e.setData(&point);
        moxComposerTransmitterReceiver<moxAbstractData> r(nullptr), other(nullptr);
        r.setDataTransmission(policy);
        QVERIFY(r.connect(&e));
        if (shared)
            QVERIFY(other.connect(&e));
        auto read = [&]() -> const moxAbstractData * { return constRead ? r.constData() : r.data(); };
        const moxAbstractData *first = read();
        QCOMPARE(first != &point, copies(policy, shared, constRead));
        point.x = 5;
        const tstPoint *second = qobject_cast<const tstPoint *>(read());
        QCOMPARE(second, qobject_cast<const tstPoint *>(first));
        QCOMPARE(second->x, 5.0);
        // allData() lists the source itself, also in the rows where data() returns a copy.
        QCOMPARE(r.allData(), QVector<moxAbstractData *>{&point});
    }

    void container_data() { addPolicyRows(); }
    void container()
    {
        QFETCH(moxComposerTransmitter::DataTransmission, policy);
        QFETCH(bool, shared);
        QFETCH(bool, constRead);
        moxContainerVector<double> items;
        items.append(1.0);
        moxComposerTransmitterEmitterVector<double> e(nullptr);
        e.setData(&items);
        moxComposerTransmitterReceiverVector<double> r(nullptr), other(nullptr);
        r.setDataTransmission(policy);
        QVERIFY(r.connect(&e));
        if (shared)
            QVERIFY(other.connect(&e));
        auto read = [&]() { return constRead ? r.constData() : r.data(); };
        moxContainerVector<double> *first = read();
        QCOMPARE(first != &items, copies(policy, shared, constRead));
        items.append(2.0);
        moxContainerVector<double> *second = read();
        QCOMPARE(second, first);
        QCOMPARE(second->count(), 2LL);
        // Only a copy may be appended to here: without one, second is items itself and its count
        // would become 3.
        if (first != &items) {
            second->append(3.0);
            QCOMPARE(items.count(), 2LL);
        }
        // The port's wrapper is made once and follows the container read.
        moxAbstractContainerWrapper *wrapper = r.container();
        QVERIFY(wrapper);
        QCOMPARE(r.container(), wrapper);
        QCOMPARE(moxComposerPointer<moxAbstractContainerWrapper>(r.variant()), wrapper);
        QCOMPARE(r.object(), wrapper);
    }

    // A variant between an emitter and its readers applies its own policy to containers.
    void containerThroughAVariant_data() { addPolicyRows(); }
    // The policy under test belongs to the variant. The second variant, other, only makes the
    // emitter's container shared.
    void containerThroughAVariant()
    {
        QFETCH(moxComposerTransmitter::DataTransmission, policy);
        QFETCH(bool, shared);
        QFETCH(bool, constRead);
        moxContainerVector<double> items;
        items.append(1.0);
        moxComposerTransmitterEmitterVector<double> e(nullptr);
        e.setData(&items);
        moxComposerTransmitterVariant v(nullptr), other(nullptr);
        v.setDataTransmission(policy);
        QVERIFY(v.connect(&e));
        if (shared)
            QVERIFY(other.connect(&e));
        auto read = [&]() { return constRead ? v.constContainer() : v.container(); };
        moxAbstractContainerWrapper *first = read();
        QVERIFY(first);
        // Compared with the emitter's wrapper, because the variant hands out wrappers and not the
        // container itself.
        QCOMPARE(first != e.container(), copies(policy, shared, constRead));
        items.append(2.0);
        moxAbstractContainerWrapper *second = read();
        QCOMPARE(second, first);
        QCOMPARE(second->count(), 2LL);
        if (first != e.container()) {
            // The copy is a container of its own.
            QVERIFY(second->vector<double>() != &items);
            second->append(3.0);
            QCOMPARE(items.count(), 2LL);
        }
        // A container receiver of other items reads nothing from the variant.
        moxComposerTransmitterReceiverVector<moxVector3DReal> foreign(nullptr);
        // The connection succeeds although the item types differ; the mismatch shows only on
        // reading, as a null pointer.
        QVERIFY(foreign.connect(&v));
        QVERIFY(!foreign.data());
        moxComposerTransmitterReceiverVector<double> same(nullptr);
        same.setDataTransmission(moxComposerTransmitter::NoCopy);
        QVERIFY(same.connect(&v));
        QVERIFY(same.data());
        v.clearData();
    }

    void valueThroughAVariant_data() { addPolicyRows(); }
    // The constRead column has another meaning here: it selects a frozen, twinned variant, while
    // both reads go through data().
    void valueThroughAVariant()
    {
        QFETCH(moxComposerTransmitter::DataTransmission, policy);
        QFETCH(bool, shared);
        QFETCH(bool, constRead);
        moxVector3DReal value(1, 2, 3);
        moxComposerTransmitterEmitter<moxVector3DReal> e(nullptr);
        e.setData(&value);
        moxComposerTransmitterVariant v(nullptr);
        moxComposerTransmitterReceiver<moxVector3DReal> other(nullptr);
        v.setDataTransmission(policy);
        QVERIFY(v.connect(&e));
        if (shared)
            QVERIFY(other.connect(&e));
        if (constRead) {
            // Frozen and twinned, the variant answers from its own value and never copies.
            v.setDataFrom(&v);
            v.setTwinned(true);
        }
        moxVector3DReal *first = v.data<moxVector3DReal>();
        // Frozen rows expect no copy even under CopyAlways. The others pass false for constRead,
        // as data() is what they call.
        const bool copied = !constRead && copies(policy, shared, false);
        QCOMPARE(first != &value, copied);
        value[1] = 8;
        moxVector3DReal *second = v.data<moxVector3DReal>();
        QCOMPARE(second, first);
        QCOMPARE((*second)[1], 8.0);
    }

    // A variant fed by an emitter with one receiver (the variant) shares the emitter's value with
    // two CopyOnShare readers.
    void aVariantWithOneSourceReceiverShares()
    {
        // Sharing is counted at the emitter: r1 and r2 both read the variant, yet the emitter has
        // a single receiver, so all three reads return the address of value.
        moxVector3DReal value(1, 2, 3);
        moxComposerTransmitterEmitter<moxVector3DReal> e(nullptr);
        e.setData(&value);
        moxComposerTransmitterVariant v(nullptr);
        moxComposerTransmitterReceiver<moxVector3DReal> r1(nullptr), r2(nullptr);
        QVERIFY(v.connect(&e));
        QVERIFY(r1.connect(&v));
        QVERIFY(r2.connect(&v));
        QCOMPARE(r1.data(), &value);
        QCOMPARE(r2.data(), &value);
        QCOMPARE(v.data<moxVector3DReal>(), &value);
        // Once the emitter feeds a second reader, the variant returns its copy.
        moxComposerTransmitterReceiver<moxVector3DReal> r3(nullptr);
        QVERIFY(r3.connect(&e));
        moxVector3DReal *copy = v.data<moxVector3DReal>();
        QVERIFY(copy != &value);
        QCOMPARE(v.data<moxVector3DReal>(), copy);
        // The reader r1 gets a buffer of its own, neither the source nor the copy held by the
        // variant.
        QVERIFY(r1.data() != copy && r1.data() != &value);
    }

    void scalarsOfTheVariantUnderThePolicies()
    {
        double value = 1.5;
        moxComposerTransmitterEmitter<double> e(nullptr);
        e.setData(&value);
        moxComposerTransmitterVariant v(nullptr);
        QVERIFY(v.connect(&e));
        v.setDataTransmission(moxComposerTransmitter::NoCopy);
        // The address is not compared with that of value; the test asks only that repeated reads
        // return the same buffer.
        double *buffer = v.data<double>();
        QCOMPARE(v.data<double>(), buffer);
        v.setDataTransmission(moxComposerTransmitter::CopyAlways);
        double *copy = v.data<double>();
        // The new policy takes effect on the next read without reconnecting, and the copy lies
        // apart from the earlier buffer.
        QVERIFY(copy != buffer);
        QCOMPARE(v.data<double>(), copy);
        QCOMPARE(*copy, 1.5);
        // Another type in the slot replaces the copy.
        QString *text = v.data<QString>();
        QCOMPARE(*text, QStringLiteral("1.5"));
        QCOMPARE(v.data<QString>(), text);
        v.clearData();
        QVERIFY(v.data<double>() != nullptr);
    }
};

// No widgets are used, so a QCoreApplication is enough. The moc include that follows is needed
// because the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(tst_copyPolicy)
#include "tst_copyPolicy.moc"
