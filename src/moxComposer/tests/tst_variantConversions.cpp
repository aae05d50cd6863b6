/*
 * Checks how a variant port converts what it holds or receives into bool, 64-bit integer, double
 * and text, and which values it hands out by address instead. One test is driven by a table of
 * source values and expected reads; the others wire a few ports together by hand and read through
 * data<T>(). A null result from data<T>() means there is no such value, which is different from a
 * value of 0 or an empty text. Emitters are given the address of a local variable, so a later
 * assignment to that variable shows up in the next read.
 */
#include "transmitterFixtures.h"

#include <QtTest>

#include <cmath>
#include <limits>

namespace {

// The ends of the 64-bit range, where reads of doubles too large for an integer must stop: 1e300
// gives maxInteger and -1e300 gives minInteger.
const qint64 maxInteger = std::numeric_limits<qint64>::max();
const qint64 minInteger = std::numeric_limits<qint64>::min();

// The values a conversion row points at; they live for the whole test.
bool boolTrue = true;
qint64 integerMinus7 = -7;
double half = 0.5;
double minus27 = -2.7;
double notANumber = std::numeric_limits<double>::quiet_NaN();
double infinity = std::numeric_limits<double>::infinity();
double huge = 1e300;
double minusHuge = -1e300;
double tenth = 0.1;
QString twelve = QStringLiteral("12");
QString letters = QStringLiteral("abc");

} // namespace

