/*
 * Checks how ports behave when joined: which sources a target takes, where a variant target files
 * them, and which value it reads after sources come, go or are switched. The rows of connect_data
 * spell the ports as text for makePort, and connect puts each pair through the same sequence of
 * connecting, offering again and disconnecting. Other tests build ports on the stack and give them
 * the addresses of local variables, so comparing addresses tells which source is being read. The
 * last tests pin down the identifiers, texts and meta-type ids that ports report.
 */
#include "transmitterFixtures.h"

#include <QtTest>

// Which sources a target accepts, and which list of a variant target holds them.
class tst_acceptance : public QObject
{
    Q_OBJECT

private slots:
    // A row is an ordered pair, source first. The list column stays empty when the source is
    // refused and when the target is not a variant.
    void connect_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("target");
        QTest::addColumn<bool>("accepted");
        // For variant targets: the list that holds an accepted source.
        QTest::addColumn<QString>("list");

        QTest::newRow("double emitter, double receiver") << "emitter:double"
                                                         << "receiver:double" << true << "";
        // Plain receivers want the exact type: a long long is not widened to double here, nor a
        // double narrowed in the next row.
        QTest::newRow("long long emitter, double receiver") << "emitter:longlong"
                                                            << "receiver:double" << false << "";
        QTest::newRow("double emitter, long long receiver") << "emitter:double"
                                                            << "receiver:longlong" << false << "";
        QTest::newRow("proxy, double receiver") << "proxy"
                                                << "receiver:double" << false << "";
        QTest::newRow("receiver, double receiver") << "receiver:double"
                                                   << "receiver:double" << false << "";
        QTest::newRow("container emitter, double receiver") << "containerEmitter:double"
                                                            << "receiver:double" << false << "";
        QTest::newRow("double emitter, container receiver") << "emitter:double"
                                                            << "containerReceiver:double" << false << "";
        QTest::newRow("container emitter, container receiver of the same items")
            << "containerEmitter:double"
            << "containerReceiver:double" << true << "";
        QTest::newRow("container emitter, container receiver of other items")
            << "containerEmitter:vector3D"
            << "containerReceiver:double" << false << "";
        QTest::newRow("proxy, container receiver") << "proxy"
                                                   << "containerReceiver:double" << false << "";
        // An empty type list means any type, so this source suits the double receiver and, in the
        // next row, the int receiver.
        QTest::newRow("variant of any type, double receiver") << "variant:"
                                                              << "receiver:double" << true << "";
        QTest::newRow("variant of any type, receiver of int") << "variant:"
                                                              << "receiver:int" << true << "";
        // A variant source is accepted when its list holds the receiver's type. 4 is long long and
        // 6 is double, so this list suits both of them but not the bool receiver two rows down.
        QTest::newRow("variant [4,6], double receiver") << "variant:4,6"
                                                        << "receiver:double" << true << "";
        QTest::newRow("variant [4,6], long long receiver") << "variant:4,6"
                                                           << "receiver:longlong" << true << "";
        QTest::newRow("variant [4,6], bool receiver") << "variant:4,6"
                                                      << "receiver:bool" << false << "";
        // A container receiver looks for the wrapper type in the variant's list, not for its item
        // type. That is why type 6, double, is refused in the next row.
        QTest::newRow("variant of containers, container receiver")
            << "variant:wrapper"
            << "containerReceiver:double" << true << "";
        QTest::newRow("variant [6], container receiver") << "variant:6"
                                                         << "containerReceiver:double" << false << "";
        // From here on the target is a variant, and an accepted row also names the list that must
        // hold the source. Plain and container emitters go to emitters, other variants to
        // variants.
        QTest::newRow("double emitter, variant of any type") << "emitter:double"
                                                             << "variant:" << true << "emitters";
        QTest::newRow("double emitter, variant [1]") << "emitter:double"
                                                     << "variant:1" << false << "";
        QTest::newRow("bool emitter, variant [1]") << "emitter:bool"
                                                   << "variant:1" << true << "emitters";
        QTest::newRow("container emitter, variant of any type") << "containerEmitter:double"
                                                                << "variant:" << true << "emitters";
        QTest::newRow("variant of any type, variant [1]") << "variant:"
                                                          << "variant:1" << true << "variants";
        // Two variants fit when their lists share a type: 6,1 and 1 have bool in common, while 6
        // and 1 in the next row share nothing.
        QTest::newRow("variant [6,1], variant [1]") << "variant:6,1"
                                                    << "variant:1" << true << "variants";
        QTest::newRow("variant [6], variant [1]") << "variant:6"
                                                  << "variant:1" << false << "";
        // Accepting any type does not mean accepting any port: proxies and receivers are refused
        // as sources even here.
        QTest::newRow("proxy, variant of any type") << "proxy"
                                                    << "variant:" << false << "";
        QTest::newRow("receiver, variant of any type") << "receiver:double"
                                                       << "variant:" << false << "";
    }
    void connect()
    {
        QFETCH(QString, source);
        QFETCH(QString, target);
        QFETCH(bool, accepted);
        QFETCH(QString, list);
        std::unique_ptr<moxComposerTransmitter> s = makePort(source);
        std::unique_ptr<moxComposerTransmitter> t = makePort(target);
        QCOMPARE(t->connect(s.get()), accepted);
        // Looks at the link from the source's end, so a target that says yes without registering
        // itself there is caught.
        QCOMPARE(s->receiverCount(), accepted ? 1 : 0);
        // Offered a second time, a source is always refused and held once.
        QVERIFY(!t->connect(s.get()));
        QCOMPARE(s->receiverCount(), accepted ? 1 : 0);
        if (auto *variant = dynamic_cast<moxComposerTransmitterVariant *>(t.get())) {
            // Both lists are counted, so a source filed in the wrong list, or in both, fails the
            // row.
            QCOMPARE(variant->emitters().count(), list == QLatin1String("emitters") ? 1 : 0);
            QCOMPARE(variant->variants().count(), list == QLatin1String("variants") ? 1 : 0);
            QCOMPARE(variant->isEmpty(), !accepted);
        }
        // Disconnecting gives true just for a source that was held. The receiver count must end at
        // 0 either way.
        QCOMPARE(t->disconnect(s.get()), accepted);
        QCOMPARE(s->receiverCount(), 0);
    }

    void aVariantRefusesItself()
    {
        moxComposerTransmitterVariant v(nullptr);
        QVERIFY(!v.connect(&v));
        // The refused attempt must leave no trace in either list.
        QVERIFY(v.isEmpty());
    }

    // A variant whose accepted types miss the target's, but whose value is of an accepted type,
    // is held as an emitter, and goes for good when disconnected.
    void aVariantHeldAsAnEmitterIsDisconnectedForGood()
    {
        // The source declares double but carries a bool, and the target accepts bool alone. The
        // declared lists do not overlap, so it is the type of the value that lets the source in.
        moxComposerTransmitterVariant source(nullptr);
        source.setDataTypes({QMetaType::Double});
        bool value = true;
        source.setData<bool>(&value);
        moxComposerTransmitterEmitter<bool> other(nullptr);
        moxComposerTransmitterVariant target(nullptr);
        target.setDataTypes({QMetaType::Bool});
        QVERIFY(target.connect(&other));
        QVERIFY(target.connect(&source));
        // The list keeps the order of connection, which matters later when the target has to
        // choose another source.
        QCOMPARE(target.emitters(), (QList<moxComposerTransmitter *>{&other, &source}));
        QVERIFY(target.variants().isEmpty());
        QVERIFY(!target.connect(&source));
        // Read through source, since other has not been given a value yet.
        QCOMPARE(*target.data<bool>(), true);

        // Activating it through the variant form finds it in the emitters list.
        other.setActive(true);
        // Activated after other, so source becomes the one read. The check below compares
        // addresses: the target hands on the pointer to value itself.
        source.setActive(true);
        QCOMPARE(target.dataType(), int(QMetaType::Bool));
        QCOMPARE(moxComposerPointer<bool>(target.variant()), &value);

        QVERIFY(target.disconnect(&source));
        QCOMPARE(target.emitters(), QList<moxComposerTransmitter *>{&other});
        QCOMPARE(source.receiverCount(), 0);
        // The fallback elects the other emitter, never the variant that went.
        bool otherValue = false;
        // Two distinct bool variables make the check telling: the address of value here would mean
        // that source is still being read.
        other.setData(&otherValue);
        QCOMPARE(moxComposerPointer<bool>(target.variant()), &otherValue);
        QVERIFY(target.disconnect(&other));
        QVERIFY(target.isEmpty());
        QVERIFY(!target.variant().isValid());
        // A second disconnect must fail, which shows that source was left in neither list.
        QVERIFY(!target.disconnect(&source));
    }

    void reElectionAfterADisconnect()
    {
        // Four sources feed one receiver, and the address or value read shows which is active: v
        // is a variant, while a, b and c are emitters connected in that order.
        moxComposerTransmitterEmitter<double> a(nullptr), b(nullptr), c(nullptr);
        moxComposerTransmitterVariant v(nullptr);
        moxComposerTransmitterReceiver<double> r(nullptr);
        double va = 1, vb = 2, vc = 3, vv = 4;
        a.setData(&va);
        b.setData(&vb);
        c.setData(&vc);
        v.setData<double>(&vv);
        QVERIFY(r.connect(&v));
        QVERIFY(r.connect(&a));
        QVERIFY(r.connect(&b));
        QVERIFY(r.connect(&c));
        // Nothing was activated by hand yet: the source connected last is the one read.
        QCOMPARE(r.data(), &vc);
        r.activateEmitter(&a);
        QCOMPARE(r.data(), &va);
        // The last active candidate of the list wins.
        QVERIFY(r.disconnect(&a));
        QCOMPARE(r.data(), &vc);
        // c is switched off and then chosen explicitly, so that its removal leaves b as the
        // remaining emitter to elect.
        c.setActive(false);
        r.activateEmitter(&c);
        QVERIFY(r.disconnect(&c));
        QCOMPARE(r.data(), &vb);
        b.setActive(false);
        QVERIFY(r.disconnect(&b));
        // With the last emitter gone the choice falls to the variant, although it was connected
        // first. Its value is vv, 4.
        QCOMPARE(r.activeVariant(), &v);
        QCOMPARE(*r.data(), 4.0);
        QVERIFY(r.disconnect(&v));
        QVERIFY(!r.data());
        // A transmitter it does not hold leaves nothing active.
        QVERIFY(r.connect(&b));
        r.activateEmitter(&a);
        QVERIFY(!r.data());
        QVERIFY(!r.disconnect(&a));
    }

    // The spelling column is a key of the map in descriptionsOfEmitters, not a spelling for
    // makePort.
    void descriptionsOfEmitters_data()
    {
        QTest::addColumn<QString>("spelling");
        QTest::addColumn<QString>("identifier");
        QTest::addColumn<QString>("description");
        // The text has six significant digits, so 1/3 ends at 0.333333.
        QTest::newRow("double") << "double"
                                << "double"
                                << "0.333333";
        QTest::newRow("string list") << "stringList"
                                     << "QStringList"
                                     << "a b";
        QTest::newRow("bool") << "bool"
                              << "bool"
                              << "1";
        QTest::newRow("long long") << "longlong"
                                   << "qlonglong"
                                   << "-12";
        QTest::newRow("3D vector") << "vector3D" << moxVector3DReal().identifier() << "[ 1; 2; 3 ]";
        // An emitter of the base type moxAbstractData reports the name and text of the object it
        // points at, here a tstPoint.
        QTest::newRow("data object") << "data"
                                     << "tstPoint"
                                     << "point 1 2";
    }
    void descriptionsOfEmitters()
    {
        QFETCH(QString, spelling);
        QFETCH(QString, identifier);
        QFETCH(QString, description);
        // The values are declared before the emitters that point at them, so they are destroyed
        // after them. All six emitters are made for each row and the map picks one.
        double third = 1.0 / 3.0;
        QStringList list{"a", "b"};
        bool flag = true;
        long long number = -12;
        moxVector3DReal vector(1, 2, 3);
        tstPoint point(1, 2);
        moxComposerTransmitterEmitter<double> e1(nullptr);
        moxComposerTransmitterEmitter<QStringList> e2(nullptr);
        moxComposerTransmitterEmitter<bool> e3(nullptr);
        moxComposerTransmitterEmitter<long long> e4(nullptr);
        moxComposerTransmitterEmitter<moxVector3DReal> e5(nullptr);
        moxComposerTransmitterEmitter<moxAbstractData> e6(nullptr);
        e1.setData(&third);
        e2.setData(&list);
        e3.setData(&flag);
        e4.setData(&number);
        e5.setData(&vector);
        e6.setData(&point);
        const QMap<QString, moxComposerTransmitter *> ports{{"double", &e1},   {"stringList", &e2},
                                                            {"bool", &e3},     {"longlong", &e4},
                                                            {"vector3D", &e5}, {"data", &e6}};
        moxComposerTransmitter *port = ports.value(spelling);
        QCOMPARE(port->dataIdentifier(), identifier);
        QCOMPARE(port->dataDescription(), description);
        QCOMPARE(port->kindName(), QStringLiteral("Emitter"));
        QString text;
        // The QDebug is a temporary, so its stream is written out to text when the statement ends.
        // The space after the identifier is part of the expected text.
        QDebug(&text) << port;
        QCOMPARE(text, QStringLiteral("moxComposerTransmitter: Emitter %1 ").arg(identifier));
        // Without a value nothing is read.
        port->clearData();
        QVERIFY(!port->variant().isValid());
        // The identifier has to survive without a value, so it cannot depend on the object alone.
        QVERIFY(!port->dataIdentifier().isEmpty());
    }

    void kindsAndMetaTypes()
    {
        QCOMPARE(moxComposerTransmitterEmitterVector<double>(nullptr).kindName(),
                 QStringLiteral("EmitterContainer"));
        QCOMPARE(moxComposerTransmitterReceiverVector<double>(nullptr).kindName(),
                 QStringLiteral("ReceiverContainer"));
        QCOMPARE(moxComposerTransmitterProxy(nullptr).kind(), 2);
        QCOMPARE(moxComposerTransmitterVariant(nullptr).kind(), 3);
        // Looking a type up by its name must give the same id as the C++ type, which holds when it
        // is registered under exactly this name.
        QCOMPARE(QMetaType::type("moxVector3DReal"), qMetaTypeId<moxVector3DReal>());
        QCOMPARE(QMetaType::type("moxMatrixSquareReal"), qMetaTypeId<moxMatrixSquareReal>());
        QCOMPARE(QMetaType::type("moxVectorInteger"), qMetaTypeId<moxVectorInteger>());
        QCOMPARE(QMetaType::type("moxAbstractData"), qMetaTypeId<moxAbstractData>());
        moxComposerTransmitterEmitter<moxMatrixSquareReal> e(nullptr);
        // dataType is the id of the value type, while the variant carries a pointer to it, so
        // these two ids differ.
        QCOMPARE(e.dataType(), qMetaTypeId<moxMatrixSquareReal>());
        QCOMPARE(e.variant().userType(), qMetaTypeId<moxMatrixSquareReal *>());
        // Exact-type reads: a container wrapper is not read as a data object pointer.
        moxContainerVector<double> items;
        moxContainerVectorWrapper<double> wrapper(&items);
        // The pointer is stored under the wrapper's type. Asked for as moxAbstractData it must
        // read as null, even though the stored pointer is not null.
        const QVariant held = moxComposerVariant<moxAbstractContainerWrapper>(&wrapper);
        QVERIFY(!moxComposerPointer<moxAbstractData>(held));
        QCOMPARE(moxComposerPointer<moxAbstractContainerWrapper>(held), &wrapper);
    }
};

// The tests need no windows, so a core application is enough. The moc output is included below
// because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(tst_acceptance)
#include "tst_acceptance.moc"
