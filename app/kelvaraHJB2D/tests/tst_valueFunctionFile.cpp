// The value-function file: byte layout of the writer, and a reader that refuses every file whose
// header, count or length is wrong.

#include <kelvaraCore/kelvaraValueFunctionFile>

#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

#include <cstring>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Builds the four file bytes by hand, lowest byte first on every host, so that the expected bytes
// do not depend on the class under test: 3 becomes 03 00 00 00 and -1 becomes FF FF FF FF.
QByteArray int32(qint32 v)
{
    QByteArray bytes(4, '\0');
    qToLittleEndian(v, bytes.data());
    return bytes;
}

// The bit pattern is copied into an integer of the same size, because the byte order conversion
// must not change the value: the sign of -0.0 survives, and 1.0 gives six zero bytes, then F0 3F.
QByteArray float64(double v)
{
    quint64 bits;
    std::memcpy(&bits, &v, 8);
    QByteArray bytes(8, '\0');
    qToLittleEndian(bits, bytes.data());
    return bytes;
}

// Plain concatenation with no count in front; file() writes the axis counts itself, and blocks
// carry none.
QByteArray doubles(const QVector<double> &values)
{
    QByteArray bytes;
    for (double v : values)
        bytes += float64(v);
    return bytes;
}

// The header of a 3 x 2 grid followed by `count` and the given blocks.
QByteArray file(qint32 count, const QVector<QVector<double>> &blocks)
{
    // 4 + 24 + 4 + 16 + 4 = 52 bytes of header. The count is written as given and not checked
    // against the blocks, which lets the bad-file rows announce more or fewer blocks than follow.
    QByteArray bytes = int32(3) + doubles({0.0, 0.5, 1.0}) + int32(2) + doubles({10.0, 20.0}) + int32(count);
    for (const QVector<double> &block : blocks)
        bytes += doubles(block);
    return bytes;
}

// Opening with WriteOnly alone truncates, so a shorter row leaves no tail of an earlier one in a
// reused path. The file is flushed and closed on return, before the caller reads it back.
bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile out(path);
    return out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size();
}

// A file that cannot be opened gives the same empty array as an empty file; the callers compare
// with non-empty bytes, so either one fails the test.
QByteArray readBytes(const QString &path)
{
    QFile in(path);
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
}

const QVector<double> emission{0.0, 0.5, 1.0};
const QVector<double> spot{10.0, 20.0};
const QVector<double> block1{1, 2, 3, 4, 5, 6};
// Values that a lossy path would change: a negative, a number near the top of the double range and
// a negative zero, whose sign shows only when bytes are compared, since -0.0 == 0.0.
const QVector<double> block2{-1.5, 2.25, 1e300, -0.0, 7, 8};

} // namespace

// Qt Test calls the private slots in the order of their declaration, and a slot ending in _data
// supplies the rows for its namesake. All tests share one temporary directory, so each keeps to
// file names of its own.
class tst_valueFunctionFile : public QObject
{
    Q_OBJECT

private slots:
    void sizes();
    void writesTheLayout();
    void failedWriteKeepsTheOldFile();
    void replacesTheTarget_data();
    void replacesTheTarget();
    void refusesBadWriterInput();
    void refusedCommitKeepsItsReason();
    void appendsBlocks();
    void readsBlocksAndTimeLevels();
    void refusesBadFiles_data();
    void refusesBadFiles();

private:
    QTemporaryDir dir;
};

void tst_valueFunctionFile::sizes()
{
    // 3 x 2 points and 4 steps: 4 + 24 + 4 + 16 + 4 + 4 x 48 bytes.
    QCOMPARE(kelvaraValueFunctionFile::fileSize(3, 2, 4), 244LL);
    QCOMPARE(kelvaraValueFunctionFile::headerSize(3, 2), 52LL);
    // No steps is a valid file that consists of the header alone.
    QCOMPARE(kelvaraValueFunctionFile::fileSize(3, 2, 0), 52LL);
    // An axis needs at least one point; -1 marks a size that does not exist.
    QCOMPARE(kelvaraValueFunctionFile::headerSize(0, 2), -1LL);
    QCOMPARE(kelvaraValueFunctionFile::fileSize(3, 2, -1), -1LL);
    // The true size, about 8 x 2^93 bytes, does not fit 64 bits: the result has to be -1 and not a
    // wrapped number that looks usable.
    QCOMPARE(kelvaraValueFunctionFile::fileSize(INT_MAX, INT_MAX, INT_MAX), -1LL);
}

void tst_valueFunctionFile::writesTheLayout()
{
    const QString path = dir.filePath("layout.vf");
    kelvaraValueFunctionFile writer;
    QVERIFY(writer.create(path, emission.constData(), 3, spot.constData(), 2, 2));
    QVERIFY(writer.writeBlock(block1.constData(), 6));
    QVERIFY(writer.writeBlock(block2.constData(), 6));
    QCOMPARE(writer.blocksWritten(), 2LL);
    // Nothing replaces the target before the writer finishes.
    QVERIFY(!QFile::exists(path));
    QVERIFY2(writer.finish(), qPrintable(writer.errorString()));
    QCOMPARE(readBytes(path), file(2, {block1, block2}));
}

