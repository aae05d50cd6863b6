/*
 * Gives the decoder records that it has to refuse: cut short, malformed, nested too deeply or
 * changed at random. A refusal shows as a port with data type 0 and, where the test names one, a
 * log line. goodRecords() supplies the valid records for cutting and random changes, while
 * refusedRecords_data() lists handmade bad ones with the exact reason expected. The point type is
 * registered first, so that its records fail for their damage and not for an unknown identifier.
 */
#include "transmitterFixtures.h"

#include <QRandomGenerator>
#include <QtTest>

namespace {

QByteArray hex(const char *text)
{
    return QByteArray::fromHex(QByteArray(text).replace(' ', ""));
}

// 44 bytes: tag 8, identifier length 4, identifier 16 and two doubles of 8. A cut after the first
// double leaves a known type with too little payload.
const char *pointRecord = "0000000000000205 00000010 0074 0073 0074 0050 006F 0069 006E 0074"
                          " 3FF0000000000000 4000000000000000";

// Good records of every tag; the text record is valid at any length.
QList<QPair<QString, QByteArray>> goodRecords()
{
    // truncatedRecords() expects all shorter forms of these to fail, apart from a bare matrix tag.
    // A text record has no such limit, so adding one here would break that test.
    return {
        {"double", hex("0000000000000006 3FF8000000000000")},
        {"integer", hex("0000000000000004 FFFFFFFFFFFFFFFF")},
        {"3D vector",
         hex("0000000000000200 00000003 00000001 3FF0000000000000 4000000000000000 4008000000000000")},
        {"vector", hex("0000000000000201 00000001 00000001 3FE0000000000000")},
        {"quaternion",
         hex("0000000000000202 00000004 00000001 3FF0000000000000 0000000000000000 0000000000000000"
             " 0000000000000000")},
        {"matrix", hex("0000000000000203 00000001 00000002 3FF0000000000000 4000000000000000")},
        {"square matrix", hex("0000000000000204 00000001 00000001 4010000000000000")},
        {"data object", hex(pointRecord)},
        {"container",
         hex("0000000000000208 0000000000000002 0000000000000010 0000000000000006 3FF0000000000000"
             " 0000000000000010 0000000000000006 4000000000000000")},
        {"nested container", hex("0000000000000208 0000000000000001 0000000000000028 0000000000000208"
                                 " 0000000000000001 0000000000000010 0000000000000006 3FF0000000000000")},
    };
}

bool isMatrixTag(const QByteArray &record)
{
    // Reads the first 8 bytes as one hexadecimal number: 0000000000000203 gives 515, which is in
    // the range of the five matrix types, 512 to 516.
    const int tag = record.mid(0, 8).toHex().toInt(nullptr, 16);
    return tag >= 512 && tag <= 516;
}

} // namespace