// Reads of the four scalar types from every kind of source value.
class tst_variantConversions : public QObject
{
    Q_OBJECT

private slots:
    void scalarReads_data()
    {
        // An invalid QVariant in an expected column asks for a null pointer from that read, so a
        // row can tell "no value" from a value of 0 or false.
        QTest::addColumn<QVariant>("source");
        // Expected reads; an empty text column means data<QString>() is null, and so on.
        QTest::addColumn<QVariant>("asBool");
        QTest::addColumn<QVariant>("asInteger");
        QTest::addColumn<QVariant>("asDouble");
        QTest::addColumn<QVariant>("asText");

        // Behind a pointer, true reads as the text "1", while the plain bool of the next row reads
        // as "false": the two forms do not share one text format.
        QTest::newRow("bool pointer") << moxComposerVariant(&boolTrue) << QVariant(true) << QVariant(1LL)
                                      << QVariant(1.0) << QVariant("1");
        QTest::newRow("plain bool") << QVariant(false) << QVariant(false) << QVariant(0LL) << QVariant(0.0)
                                    << QVariant("false");
        QTest::newRow("qint64 pointer") << moxComposerVariant(&integerMinus7) << QVariant(true)
                                        << QVariant(-7LL) << QVariant(-7.0) << QVariant("-7");
        QTest::newRow("plain qint64")
            << QVariant(qint64(5)) << QVariant(true) << QVariant(5LL) << QVariant(5.0) << QVariant("5");
        // 0.5 is true although its integer read is 0, so the bool read must not go through the
        // integer one.
        QTest::newRow("double pointer 0.5") << moxComposerVariant(&half) << QVariant(true) << QVariant(0LL)
                                            << QVariant(0.5) << QVariant("0.5");
        // Behind a pointer the fraction is cut off towards zero: -2.7 gives -2, where rounding or
        // flooring would give -3.
        QTest::newRow("double pointer -2.7") << moxComposerVariant(&minus27) << QVariant(true)
                                             << QVariant(-2LL) << QVariant(-2.7) << QVariant("-2.7");
        // Guards the number of digits in the text: with 17 significant digits 0.1 would show as
        // 0.10000000000000001.
        QTest::newRow("double pointer 0.1") << moxComposerVariant(&tenth) << QVariant(true) << QVariant(0LL)
                                            << QVariant(0.1) << QVariant("0.1");
        // Real to integer: NaN gives 0, values beyond the range the nearest end.
        QTest::newRow("double pointer NaN")
            << moxComposerVariant(&notANumber) << QVariant(true) << QVariant(0LL) << QVariant(notANumber)
            << QVariant(QString::number(notANumber, 'G', 16));
        QTest::newRow("double pointer infinity")
            << moxComposerVariant(&infinity) << QVariant(true) << QVariant(maxInteger) << QVariant(infinity)
            << QVariant(QString::number(infinity, 'G', 16));
        QTest::newRow("double pointer 1e300") << moxComposerVariant(&huge) << QVariant(true)
                                              << QVariant(maxInteger) << QVariant(huge) << QVariant("1E+300");
        QTest::newRow("double pointer -1e300")
            << moxComposerVariant(&minusHuge) << QVariant(true) << QVariant(minInteger) << QVariant(minusHuge)
            << QVariant("-1E+300");
        QTest::newRow("QString pointer 12") << moxComposerVariant(&twelve) << QVariant(true) << QVariant(12LL)
                                            << QVariant(12.0) << QVariant("12");
        // Text that is no number still gives non-null reads, with false, 0 and 0.0; only the text
        // read keeps "abc".
        QTest::newRow("QString pointer abc") << moxComposerVariant(&letters) << QVariant(false)
                                             << QVariant(0LL) << QVariant(0.0) << QVariant("abc");
        QTest::newRow("plain double 1e20") << QVariant(1e20) << QVariant(true) << QVariant(maxInteger)
                                           << QVariant(1e20) << QVariant("1E+20");
        // The expected integer is taken from QVariant itself, because a plain double is rounded by
        // Qt and the treatment of an exact half is left to it.
        QTest::newRow("plain double -2.5")
            << QVariant(-2.5) << QVariant(true) << QVariant(QVariant(-2.5).toLongLong()) << QVariant(-2.5)
            << QVariant("-2.5");
        // A plain NaN reads as false, whereas the NaN behind a pointer above reads as true.
        QTest::newRow("plain double NaN")
            << QVariant(notANumber) << QVariant(false) << QVariant(0LL) << QVariant(notANumber)
            << QVariant(QString::number(notANumber, 'G', 16));
        // The integer read parses the text as an integer and does not go through the double, so
        // "3.5" gives 0 and not 3.
        QTest::newRow("plain QString 3.5")
            << QVariant("3.5") << QVariant(true) << QVariant(0LL) << QVariant(3.5) << QVariant("3.5");
        QTest::newRow("another convertible type") << QVariant(QByteArray("42")) << QVariant(true)
                                                  << QVariant(42LL) << QVariant(42.0) << QVariant("42");
        QTest::newRow("invalid") << QVariant() << QVariant() << QVariant() << QVariant() << QVariant();
        // A typed pointer that is null counts as no value, just like the invalid variant above.
        QTest::newRow("null double pointer")
            << moxComposerVariant<double>(nullptr) << QVariant() << QVariant() << QVariant() << QVariant();
    }
    void scalarReads()
    {
        QFETCH(QVariant, source);
        QFETCH(QVariant, asBool);
        QFETCH(QVariant, asInteger);
        QFETCH(QVariant, asDouble);
        QFETCH(QVariant, asText);
        moxComposerTransmitterVariant v(nullptr);
        v.setData(source);
        // Taken before the reads, to show afterwards that four conversions in a row left the
        // source as it was.
        const QVariant before = v.variant();

        bool *b = v.data<bool>();
        QCOMPARE(b != nullptr, asBool.isValid());
        // Rows without a value expect null here, so the result is dereferenced only when there is
        // one.
        if (b)
            QCOMPARE(*b, asBool.toBool());
        long long *i = v.data<long long>();
        QCOMPARE(i != nullptr, asInteger.isValid());
        if (i)
            QCOMPARE(*i, asInteger.toLongLong());
        double *d = v.data<double>();
        QCOMPARE(d != nullptr, asDouble.isValid());
        // NaN is not equal to itself, so it is recognised with isnan. A null d skips both
        // branches; its nullness was compared just before.
        if (d && std::isnan(asDouble.toDouble()))
            QVERIFY(std::isnan(*d));
        else if (d)
            QCOMPARE(*d, asDouble.toDouble());
        QString *t = v.data<QString>();
        QCOMPARE(t != nullptr, asText.isValid());
        if (t)
            QCOMPARE(*t, asText.toString());
        // A conversion never changes the source.
        QCOMPARE(v.variant().userType(), before.userType());
        // A plain NaN would fail a comparison with its own copy. Rows holding a pointer to NaN are
        // still compared, since their type is the pointer type and not Double.
        if (!(before.userType() == QMetaType::Double && std::isnan(before.toDouble())))
            QCOMPARE(v.variant(), before);
    }

