// The communicator interface: default bodies, the typed forms' forwarding, the status record and
// the meta-types.

#include <moxCore/tests/moxCoreLogCapture.h>
#include <moxDistributed/moxDistributedCommunicator>

#include <QtTest>

namespace {

// Overrides nothing.
class Plain : public moxDistributedCommunicator
{
    Q_OBJECT
};

// Records what reaches the untyped forms.
class Recorder : public moxDistributedCommunicator
{
    Q_OBJECT

public:
    using moxDistributedCommunicator::broadcast;
    using moxDistributedCommunicator::gather;
    using moxDistributedCommunicator::reduce;
    using moxDistributedCommunicator::scatter;
    using moxDistributedCommunicator::send;

    // The overrides never read through the buffers; they keep the addresses, which the tests
    // compare with what they passed in.
    void send(void *buffer, qint64 count, DataType type, qint16 target, int tag) override
    {
        record(QStringLiteral("send"), buffer, count, type, target, tag);
    }
    // This form has no tag, so 0 is recorded in its place.
    void broadcast(void *buffer, qint64 count, DataType type, qint16 source) override
    {
        record(QStringLiteral("broadcast"), buffer, count, type, source, 0);
    }
    // The tag field doubles as the record of the all flag here and in reduce: 1 for true, 0 for
    // false.
    void gather(void *s, void *r, qint64 count, DataType type, qint16 target, bool all) override
    {
        record(QStringLiteral("gather"), s, count, type, target, all ? 1 : 0);
        second = r;
    }
    void scatter(void *s, void *r, qint64 count, DataType type, qint16 source) override
    {
        record(QStringLiteral("scatter"), s, count, type, source, 0);
        second = r;
    }
    // The operation type is left unnamed and is not recorded, so a test cannot tell Sum from
    // another operation here.
    void reduce(void *s, void *r, qint64 count, DataType type, OperationType, qint16 target,
                bool all) override
    {
        record(QStringLiteral("reduce"), s, count, type, target, all ? 1 : 0);
        second = r;
    }

    QString operation;
    // The start values of buffer, count and type match no call made below, so a forwarding that
    // never arrives fails the comparison.
    void *buffer = nullptr;
    void *second = nullptr;
    qint64 count = -1;
    int type = -1;
    int rank = 0;
    int tag = 0;

private:
    // Leaves second alone: the two-buffer forms set it after this call, and after a send or
    // broadcast it still holds the value of an earlier call.
    void record(const QString &name, void *b, qint64 c, DataType t, qint16 r, int g)
    {
        operation = name;
        buffer = b;
        count = c;
        type = int(t);
        rank = r;
        tag = g;
    }
};

// Calls the typed send that matches T, through a base class reference, and hands back the address
// it passed so that the caller can compare it with the recorded one.
template <typename T>
void sendTyped(moxDistributedCommunicator &c, qint64 count, qint16 target, int tag, void **buffer)
{
    // Static, so that the address is still valid after the return; there is one array for each T.
    // The count passed on must not exceed 8.
    static T values[8] = {};
    *buffer = values;
    c.send(values, count, target, tag);
}

} // namespace

// Plain shows what the base class does by itself, Recorder shows what its typed templates pass to
// the virtual forms; no connection or server is needed.
class tst_moxDistributedCommunicator : public QObject
{
    Q_OBJECT

private slots:
    void defaultsLogTheirClass();
    void typedSendForwards_data();
    void typedSendForwards();
    void typedCollectivesForward();
    void statusDefaultsAndCopy();
    void metaTypes();
};

// The default bodies return -1, 0 and false, leave the byte array as it was, and log their
// signature with the class name of the object, which is Plain and not the base class.
void tst_moxDistributedCommunicator::defaultsLogTheirClass()
{
    moxCoreLogCapture log;
    Plain plain;
    QCOMPARE(plain.rank(), -1);
    QCOMPARE(plain.size(), 0);
    QCOMPARE(plain.initialized(), false);
    QByteArray bytes("x");
    plain.receive(bytes, 0, 0);
    QCOMPARE(bytes, QByteArray("x"));
    const QStringList expected{
        "DEBUG - Using default implementation of virtual int moxDistributedCommunicator::rank() for Plain ",
        "DEBUG - Using default implementation of virtual int moxDistributedCommunicator::size() for Plain ",
        "DEBUG - Using default implementation of virtual bool moxDistributedCommunicator::initialized() for "
        "Plain ",
        "DEBUG - Using default implementation of virtual void "
        "moxDistributedCommunicator::receive(QByteArray&, "
        "qint16, int) for Plain "};
    // Compares the whole list, so the order counts and an additional line, such as one from the
    // constructor, would fail the test. Each message ends with a space.
    QCOMPARE(log.messages(), expected);
}

// The enum travels as an int, which needs no meta-type declaration. Long and long long have rows
// of their own because they are distinct C++ types even where both have 64 bits.
void tst_moxDistributedCommunicator::typedSendForwards_data()
{
    QTest::addColumn<int>("type");
    QTest::newRow("bool") << int(moxDistributedCommunicator::Bool);
    QTest::newRow("char") << int(moxDistributedCommunicator::Char);
    QTest::newRow("int") << int(moxDistributedCommunicator::Int);
    QTest::newRow("long") << int(moxDistributedCommunicator::Long);
    QTest::newRow("long long") << int(moxDistributedCommunicator::LongLong);
    QTest::newRow("float") << int(moxDistributedCommunicator::Float);
    QTest::newRow("double") << int(moxDistributedCommunicator::Double);
}

