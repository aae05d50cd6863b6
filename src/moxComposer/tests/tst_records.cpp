/*
 * Checks that values at a variant port turn into exact byte records and that these records turn
 * back into values. In the table test, Values owns the data and the emitters, setUp() puts one
 * value at a port, and the bytes written are compared with the row; a second port then decodes
 * those bytes and writes them again. The other tests decode several records into one port, to see
 * what a decode does to the value already there. The point type has to be registered before any
 * data object is decoded, and a log capture has to exist before the calls whose lines it checks.
 */
#include "transmitterFixtures.h"

#include <QtTest>

namespace {

// Spaces in the literal merely separate the fields of a record: "000000000000000A 616263" becomes
// 11 bytes, an 8-byte tag and the three letters of "abc".
QByteArray hex(const char *text)
{
    return QByteArray::fromHex(QByteArray(text).replace(' ', ""));
}

// The values that the ports of one row read; they outlive the ports.
struct Values
{
    double real = 1.5;
    QString text = QStringLiteral("abc");
    // A negative value, so that the record shows the sign carried through all 8 bytes.
    qint64 integer = -1;
    bool flag = true;
    moxVector3DReal vector3D{1, 2, 3};
    // Loses its storage in the constructor, so that a matrix without elements can be encoded.
    moxVector3DReal emptyVector3D;
    moxVectorReal vector{1};
    moxQuaternionReal quaternion{1, 0, 0, 0};
    // One row and two columns, unlike the braces of vector3D, which hold elements.
    moxMatrixReal matrix{1, 2};
    moxMatrixSquareReal square{1};
    moxVectorInteger integers{2};
    moxContainerVector<double> reals;
    moxContainerVector<QVariant> mixed;
    moxContainerVector<QVariant> nested;
    moxContainerVector<QVariant> points;
    moxContainerVector<double> inner;
    // Built on the addresses of the containers above and declared after them: members are
    // destroyed in reverse order, so the wrappers go while their containers still exist.
    std::unique_ptr<moxContainerVectorWrapper<QVariant>> mixedWrapper;
    std::unique_ptr<moxContainerVectorWrapper<QVariant>> nestedWrapper;
    std::unique_ptr<moxContainerVectorWrapper<QVariant>> pointsWrapper;
    std::unique_ptr<moxContainerVectorWrapper<double>> innerWrapper;
    // Sole owner of the point; the items of points and the data object row refer to it by plain
    // pointer.
    std::unique_ptr<tstPoint> point;
    // Declared last and so destroyed first, while the values that the emitters were given still
    // exist.
    std::vector<std::unique_ptr<moxComposerTransmitter>> emitters;

    Values()
    {
        emptyVector3D.deallocate();
        vector[0] = 0.5;
        matrix[0][0] = 1;
        matrix[0][1] = 2;
        square[0][0] = 4;
        reals.append(1.0);
        reals.append(2.0);
        mixed.append(QVariant(true));
        mixed.append(QVariant(2.5));
        inner.append(1.0);
        innerWrapper = std::make_unique<moxContainerVectorWrapper<double>>(&inner);
        // The inner wrapper has to be made before this line, because the item holds a pointer to
        // it.
        nested.append(moxComposerVariant<moxAbstractContainerWrapper>(innerWrapper.get()));
        point.reset(newPoint(1, 2));
        // The same object goes in twice under two static types, tstPoint * and moxAbstractData *.
        // The row for this container expects a full record for the first item and an item of
        // length 0 for the second.
        points.append(QVariant::fromValue(point.get()));
        points.append(QVariant::fromValue<moxAbstractData *>(point.get()));
        mixedWrapper = std::make_unique<moxContainerVectorWrapper<QVariant>>(&mixed);
        nestedWrapper = std::make_unique<moxContainerVectorWrapper<QVariant>>(&nested);
        pointsWrapper = std::make_unique<moxContainerVectorWrapper<QVariant>>(&points);
    }

    // Connects the port to an emitter that provides the value. The emitter is handed to the list
    // before QVERIFY, which returns on failure, so it is freed in either case. That return leaves
    // just this helper: the calling test goes on, already marked as failed.
    template <typename T> void feed(moxComposerTransmitterVariant &port, T *value)
    {
        auto *emitter = new moxComposerTransmitterEmitter<T>(nullptr);
        emitter->setData(value);
        emitters.emplace_back(emitter);
        QVERIFY(port.connect(emitter));
    }