class tst_refusals : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { registerPoint(); }

    // A record cut at any length is refused; only a matrix cut right after its tag is a record of its own
    // (an empty matrix).
    void truncatedRecords_data()
    {
        QTest::addColumn<QByteArray>("record");
        for (const auto &good : goodRecords())
            QTest::newRow(qPrintable(good.first)) << good.second;
    }
    void truncatedRecords()
    {
        QFETCH(QByteArray, record);
        tstLogCapture log(moxLog::Warn);
        // Runs from one byte to one less than the full record, so the uncut record is never tried.
        for (int length = 1; length < record.size(); ++length) {
            // A new port for each length, so a value left by a shorter cut cannot hide a refusal.
            moxComposerTransmitterVariant port(nullptr);
            QByteArray cut = record.left(length);
            port.setDataFrom(cut);
            // 8 bytes are exactly the tag, which for a matrix type means a matrix without
            // elements.
            const bool emptyMatrix = isMatrixTag(record) && length == 8;
            QVERIFY2((port.dataType() != 0) == emptyMatrix, qPrintable(QString::number(length)));
            // The value read into a container item is refused the same way.
            QVERIFY(!port.setVariantFrom(cut, false).isValid() || emptyMatrix);
        }
        // Checked once after all lengths: at least one cut has to log an error.
        QVERIFY(log.contains("ERROR - "));
    }

    void refusedRecords_data()
    {
        QTest::addColumn<QByteArray>("record");
        QTest::addColumn<QString>("logged");
        // Claims 1000 items with no bytes behind the count.
        QTest::newRow("count beyond the record")
            << hex("0000000000000208 00000000000003E8")
            << "ERROR - Deserialization failed for type 520 the item count";
        QTest::newRow("negative count") << hex("0000000000000208 FFFFFFFFFFFFFFFF")
                                        << "ERROR - Deserialization failed for type 520 the item count";
        // The largest signed 64-bit count: multiplying it by an item size would overflow, so the
        // refusal must not depend on such a product.
        QTest::newRow("huge count") << hex("0000000000000208 7FFFFFFFFFFFFFFF 0000000000000000")
                                    << "ERROR - Deserialization failed for type 520 the item count";
        // The item claims 4096 bytes while 16 are left.
        QTest::newRow("item length beyond the record")
            << hex("0000000000000208 0000000000000001 0000000000001000 0000000000000006 3FF0000000000000")
            << "ERROR - Deserialization failed for type 520 an item is longer";
        // The length reads as -16, which is below any number of bytes left and so needs a check of
        // its own.
        QTest::newRow("negative item length")
            << hex("0000000000000208 0000000000000001 FFFFFFFFFFFFFFF0 0000000000000006 3FF0000000000000")
            << "ERROR - Deserialization failed for type 520 an item is longer";
        // An item of length 0 is allowed; the one byte after it is what makes the record bad.
        QTest::newRow("bytes after the last item")
            << hex("0000000000000208 0000000000000001 0000000000000000 00")
            << "ERROR - Deserialization failed for type 520 bytes follow";
        // The item fits its stated length of 9, but one byte is too few for a double. A single bad
        // item refuses the whole container.
        QTest::newRow("an item that is refused")
            << hex("0000000000000208 0000000000000001 0000000000000009 0000000000000006 00")
            << "ERROR - Deserialization failed for type 520 an item cannot be decoded";
        QTest::newRow("an item of an unknown tag")
            << hex("0000000000000208 0000000000000001 0000000000000008 0000000000000063")
            << "ERROR - Deserialization not handled for type 99";
        QTest::newRow("unknown tag 1")
            << hex("0000000000000001 01") << "ERROR - Deserialization not handled for type 1";
        // 518 lies between the tags for data objects, 517, and 519, and has no decoder either.
        QTest::newRow("unknown tag 518")
            << hex("0000000000000206") << "ERROR - Deserialization not handled for type 518";
        QTest::newRow("negative tag")
            << hex("FFFFFFFFFFFFFFFF") << "ERROR - Deserialization not handled for type -1";
        // Three bytes cannot hold the 8-byte tag, so the log has no number to name.
        QTest::newRow("short tag") << hex("000000") << "ERROR - Deserialization failed for type unknown";
        QTest::newRow("unknown identifier") << hex("0000000000000205 00000004 0078 0079 3FF0000000000000")
                                            << "ERROR - Unable to create data of type \"xy\"";
        QTest::newRow("identifier longer than the record")
            << hex("0000000000000205 00000100 0078")
            << "ERROR - Deserialization failed for type 517 the identifier";
        // Identifier letters take two bytes each, so a length of 3 cannot be right even though the
        // bytes are there.
        QTest::newRow("odd identifier length")
            << hex("0000000000000205 00000003 007800 3FF0000000000000")
            << "ERROR - Deserialization failed for type 517 the identifier";
        QTest::newRow("no identifier")
            << hex("0000000000000205 0000") << "ERROR - Deserialization failed for type 517";
        QTest::newRow("no payload") << hex("0000000000000205 00000004 0078 0079")
                                    << "WARN  - No data in byte array, can't create  \"xy\"";
        // The identifier is known and payload exists, but one double is not enough for a point, so
        // the refusal comes from reading the object's data.
        QTest::newRow("payload the deserializer refuses")
            << hex("0000000000000205 00000010 0074 0073 0074 0050 006F 0069 006E 0074 3FF0000000000000")
            << "ERROR - Deserialization failed for type \"tstPoint\"";
        // Dimensions and elements agree with each other, 2 by 1; it is the type that requires
        // three items.
        QTest::newRow("3D vector of two items")
            << hex("0000000000000200 00000002 00000001 3FF0000000000000 4000000000000000")
            << "ERROR - Deserialization failed for type 512 the matrix dimensions";
        // The same 1 by 2 form is valid under tag 515 and refused under 516.
        QTest::newRow("square matrix that is not square")
            << hex("0000000000000204 00000001 00000002 3FF0000000000000 4000000000000000")
            << "ERROR - Deserialization failed for type 516 the matrix dimensions";
        // Both dimensions have all bits set while 8 bytes follow, so the sizes have to be checked
        // before memory is reserved or elements are read.
        QTest::newRow("matrix of too many dimensions")
            << hex("0000000000000203 FFFFFFFF FFFFFFFF 3FF0000000000000")
            << "ERROR - Deserialization failed for type 515 the matrix form";
    }
    void refusedRecords()
    {
        QFETCH(QByteArray, record);
        QFETCH(QString, logged);
        tstLogCapture log(moxLog::Warn);
        moxComposerTransmitterVariant port(nullptr);
        QByteArray good = hex("0000000000000006 3FF8000000000000");
        // A good value goes in first, so type 0 afterwards proves that the refusal also cleared
        // the port.
        port.setDataFrom(good);
        port.setDataFrom(record);
        QCOMPARE(port.dataType(), 0);
        QVERIFY(!port.variant().isValid());
        QVERIFY2(log.contains(logged), qPrintable(log.messages().join('\n')));
    }

    void deeplyNestedContainersAreRefused()
    {
        // Starts from a 16-byte double and wraps it from the inside out. Each level adds 24 bytes
        // (tag, count 1 and item length), so 100 levels give 2416 bytes that are correct apart
        // from their depth.
        QByteArray record = hex("0000000000000006 3FF0000000000000");
        for (int level = 0; level < 100; ++level) {
            QByteArray outer;
            QDataStream out(&outer, QIODevice::WriteOnly);
            out << qint64(520) << qint64(1) << qint64(record.size());
            outer += record;
            record = outer;
        }
        tstLogCapture log(moxLog::Warn);
        moxComposerTransmitterVariant port(nullptr);
        port.setDataFrom(record);
        // The limit refuses the record as a whole; the outer levels are not kept with an empty
        // inner item.
        QCOMPARE(port.dataType(), 0);
        QVERIFY(log.contains("containers are nested too deeply"));
    }

    // Cut, extended and flipped records never crash, leak or read past their end.
    void mutatedRecords()
    {
        tstLogCapture log(moxLog::Fatal);
        // The fixed seed gives the same records in every run, so a failure can be repeated.
        QRandomGenerator random(20261226);
        const auto records = goodRecords();
        // Shared by all rounds, so each decode also has to deal with whatever the previous one
        // left in the port.
        moxComposerTransmitterVariant port(nullptr);
        int decoded = 0;
        for (int round = 0; round < 4000; ++round) {
            QByteArray record = records.at(int(random.bounded(records.size()))).second;
            const int mutations = 1 + int(random.bounded(3));
            for (int m = 0; m < mutations; ++m) {
                // 0 cuts, 1 appends up to 15 random bytes, and 2 and 3 both flip a bit, so flips
                // make up about half of the mutations.
                switch (random.bounded(4)) {
                case 0:
                    // The added 1 allows the full length as well as 0, and keeps the bound above
                    // zero for an empty record.
                    record.truncate(int(random.bounded(record.size() + 1)));
                    break;
                case 1:
                    for (int n = int(random.bounded(16)); n > 0; --n)
                        record.append(char(random.bounded(256)));
                    break;
                default:
                    // An earlier cut may have left no bytes, and then there is no position to
                    // choose.
                    if (!record.isEmpty()) {
                        const int at = int(random.bounded(record.size()));
                        // Changes a single bit, so most of the record stays valid and the damage
                        // can reach fields deep inside it.
                        record[at] = char(record.at(at) ^ char(1 << random.bounded(8)));
                    }
                    break;
                }
            }
            port.setDataFrom(record);
            if (port.dataType() != 0)
                ++decoded;
            // Whatever was decoded can be written again.
            port.dataToByteArray();
            // Takes the path for container items too, which returns the value instead of storing
            // it in the port.
            port.setVariantFrom(record, false);
        }
        // If no mutated record were accepted, the rounds would have tested refusals alone and the
        // writing of decoded values not at all.
        QVERIFY(decoded > 0);
        port.clearData();
    }
};

QTEST_GUILESS_MAIN(tst_refusals)
#include "tst_refusals.moc"