    // Conversions read an emitter's value the same way.
    void readsOfAnEmitter()
    {
        double value = -2.7;
        moxComposerTransmitterEmitter<double> e(nullptr);
        e.setData(&value);
        moxComposerTransmitterVariant v(nullptr);
        QVERIFY(v.connect(&e));
        QCOMPARE(*v.data<long long>(), -2LL);
        // The type reported is that of the value pointed at, not of the pointer the emitter was
        // given.
        QCOMPARE(v.dataType(), int(QMetaType::Double));
        QCOMPARE(v.dataIdentifier(), QStringLiteral("double"));
        QCOMPARE(v.dataDescription(), QStringLiteral("-2.7"));
        moxComposerTransmitterReceiver<int> r(nullptr);
        // Connecting succeeds although the variant delivers a double; the mismatch shows only as a
        // null read.
        QVERIFY(r.connect(&v));
        // A receiver of int reads an int pointer only.
        QVERIFY(!r.data());
        int number = 3;
        moxComposerTransmitterVariant own(nullptr);
        own.setData(QVariant::fromValue<int *>(&number));
        moxComposerTransmitterReceiver<int> fromOwn(nullptr);
        QVERIFY(fromOwn.connect(&own));
        // Compares addresses: the receiver gets the very pointer stored in the variant, not a
        // converted copy.
        QCOMPARE(fromOwn.data(), &number);
    }

    // The 64-bit read returns two buffers in turn, both holding the latest value.
    void integerBuffersAlternate()
    {
        qint64 value = 10;
        moxComposerTransmitterEmitter<long long> e(nullptr);
        e.setData(&value);
        moxComposerTransmitterVariant v(nullptr);
        QVERIFY(v.connect(&e));
        long long *first = v.data<long long>();
        value = 11;
        // This read fills the other buffer and refreshes the first as well, which is why *first is
        // 11 below although it was returned while value was still 10.
        long long *second = v.data<long long>();
        QVERIFY(first != second);
        QCOMPARE(*first, 11LL);
        QCOMPARE(*second, 11LL);
        // The third read is back at the first buffer and the fourth at the second, so a result
        // keeps its address apart from the one read right after it.
        QCOMPARE(v.data<long long>(), first);
        QCOMPARE(v.data<long long>(), second);
        // Twinned, the one buffer.
        v.setTwinned(true);
        v.setDataFrom(&v);
        long long *twinned = v.data<long long>();
        QCOMPARE(v.data<long long>(), twinned);
        v.clearData();
    }

    // setDataFrom(this) freezes the active source's value; twinned, sources no longer count.
    void freezeAndTwinnedReads()
    {
        double value = 1.5, other = 4.0;
        moxComposerTransmitterEmitter<double> e(nullptr), f(nullptr);
        e.setData(&value);
        f.setData(&other);
        moxComposerTransmitterVariant v(nullptr);
        QVERIFY(v.connect(&e));
        // Twinning must be off while the value is taken, so that setDataFrom() sees the active
        // emitter e; it is switched on only afterwards.
        v.setTwinned(false);
        v.setDataFrom(&v);
        v.setTwinned(true);
        QCOMPARE(v.dataType(), int(QMetaType::Double));
        // What was frozen is the address of value, not a copy of 1.5.
        QCOMPARE(moxComposerPointer<double>(v.variant()), &value);
        QVERIFY(v.connect(&f));
        // Making f the active source must not show through while v is twinned: the reads below
        // still give 1.5 and not 4.0.
        v.activateEmitter(&f);
        QCOMPARE(moxComposerPointer<double>(v.variant()), &value);
        // Twinned, the lists hold one entry for the own value. With twinning off again, at the
        // end, they hold one for each of the two connected emitters.
        QCOMPARE(v.allDataIdentifier(), QStringList{"double"});
        QCOMPARE(v.allDataDescription(), QStringList{"1.5"});
        // The loop carry: the output's value goes to its twin.
        moxComposerTransmitterVariant output(nullptr);
        output.setTwin(&v);
        QVERIFY(output.connect(&f));
        output.twin()->setDataFrom(&output);
        QCOMPARE(*v.data<double>(), 4.0);
        v.setTwinned(false);
        QCOMPARE(v.allDataIdentifier(), (QStringList{"double", "double"}));
    }