    // Gives the port the value of a row: through an emitter, or as its own value.
    void setUp(const QString &row, moxComposerTransmitterVariant &port)
    {
        // The names have to match the first column of encodeAndDecode_data() exactly; one that
        // matches no branch ends in QFAIL.
        if (row == "double")
            feed(port, &real);
        else if (row == "text")
            feed(port, &text);
        else if (row == "integer")
            feed(port, &integer);
        else if (row == "bool")
            feed(port, &flag);
        else if (row == "3D vector")
            feed(port, &vector3D);
        else if (row == "empty 3D vector")
            feed(port, &emptyVector3D);
        else if (row == "vector")
            feed(port, &vector);
        else if (row == "quaternion")
            feed(port, &quaternion);
        else if (row == "matrix")
            port.setData<moxMatrixReal>(&matrix);
        else if (row == "square matrix")
            feed(port, &square);
        else if (row == "integer vector")
            feed(port, &integers);
        else if (row == "data object")
            feed<moxAbstractData>(port, point.get());
        else if (row == "container of reals") {
            // A container needs the vector emitter, which feed() does not create, so the same
            // steps are repeated here.
            auto *emitter = new moxComposerTransmitterEmitterVector<double>(nullptr);
            emitter->setData(&reals);
            emitters.emplace_back(emitter);
            QVERIFY(port.connect(emitter));
        } else if (row == "container with a bool item")
            port.setData(mixedWrapper.get());
        else if (row == "container in a container")
            port.setData(nestedWrapper.get());
        else if (row == "container of data objects")
            port.setData(pointsWrapper.get());
        else if (row == "nothing")
            port.setData(QVariant());
        else
            QFAIL("unknown row");
    }
};

// The tag 517, an identifier with its length of 16 bytes (two for each letter of "tstPoint"), then
// the doubles 1 and 2. That makes 8 + 4 + 16 + 16 = 44 bytes, the size named in the log line of
// the data object row.
const char *pointRecord = "0000000000000205 00000010 0074 0073 0074 0050 006F 0069 006E 0074"
                          " 3FF0000000000000 4000000000000000";

} // namespace