void tst_valueFunctionFile::failedWriteKeepsTheOldFile()
{
    const QString path = dir.filePath("kept.vf");
    QVERIFY(writeBytes(path, "old"));
    {
        // The inner scope destroys the writer before the old file is read back, so its clean-up is
        // part of what is tested.
        kelvaraValueFunctionFile writer;
        QVERIFY(writer.create(path, emission.constData(), 3, spot.constData(), 2, 1));
        // A block must hold 3 x 2 = 6 values; five are refused, and the message names the expected
        // number.
        QVERIFY(!writer.writeBlock(block1.constData(), 5));
        QVERIFY(writer.errorString().contains("6 values"));
        // Dropped without finish(): the old file stays.
    }
    QCOMPARE(readBytes(path), QByteArray("old"));
}

void tst_valueFunctionFile::replacesTheTarget_data()
{
    QTest::addColumn<bool>("fifo");
    QTest::newRow("regular file") << false;
    QTest::newRow("FIFO") << true;
}

// The replaced file is held open through the rename: its bytes stay as they were (a link shows them),
// and a FIFO in its place is not opened, which would wait for a writer.
void tst_valueFunctionFile::replacesTheTarget()
{
    QFETCH(bool, fifo);
    const QString path = dir.filePath(fifo ? "fifo.vf" : "replaced.vf");
    const QString link = path + ".link";
    if (fifo) {
        QCOMPARE(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    } else {
        QVERIFY(writeBytes(path, "old"));
        // A second hard link to the old file's data. Replacing the name leaves that data alone,
        // whereas writing into the existing file would change what the link shows. The local
        // variable hides the POSIX function, hence the leading colons.
        QCOMPARE(::link(QFile::encodeName(path).constData(), QFile::encodeName(link).constData()), 0);
    }
    kelvaraValueFunctionFile writer;
    QVERIFY(writer.create(path, emission.constData(), 3, spot.constData(), 2, 1));
    QVERIFY(writer.writeBlock(block1.constData(), 6));
    QVERIFY2(writer.finish(), qPrintable(writer.errorString()));
    // In the FIFO row this also shows that the name now belongs to a regular file with the
    // finished bytes.
    QCOMPARE(readBytes(path), file(1, {block1}));
    if (!fifo)
        QCOMPARE(readBytes(link), QByteArray("old"));
}

void tst_valueFunctionFile::refusesBadWriterInput()
{
    kelvaraValueFunctionFile writer;
    QVERIFY(!writer.create(dir.filePath("none/at/all.vf"), emission.constData(), 3, spot.constData(), 2, 1));
    QVERIFY(writer.errorString().contains("cannot be opened for writing"));
    QVERIFY(writer.errorString().startsWith(dir.filePath("none/at/all.vf")));
    // An existing directory is no valid target.
    QVERIFY(!writer.create(dir.path(), emission.constData(), 3, spot.constData(), 2, 1));
    QVERIFY(!writer.create(dir.filePath("a.vf"), emission.constData(), 0, spot.constData(), 2, 1));
    QVERIFY(!writer.create(dir.filePath("a.vf"), emission.constData(), 3, spot.constData(), 2, -1));
    QVERIFY(!writer.create(QString(), emission.constData(), 3, spot.constData(), 2, 1));
    // After the refused create() calls no file is open, so even a block of the right length is
    // refused, and finish() reports failure too.
    QVERIFY(!writer.writeBlock(block1.constData(), 6));
    QVERIFY(!writer.finish());
}

// Every block written, then the rename into the directory refused (the target became a directory): the
// failure says the directory did not take the file, with the rename's own errno, not "Unknown error".
void tst_valueFunctionFile::refusedCommitKeepsItsReason()
{
    const QString path = dir.filePath("taken.vf");
    kelvaraValueFunctionFile writer;
    QVERIFY(writer.create(path, emission.constData(), 3, spot.constData(), 2, 1));
    QVERIFY(writer.writeBlock(block1.constData(), 6));
    // This has to come after create(), which refuses a path that is already a directory. The
    // writer has not touched the target by then, so the name is still free, and the rename in
    // finish() meets a non-empty directory.
    QVERIFY(QDir().mkpath(path + "/inside"));
    QVERIFY(!writer.finish());
    QVERIFY2(writer.systemError() != 0, qPrintable(writer.errorString()));
    // The expected text is built from the writer's stored error number, because errno itself may
    // have been changed by later calls.
    QCOMPARE(writer.errorString(),
             path + ": every block was written, but the directory did not take the finished file (" +
                 QString::fromLocal8Bit(std::strerror(writer.systemError())) + "); the old file is kept");
    QVERIFY(!writer.errorString().contains("Unknown error"));
    QVERIFY(QFileInfo(path).isDir());
}

void tst_valueFunctionFile::appendsBlocks()
{
    // A header with the count of all levels, then blocks appended one run at a time.
    const QString path = dir.filePath("appended.vf");
    kelvaraValueFunctionFile writer;
    QVERIFY(writer.create(path, emission.constData(), 3, spot.constData(), 2, 2));
    QVERIFY(writer.writeBlock(block1.constData(), 6));
    // finish() accepts fewer blocks than announced: here one of two. Until the second is appended,
    // the file has 100 bytes where its header asks for 148.
    QVERIFY(writer.finish());
    // The same object is used again after finish(). The header is left as it is, so the result
    // equals a file written in one go.
    QVERIFY(writer.append(path, 6));
    QVERIFY(writer.writeBlock(block2.constData(), 6));
    QVERIFY(writer.finish());
    QCOMPARE(readBytes(path), file(2, {block1, block2}));
    QVERIFY(!writer.append(dir.filePath("none/x.vf")));
}

void tst_valueFunctionFile::readsBlocksAndTimeLevels()
{
    const QString path = dir.filePath("read.vf");
    QVERIFY(writeBytes(path, file(2, {block1, block2})));
    kelvaraValueFunctionFile reader;
    QVERIFY2(reader.open(path), qPrintable(reader.errorString()));
    QCOMPARE(reader.numberOfEmissionPoints(), 3);
    QCOMPARE(reader.numberOfSpotPoints(), 2);
    QCOMPARE(reader.count(), 2);
    QCOMPARE(reader.emission(), emission);
    QCOMPARE(reader.spot(), spot);
    QVector<double> values(6);
    QVERIFY(reader.readBlock(1, values.data()));
    QCOMPARE(values, block2);
    // Blocks run backwards in time: the last one is time level 0.
    QVERIFY(reader.readTimeLevel(0, values.data()));
    QCOMPARE(values, block2);
    // With two blocks, level 1 is block 2 - 1 - 1 = 0.
    QVERIFY(reader.readTimeLevel(1, values.data()));
    QCOMPARE(values, block1);
    QVERIFY(!reader.readBlock(2, values.data()));
    QVERIFY(!reader.readBlock(-1, values.data()));
    // The message gives the valid range for two blocks and belongs to the last refused call, the
    // one with -1.
    QVERIFY(reader.errorString().contains("outside 0 .. 1"));
}

void tst_valueFunctionFile::refusesBadFiles_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("message");

    // 148 bytes: the emission axis ends at 28, the spot axis at 48, the header at 52, and each
    // block takes 48. The cuts below fall on these borders, except the one at 20, which leaves two
    // of three emission coordinates.
    const QByteArray good = file(2, {block1, block2});
    QTest::newRow("empty") << QByteArray() << "before the emission point count";
    QTest::newRow("zero emission points")
        << int32(0) + good.mid(4) << "emission point count 0 is not positive";
    // Only the count is present, so it must be judged before any coordinate is asked for.
    QTest::newRow("negative emission points") << int32(-3) << "emission point count -3 is not positive";
    // The count is positive but would need about 17 GB of coordinates; the reader has to report
    // the short file.
    QTest::newRow("huge emission count") << int32(INT_MAX) + good.mid(4) << "before the 2147483647 emission";
    QTest::newRow("cut in the axes") << good.left(20) << "before the 3 emission coordinates";
    QTest::newRow("no spot count") << good.left(28) << "before the spot point count";
    QTest::newRow("zero spot points") << good.left(28) + int32(0) << "spot point count 0 is not positive";
    QTest::newRow("no block count") << good.left(48) << "before the block count";
    QTest::newRow("negative count") << good.left(48) + int32(-1) << "block count -1 is negative";
    QTest::newRow("one block short") << good.left(good.size() - 48) << "the file holds 100 bytes";
    // Three blocks need 52 + 3 x 48 = 196 bytes, but only 148 are there. The next row is the
    // opposite case, 100 announced against 148.
    QTest::newRow("count too high") << file(3, {block1, block2}) << "announces 3 blocks";
    QTest::newRow("count too low") << file(1, {block1, block2}) << "announces 1 blocks";
    QTest::newRow("trailing byte") << good + "x"
                                   << "the file holds 149 bytes";
}

void tst_valueFunctionFile::refusesBadFiles()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);
    const QString path = dir.filePath("bad.vf");
    QVERIFY(writeBytes(path, bytes));
    kelvaraValueFunctionFile reader;
    QVERIFY(!reader.open(path));
    QVERIFY2(reader.errorString().contains(message), qPrintable(reader.errorString()));
    // A refused file leaves no blocks behind, so block 0 is out of reach as well.
    QCOMPARE(reader.count(), 0);
    QVector<double> values(6);
    QVERIFY(!reader.readBlock(0, values.data()));

    // The same reader tries again after a failure, and its message must be that of the new
    // attempt.
    QVERIFY(!reader.open(dir.filePath("missing.vf")));
    QVERIFY(reader.errorString().contains("cannot be opened for reading"));
}

// Runs on a QCoreApplication, so this test needs no display.
QTEST_GUILESS_MAIN(tst_valueFunctionFile)
#include "tst_valueFunctionFile.moc"