    // One variant is given values of different kinds in turn, so each step also checks that
    // nothing of the previous kind is left behind.
    void ownValuesOfEveryKind()
    {
        moxComposerTransmitterVariant v(nullptr);
        QVERIFY(!v.variant().isValid());
        QCOMPARE(v.dataType(), 0);
        QVERIFY(!v.data<double>());
        moxVector3DReal vector(1, 2, 3);
        v.setData<moxVector3DReal>(&vector);
        QCOMPARE(v.dataType(), QMetaType::type("moxVector3DReal"));
        // The vector is also reachable through its matrix base; the cast makes both sides the same
        // pointer type for the comparison.
        QCOMPARE(v.matrix(), static_cast<moxMatrix<double> *>(&vector));
        QVERIFY(!v.object());
        QCOMPARE(v.dataDescription(), QStringLiteral("[ 1; 2; 3 ]"));
        // matrix() accepts the vector, but data<T>() does not hand it out as another vector type.
        QVERIFY(!v.data<moxVectorReal>());
        double d = 2;
        v.setData<double>(&d);
        QCOMPARE(v.dataType(), int(QMetaType::Double));
        // The stored variant holds a double pointer, while dataType() above names the double
        // itself.
        QCOMPARE(v.variant().userType(), qMetaTypeId<double *>());
        QVERIFY(!v.data<moxVectorReal>());
        tstPoint point(3, 4);
        v.setData<moxAbstractData>(&point);
        QCOMPARE(v.object(), &point);
        QCOMPARE(v.data<moxAbstractData>(), &point);
        // The value was stored as moxAbstractData, yet the identifier names the actual class of
        // the object.
        QCOMPARE(v.dataIdentifier(), QStringLiteral("tstPoint"));
        moxContainerVector<double> items;
        moxContainerVectorWrapper<double> wrapper(&items);
        v.setData(&wrapper);
        QCOMPARE(v.container(), &wrapper);
        QCOMPARE(v.object(), &wrapper);
        // The caller's wrapper is not the port's: setting another value leaves it alone.
        v.setData(QVariant(3.5));
        QVERIFY(!v.container());
        QCOMPARE(*v.data<double>(), 3.5);
        // The wrapper must still be usable after it was replaced; it counts 0 because items was
        // never filled.
        QCOMPARE(wrapper.count(), 0LL);
    }

    // Two variants that feed each other must not recurse without end.
    void aRingOfVariantsReadsTheOwnValue()
    {
        moxComposerTransmitterVariant a(nullptr), b(nullptr);
        QVERIFY(a.connect(&b));
        QVERIFY(b.connect(&a));
        a.setData(QVariant(1.0));
        // Each read goes round the ring once and ends at the own value of the variant it started from.
        QCOMPARE(a.dataType(), int(QMetaType::Double));
        QCOMPARE(*a.data<double>(), 1.0);
        // Started from b, the read passes a and ends at b, which has no value of its own, so the
        // 1.0 in a is not found.
        QVERIFY(!b.variant().isValid());
        QVERIFY(!b.data<double>());
    }
};

// A core application without a GUI is enough here. The .moc include after it is needed because the
// Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(tst_variantConversions)
#include "tst_variantConversions.moc"