class tst_records : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before the tests. Decoding a data object creates it from the identifier in the
    // record, so "tstPoint" has to be known by then.
    void initTestCase() { registerPoint(); }

    void encodeAndDecode_data()
    {
        // Passed to setUp() to choose the value, so it is more than a caption.
        QTest::addColumn<QString>("row");
        QTest::addColumn<QByteArray>("bytes");
        // The data type of a fresh port that decodes the bytes.
        QTest::addColumn<int>("decodedType");
        // What the decoded port writes back (empty: the same bytes).
        QTest::addColumn<QByteArray>("written");
        // A line that has to appear while encoding or decoding, as one capture spans both; an
        // empty text skips the check.
        QTest::addColumn<QString>("logged");

        // The basic layout: an 8-byte tag, big-endian, here equal to QMetaType::Double, then the 8
        // bytes of 1.5.
        QTest::newRow("double") << "double" << hex("0000000000000006 3FF8000000000000")
                                << int(QMetaType::Double) << QByteArray() << "";
        // No length is stored: all that follows the tag is text.
        QTest::newRow("text") << "text" << hex("000000000000000A 616263") << int(QMetaType::QString)
                              << QByteArray() << "";
        QTest::newRow("integer") << "integer" << hex("0000000000000004 FFFFFFFFFFFFFFFF")
                                 << int(QMetaType::LongLong) << QByteArray() << "";
        // A bool has no record form. The encoder warns and writes tag 0, the decoder leaves the
        // port without a value, and such a port writes tag 0 again, so the bytes still match.
        QTest::newRow("bool") << "bool" << hex("0000000000000000") << 0 << QByteArray()
                              << "WARN  - Unable to serialize the data into QByteArray. 1";
        QTest::newRow("nothing") << "nothing" << hex("0000000000000000") << 0 << QByteArray()
                                 << "ERROR - Deserialization not handled for type 0";
        // Tag 512, then rows and columns in 4 bytes each (3 and 1), then the elements as doubles.
        QTest::newRow("3D vector")
            << "3D vector"
            << hex("0000000000000200 00000003 00000001 3FF0000000000000 4000000000000000"
                   " 4008000000000000")
            << qMetaTypeId<moxVector3DReal>() << QByteArray() << "";
        // Without elements the tag stands alone, with no dimensions, and still decodes to a typed
        // value.
        QTest::newRow("empty 3D vector") << "empty 3D vector" << hex("0000000000000200")
                                         << qMetaTypeId<moxVector3DReal>() << QByteArray() << "";
        QTest::newRow("vector") << "vector" << hex("0000000000000201 00000001 00000001 3FE0000000000000")
                                << qMetaTypeId<moxVectorReal>() << QByteArray() << "";
        QTest::newRow("quaternion")
            << "quaternion"
            << hex("0000000000000202 00000004 00000001 3FF0000000000000 0000000000000000 0000000000000000"
                   " 0000000000000000")
            << qMetaTypeId<moxQuaternionReal>() << QByteArray() << "";
        QTest::newRow("matrix") << "matrix"
                                << hex("0000000000000203 00000001 00000002 3FF0000000000000 4000000000000000")
                                << qMetaTypeId<moxMatrixReal>() << QByteArray() << "";
        QTest::newRow("square matrix")
            << "square matrix" << hex("0000000000000204 00000001 00000001 4010000000000000")
            << qMetaTypeId<moxMatrixSquareReal>() << QByteArray() << "";
        // The one row that does not come back as it was: the encoder writes tag 519 without the
        // two integers, the decoder refuses that tag, and the empty port then writes tag 0.
        QTest::newRow("integer vector")
            << "integer vector" << hex("0000000000000207") << 0 << hex("0000000000000000")
            << "ERROR - Deserialization not handled for type 519";
        // The decoded port reports the base type moxAbstractData, whatever the class of the
        // object.
        QTest::newRow("data object") << "data object" << hex(pointRecord) << qMetaTypeId<moxAbstractData>()
                                     << QByteArray()
                                     << "DEBUG - set moxAbstractData in transmitter, size is 44 \"tstPoint\"";
        // Tag 520 and the item count, then for each item its length in bytes and its own complete
        // record: 16 is 8 for the tag and 8 for the double.
        QTest::newRow("container of reals") << "container of reals"
                                            << hex("0000000000000208 0000000000000002"
                                                   " 0000000000000010 0000000000000006 3FF0000000000000"
                                                   " 0000000000000010 0000000000000006 4000000000000000")
                                            << qMetaTypeId<moxAbstractContainerWrapper>() << QByteArray()
                                            << "DEBUG - need to serialize container";
        // The bool item is written with length 0 and keeps its place, so the count stays 2 and 2.5
        // remains the second item after decoding.
        QTest::newRow("container with a bool item")
            << "container with a bool item"
            << hex("0000000000000208 0000000000000002 0000000000000000"
                   " 0000000000000010 0000000000000006 4004000000000000")
            << qMetaTypeId<moxAbstractContainerWrapper>() << QByteArray()
            << "DEBUG - I can NOT convert the variant to moxAbstractdata !!! \"bool\"";
        // The item length 0x28 is 40, the whole inner container: tag 8, count 8, item length 8 and
        // a double record of 16.
        QTest::newRow("container in a container")
            << "container in a container"
            << hex("0000000000000208 0000000000000001 0000000000000028"
                   " 0000000000000208 0000000000000001 0000000000000010 0000000000000006 3FF0000000000000")
            << qMetaTypeId<moxAbstractContainerWrapper>() << QByteArray() << "DEBUG - set container";
        QTest::newRow("container of data objects")
            << "container of data objects"
            << hex("0000000000000208 0000000000000002 000000000000002C") + hex(pointRecord) +
                   hex("0000000000000000")
            << qMetaTypeId<moxAbstractContainerWrapper>() << QByteArray()
            << "DEBUG - moxAbstractData in QVariant ... identifier is \"tstPoint\"";
    }
    void encodeAndDecode()
    {
        QFETCH(QString, row);
        QFETCH(QByteArray, bytes);
        QFETCH(int, decodedType);
        QFETCH(QByteArray, written);
        QFETCH(QString, logged);
        tstLogCapture log;
        Values values;
        // Declared after values, so the port is destroyed before the emitters and data it is
        // connected to.
        moxComposerTransmitterVariant port(nullptr);
        values.setUp(row, port);
        QCOMPARE(port.dataToByteArray().toHex(), bytes.toHex());

        // A new port, so that nothing of the first can stand in for a decoded value.
        moxComposerTransmitterVariant fresh(nullptr);
        // Decoding works on a copy; bytes is needed unchanged for the comparison below.
        QByteArray record = bytes;
        fresh.setDataFrom(record);
        QCOMPARE(fresh.dataType(), decodedType);
        QCOMPARE(fresh.dataToByteArray().toHex(), (written.isEmpty() ? bytes : written).toHex());
        if (!logged.isEmpty())
            QVERIFY2(log.contains(logged), qPrintable(log.messages().join('\n')));
    }

    // One port takes records of different types in turn, so each decode also has to replace the
    // value of the one before.
    void decodedValuesAreReadable()
    {
        moxComposerTransmitterVariant port(nullptr);
        QByteArray text = hex("000000000000000A 616263");
        port.setDataFrom(text);
        QCOMPARE(*port.data<QString>(), QStringLiteral("abc"));
        QByteArray vector =
            hex("0000000000000200 00000003 00000001 3FF0000000000000 4000000000000000 4008000000000000");
        port.setDataFrom(vector);
        moxVector3DReal *v = port.data<moxVector3DReal>();
        QVERIFY(v);
        QCOMPARE((*v)[2], 3.0);
        // matrix() has to give the same object seen through its base class; the cast makes the two
        // pointers comparable.
        QCOMPARE(port.matrix(), static_cast<moxMatrix<double> *>(v));
        // A second record of the same type fills the matrix that decoding made.
        port.setDataFrom(vector);
        QCOMPARE(port.data<moxVector3DReal>(), v);
        QByteArray point = hex(pointRecord);
        port.setDataFrom(point);
        // object() returns the general type; the cast succeeds only if the identifier led to a
        // real tstPoint.
        tstPoint *p = qobject_cast<tstPoint *>(port.object());
        QVERIFY(p);
        QCOMPARE(p->y, 2.0);
        // Items may differ in type. The second is 11 bytes long, 8 for the tag and 3 for "xyz",
        // and this length is what ends the text.
        QByteArray container = hex("0000000000000208 0000000000000002"
                                   " 0000000000000010 0000000000000006 3FF0000000000000"
                                   " 000000000000000B 000000000000000A 78797A");
        port.setDataFrom(container);
        moxAbstractContainerWrapper *w = port.container();
        QVERIFY(w);
        QCOMPARE(w->count(), 2LL);
        QCOMPARE(*moxComposerPointer<double>(w->at(0)), 1.0);
        QCOMPARE(*moxComposerPointer<QString>(w->at(1)), QStringLiteral("xyz"));
        // setVariantFrom() returns the decoded value as a variant. A text record read as a double
        // gives a null pointer, not a conversion.
        QCOMPARE(moxComposerPointer<double>(port.setVariantFrom(text, false)), nullptr);
        QCOMPARE(*moxComposerPointer<QString>(port.setVariantFrom(text, false)), QStringLiteral("abc"));
    }

    // Decoding never fills nor frees a value that another node owns.
    void aDecodeLeavesAnotherNodesMatrixAlone()
    {
        // Lives on the stack and is lent to the port, so the port must not free it. Its 7, 8, 9
        // differ from the 1, 2, 3 of the record, so an overwrite would show.
        moxVector3DReal external(7, 8, 9);
        moxComposerTransmitterVariant port(nullptr);
        port.setData<moxVector3DReal>(&external);
        QByteArray vector =
            hex("0000000000000200 00000003 00000001 3FF0000000000000 4000000000000000 4008000000000000");
        port.setDataFrom(vector);
        // The decode has to make a matrix of its own instead of filling the lent one.
        QVERIFY(port.data<moxVector3DReal>() != &external);
        QCOMPARE(external[0], 7.0);
        // Clearing comes after the decode, so it must release what the port made and leave
        // external intact.
        port.clearData();
        QCOMPARE(external[2], 9.0);
        // The freeze keeps a decoded value that the port owns.
        port.setDataFrom(vector);
        moxVector3DReal *decoded = port.data<moxVector3DReal>();
        port.setTwinned(true);
        // The port is its own source here: taking over its value must neither free nor replace the
        // matrix it already holds.
        port.setDataFrom(&port);
        QCOMPARE(port.data<moxVector3DReal>(), decoded);
        QCOMPARE((*decoded)[1], 2.0);
    }

    // The good records vary between a plain value, a container and a data object, so a leftover of
    // any of these kinds would be noticed.
    void aBadRecordAfterAGoodOneLeavesNoValue_data()
    {
        QTest::addColumn<QByteArray>("good");
        QTest::addColumn<QByteArray>("bad");
        QTest::addColumn<QString>("logged");
        const QByteArray real = hex("0000000000000006 3FF8000000000000");
        const QByteArray container = hex("0000000000000208 0000000000000001 0000000000000010 0000000000000006"
                                         " 3FF0000000000000");
        QTest::newRow("short double")
            << real << hex("0000000000000006 3FF8") << "ERROR - Deserialization failed for type 6";
        QTest::newRow("tag 0") << real << hex("0000000000000000")
                               << "ERROR - Deserialization not handled for type 0";
        // No bytes at all are reported as type 0, the same line as for an explicit tag 0.
        QTest::newRow("empty record")
            << container << QByteArray() << "ERROR - Deserialization not handled for type 0";
        QTest::newRow("519") << container << hex("0000000000000207")
                             << "ERROR - Deserialization not handled for type 519";
        QTest::newRow("unknown tag") << real << hex("0000000000000400 00")
                                     << "ERROR - Deserialization not handled for type 1024";
        // Ends right after a known identifier. This is logged as a warning, while the other rows
        // expect errors.
        QTest::newRow("no payload")
            << hex(pointRecord) << hex("0000000000000205 00000010 0074 0073 0074 0050 006F 0069 006E 0074")
            << "WARN  - No data in byte array, can't create  \"tstPoint\"";
        // Well formed, but no type is registered as "q", so no object can be made.
        QTest::newRow("unknown identifier")
            << container << hex("0000000000000205 00000002 0071 3FF0000000000000")
            << "ERROR - Unable to create data of type \"q\"";
    }
    void aBadRecordAfterAGoodOneLeavesNoValue()
    {
        QFETCH(QByteArray, good);
        QFETCH(QByteArray, bad);
        QFETCH(QString, logged);
        tstLogCapture log;
        moxComposerTransmitterVariant port(nullptr);
        port.setDataFrom(good);
        // Guards the test itself: if the good record were not decoded, the checks for an empty
        // port would prove nothing.
        QVERIFY(port.dataType() != 0);
        port.setDataFrom(bad);
        // The port has to look empty through all of these accessors, whichever kind of value the
        // good record left.
        QCOMPARE(port.dataType(), 0);
        QVERIFY(!port.variant().isValid());
        QVERIFY(!port.data<double>());
        QVERIFY(!port.object());
        QVERIFY(!port.container());
        QVERIFY2(log.contains(logged), qPrintable(log.messages().join('\n')));
    }

    // Compares the whole list of lines, so an added, dropped or reordered debug line in the
    // decoder fails here.
    void logLinesOfADecode()
    {
        tstLogCapture log;
        moxComposerTransmitterVariant port(nullptr);
        QByteArray container = hex("0000000000000208 0000000000000001 0000000000000010 0000000000000006"
                                   " 3FF0000000000000");
        port.setDataFrom(container);
        // The order follows the decoder: the container's tag and count take 16 bytes, the item
        // length moves the position to 24, and then the item passes through the same function with
        // its own tag 6.
        const QStringList expected{
            "DEBUG - QVariant moxComposerTransmitterVariant::setVariantFrom(QByteArray&, bool) Try to set "
            "data from  520",
            "DEBUG - need to deserialize container of size  1",
            "DEBUG - position is   16",
            "DEBUG - item size is  16 position is 24",
            "DEBUG - setting variant from byte array",
            "DEBUG - QVariant moxComposerTransmitterVariant::setVariantFrom(QByteArray&, bool) Try to set "
            "data from  6",
            "DEBUG - append data",
            "DEBUG - skip",
            "DEBUG - set container"};
        QStringList lines;
        // Cuts the white space at the ends, so the list above need not repeat it.
        for (const QString &line : log.messages())
            lines << line.trimmed();
        QCOMPARE(lines, expected);
        // A second capture at Info level: the same decode must now yield no lines, as all of the
        // above are debug lines.
        tstLogCapture quiet(moxLog::Info);
        port.setDataFrom(container);
        QVERIFY(quiet.messages().isEmpty());
    }
};

QTEST_GUILESS_MAIN(tst_records)
#include "tst_records.moc"
