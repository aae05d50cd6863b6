/*
 * Checks the two ways a value-function file can be too short: a write cut off by a size limit, and
 * a header that promises more values than the file holds. The first test needs the writer to leave
 * the old file untouched; the second builds headers byte by byte and needs the reader to refuse
 * them with a message and empty axes.
 */
#include <kelvaraCore/kelvaraValueFunctionFile>

#include "moxCore/tests/moxFileSizeLimit.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

#include <climits>
#include <cstring>

namespace {

// The file stores numbers in little-endian order, so the bytes are swapped on a big-endian host.
QByteArray int32(qint32 value)
{
    const qint32 le = qToLittleEndian(value);
    return QByteArray(reinterpret_cast<const char *>(&le), 4);
}

QByteArray double64(double value)
{
    // The bits go through an integer because the byte order conversion must not handle a
    // half-swapped pattern as a double.
    quint64 bits;
    std::memcpy(&bits, &value, 8);
    bits = qToLittleEndian(bits);
    return QByteArray(reinterpret_cast<const char *>(&bits), 8);
}

} // namespace

// Headers whose counts sum past 32 bits: the reader refuses them with a message instead of allocating.
class tst_valueFunctionFileHeader : public QObject
{
    Q_OBJECT

private slots:
    // A new file the file-size limit cuts short fails at finish and the old file stays.
    void shortWriteKeepsTheOldFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("v.bin"));
        {
            // The inner scope closes the file, so "old" is on disk before the writer starts.
            QFile old(path);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("old");
        }
        const double axis[2] = {0.0, 1.0};
        const double values[4] = {1.0, 2.0, 3.0, 4.0};
        // The axes and the block alone take 16 + 16 + 32 = 64 bytes, so the counts push the file
        // over the limit.
        const int answer = moxRunWithFileSizeLimit(64, [&] {
            kelvaraValueFunctionFile file;
            if (!file.create(path, axis, 2, axis, 2, 1) || !file.writeBlock(values, 4))
                return false;
            return file.finish();
        });
        QCOMPARE(answer, 0);
        QFile kept(path);
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), QByteArray("old"));
    }

    void countsBeyondTheFileAreRefused_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        // 1 + INT_MAX does not fit in an int, and the file stops right after the count, at 4 + 8 +
        // 4 bytes.
        QTest::newRow("nE 1, nS INT_MAX, 16 bytes") << int32(1) + double64(0.5) + int32(INT_MAX);
        QTest::newRow("nE 1, nS INT_MAX, one spot value")
            << int32(1) + double64(0.5) + int32(INT_MAX) + double64(1) + int32(0);
        // Here 2 + (INT_MAX - 1) is again one more than an int can hold.
        QTest::newRow("nE 2, nS INT_MAX - 1") << int32(2) + double64(0) + double64(1) + int32(INT_MAX - 1);
    }

    void countsBeyondTheFileAreRefused()
    {
        QFETCH(QByteArray, bytes);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath("huge.vf");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(bytes), qint64(bytes.size()));
        // Closing flushes the bytes, so the reader sees the full header.
        file.close();

        kelvaraValueFunctionFile reader;
        QVERIFY(!reader.open(path));
        QVERIFY2(reader.errorString().startsWith(path + ": the file ends before the "),
                 qPrintable(reader.errorString()));
        // A refused open must not leave the announced counts behind.
        QCOMPARE(reader.numberOfSpotPoints(), 0);
        QCOMPARE(reader.numberOfEmissionPoints(), 0);
    }
};

QTEST_APPLESS_MAIN(tst_valueFunctionFileHeader)
#include "tst_valueFunctionFileHeader.moc"