// The type is known only at run time, while the template needs it at compile time; the switch
// joins the two. A new row needs a case here, or nothing is sent and the comparisons fail.
void tst_moxDistributedCommunicator::typedSendForwards()
{
    QFETCH(int, type);
    Recorder recorder;
    moxDistributedCommunicator &c = recorder;
    void *buffer = nullptr;
    switch (type) {
    case moxDistributedCommunicator::Bool:
        sendTyped<bool>(c, 4, 2, 7, &buffer);
        break;
    case moxDistributedCommunicator::Char:
        sendTyped<char>(c, 4, 2, 7, &buffer);
        break;
    case moxDistributedCommunicator::Int:
        sendTyped<int>(c, 4, 2, 7, &buffer);
        break;
    case moxDistributedCommunicator::Long:
        sendTyped<long>(c, 4, 2, 7, &buffer);
        break;
    case moxDistributedCommunicator::LongLong:
        sendTyped<long long>(c, 4, 2, 7, &buffer);
        break;
    case moxDistributedCommunicator::Float:
        sendTyped<float>(c, 4, 2, 7, &buffer);
        break;
    case moxDistributedCommunicator::Double:
        sendTyped<double>(c, 4, 2, 7, &buffer);
        break;
    }
    QCOMPARE(recorder.operation, QStringLiteral("send"));
    QCOMPARE(recorder.buffer, buffer);
    QCOMPARE(recorder.count, qint64(4));
    QCOMPARE(recorder.type, type);
    QCOMPARE(recorder.rank, 2);
    QCOMPARE(recorder.tag, 7);
}

// One recorder serves all four calls, each overwriting the last record, so the checks must
// directly follow their call.
void tst_moxDistributedCommunicator::typedCollectivesForward()
{
    Recorder recorder;
    moxDistributedCommunicator &c = recorder;
    double a[3] = {};
    double b[3] = {};
    c.broadcast(a, 3, 1);
    QCOMPARE(recorder.operation, QStringLiteral("broadcast"));
    QCOMPARE(recorder.type, int(moxDistributedCommunicator::Double));
    QCOMPARE(recorder.rank, 1);
    int i[2] = {};
    int j[2] = {};
    c.gather(i, j, 2, 3, true);
    QCOMPARE(recorder.operation, QStringLiteral("gather"));
    QCOMPARE(recorder.type, int(moxDistributedCommunicator::Int));
    QCOMPARE(recorder.second, static_cast<void *>(j));
    // This is the all argument, true, as recorded by gather.
    QCOMPARE(recorder.tag, 1);
    float f[2] = {};
    float g[2] = {};
    c.scatter(f, g, 2, 4);
    QCOMPARE(recorder.operation, QStringLiteral("scatter"));
    QCOMPARE(recorder.type, int(moxDistributedCommunicator::Float));
    QCOMPARE(recorder.rank, 4);
    c.reduce(a, b, 3, moxDistributedCommunicator::Sum, 5, false);
    QCOMPARE(recorder.operation, QStringLiteral("reduce"));
    QCOMPARE(recorder.buffer, static_cast<void *>(a));
    QCOMPARE(recorder.second, static_cast<void *>(b));
    QCOMPARE(recorder.count, qint64(3));
    QCOMPARE(recorder.rank, 5);
}

// A new record has count and source -1, meaning nothing received yet, with tag and error 0.
void tst_moxDistributedCommunicator::statusDefaultsAndCopy()
{
    moxDistributedCommunicatorStatus status;
    QCOMPARE(status.tag(), 0);
    QCOMPARE(status.count(), qint64(-1));
    QCOMPARE(status.source(), qint16(-1));
    QCOMPARE(status.error(), 0);
    status.setTag(3);
    status.setCount(12);
    status.setSource(2);
    status.setError(5);
    moxDistributedCommunicatorStatus copy(status);
    // Changed after the copy was made: the copy must still answer 3, which shows that it shares no
    // state with the original.
    status.setTag(9);
    QCOMPARE(copy.tag(), 3);
    QCOMPARE(copy.count(), qint64(12));
    QCOMPARE(copy.source(), qint16(2));
    QCOMPARE(copy.error(), 5);
}

void tst_moxDistributedCommunicator::metaTypes()
{
    // The lookups by name come before the first qMetaTypeId call, because that call could register
    // the types itself and hide a missing registration.
    const int value = QMetaType::type("moxDistributedCommunicator");
    const int pointer = QMetaType::type("moxDistributedCommunicator *");
    QVERIFY(value != QMetaType::UnknownType);
    QVERIFY(pointer != QMetaType::UnknownType);
    QCOMPARE(value, qMetaTypeId<moxDistributedCommunicator>());
    QCOMPARE(pointer, qMetaTypeId<moxDistributedCommunicator *>());
    Plain plain;
    // The variant holds just the pointer; plain remains the owner and must outlive it.
    const QVariant held = QVariant::fromValue(static_cast<moxDistributedCommunicator *>(&plain));
    QCOMPARE(held.userType(), pointer);
    QCOMPARE(held.value<moxDistributedCommunicator *>(), static_cast<moxDistributedCommunicator *>(&plain));
    // The value type is built through the meta-type system, with the copy constructor.
    void *made = QMetaType::create(value, &plain);
    QVERIFY(made);
    // Memory from create must go back through destroy with the same type id, which runs the
    // matching destructor.
    QMetaType::destroy(value, made);
}

QTEST_GUILESS_MAIN(tst_moxDistributedCommunicator)
#include "tst_moxDistributedCommunicator.moc"
