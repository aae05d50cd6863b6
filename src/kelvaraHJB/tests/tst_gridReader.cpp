/*
 * Feeds small text files to kelvaraStructuredGridReader and checks the grid it fills, or the
 * single warning it logs and the grid it leaves alone. Each data row travels as bytes through
 * writeFile() into a fresh temporary file, whose path goes to read(). Grids in the file tests are
 * filled beforehand, so a correct result cannot be confused with an untouched or half-written
 * grid. The remaining tests cover a reader without a grid, a missing file and the reader obtained
 * from its factory function.
 */
#include <QtTest>

#include "kelvaraHJBLogCapture.h"

#include <kelvaraHJB/kelvaraStructuredGrid>
#include <kelvaraHJB/kelvaraStructuredGridReader>

#include <QTemporaryDir>

using Coordinates = QVector<QVector<double>>;
// Lets QVariant hold the nested vector, which addColumn and QFETCH need for the coordinates
// column.
Q_DECLARE_METATYPE(Coordinates)

namespace {

// These texts are compared in full, so a changed wording in the reader has to be repeated here.
const QString minMax = QStringLiteral(
    "Minimum value must be lower than maximum value in file of StructuredGridReader node. Nothing is done");
const QString count = QStringLiteral(
    "Number of points must be greater than 1 in file of StructuredGridReader node. Nothing is done");
const QString finiteMessage =
    QStringLiteral("Minimum and maximum values must be finite numbers with a finite difference in "
                   "file of StructuredGridReader node. Nothing is done");
const QString distinctMessage =
    QStringLiteral("Minimum and maximum values must lie far enough apart for distinct coordinates in "
                   "file of StructuredGridReader node. Nothing is done");

// Global because qInstallMessageHandler takes a plain function pointer, which cannot carry a test
// object along.
QStringList debugMessages;
void recordMessage(QtMsgType, const QMessageLogContext &, const QString &message)
{
    debugMessages << message;
}

// A grid of three dimensions that a rejected file must leave as it is.
void fillThreeDimensions(kelvaraStructuredGrid &grid)
{
    grid.setNumberOfDimensions(3);
    for (int d = 0; d < 3; ++d) {
        grid.setDimensionName(d, QStringLiteral("old%1").arg(d));
        grid.setNumberOfPoints(d, 2);
        moxContainerVector<double> values(2);
        // Values differ by dimension, for example 2 and 3 for d = 2, so mixed-up dimensions would
        // show.
        values[0] = d;
        values[1] = d + 1.0;
        grid.setCoordinates(d, values);
    }
}

} // namespace

class tst_gridReader : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls the function with the _data suffix first, then runs its partner once for each
    // row.
    void readsGoodFiles_data();
    void readsGoodFiles();
    void refusesBadRecords_data();
    void refusesBadRecords();
    void noGridSet();
    void missingFile();
    void plugInIdentity();

private:
    QString writeFile(const QByteArray &content);
    QTemporaryDir m_dir;
    // Shared by all tests on this object; numbers the files so that no row overwrites another's.
    int m_files = 0;
};

QString tst_gridReader::writeFile(const QByteArray &content)
{
    const QString path = m_dir.filePath(QStringLiteral("grid%1.txt").arg(m_files++));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        qFatal("cannot write fixture");
    file.write(content);
    // The QFile destructor closes and flushes the file on return, so the caller can read the
    // complete content from the path.
    return path;
}

void tst_gridReader::readsGoodFiles_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<Coordinates>("coordinates");

    // Both ends count as points: three points from 0 to 1 give a step of 1 / (3 - 1) = 0.5.
    QTest::newRow("one record, line end")
        << QByteArray("x 0 1 3\n") << QStringList{"x"} << Coordinates{{0, 0.5, 1}};
    QTest::newRow("one record, no line end")
        << QByteArray("x 0 1 3") << QStringList{"x"} << Coordinates{{0, 0.5, 1}};
    QTest::newRow("two records") << QByteArray("x 0 1 3\ny -1 1 2\n") << QStringList{"x", "y"}
                                 << Coordinates{{0, 0.5, 1}, {-1, 1}};
    QTest::newRow("CR LF and blank lines") << QByteArray("x 0 1 3\r\n\r\n\r\n  y   -1   1   2\r\n")
                                           << QStringList{"x", "y"} << Coordinates{{0, 0.5, 1}, {-1, 1}};
    QTest::newRow("comment after the count") << QByteArray("x 0 1 3 points along x\ny -1 1 2 # two\n")
                                             << QStringList{"x", "y"} << Coordinates{{0, 0.5, 1}, {-1, 1}};
    QTest::newRow("exponents and signs")
        << QByteArray("s -2e1 +2.0E1 3\n") << QStringList{"s"} << Coordinates{{-20, 0, 20}};
}

void tst_gridReader::readsGoodFiles()
{
    QFETCH(QByteArray, content);
    QFETCH(QStringList, names);
    QFETCH(Coordinates, coordinates);

    kelvaraStructuredGrid grid;
    // The old three dimensions must be replaced, not extended: a one-record file has to bring the
    // count down to 1.
    fillThreeDimensions(grid);
    kelvaraStructuredGridReader reader;
    reader.setStructuredGrid(&grid);
    QCOMPARE(reader.structuredGrid(), &grid);
    QVERIFY(reader.read(writeFile(content)));

    QCOMPARE(grid.numberOfDimensions(), names.count());
    for (int d = 0; d < names.count(); ++d) {
        QCOMPARE(grid.dimensionName(d), names.at(d));
        // QCOMPARE needs the same type on both sides, hence the cast of the container's count.
        QCOMPARE(grid.numberOfPoints(d), static_cast<long long>(coordinates.at(d).count()));
        QCOMPARE(grid.coordinates(d).count(), static_cast<long long>(coordinates.at(d).count()));
        for (int k = 0; k < coordinates.at(d).count(); ++k)
            QCOMPARE(grid.coordinate(d, k), coordinates.at(d).at(k));
    }
}

void tst_gridReader::refusesBadRecords_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("message");

    QTest::newRow("empty file") << QByteArray() << minMax;
    QTest::newRow("minimum equals maximum") << QByteArray("x 1 1 3\n") << minMax;
    QTest::newRow("minimum above maximum") << QByteArray("x 2 1 3\n") << minMax;
    // With "low" read as 0, the minimum equals the maximum of 0.
    QTest::newRow("text minimum reads as 0") << QByteArray("x low 0 3\n") << minMax;
    QTest::newRow("both checks fail, min/max first") << QByteArray("x 1 1 1\n") << minMax;
    QTest::newRow("one point") << QByteArray("x 0 1 1\n") << count;
    QTest::newRow("fractional count") << QByteArray("x 0 1 3.5\n") << count;
    QTest::newRow("missing count") << QByteArray("x 0 1\n") << count;
    // 4294967298 is 2^32 + 2, so cutting it to 32 bits would yield 2, an acceptable count.
    QTest::newRow("count beyond 32 bits") << QByteArray("x 0 1 4294967298\n") << count;
    // The first record is valid, so the grid must stay unchanged until the later records have
    // passed too.
    QTest::newRow("second record fails") << QByteArray("x 0 1 3\ny 0 1 0\n") << count;
    QTest::newRow("minimum -inf") << QByteArray("x -inf 1 3\n") << finiteMessage;
    QTest::newRow("maximum inf") << QByteArray("x 0 inf 3\n") << finiteMessage;
    // Comparisons with NaN are false, so "minimum below maximum" fails before finiteness matters;
    // -inf < 1 holds and reaches the finite check.
    QTest::newRow("minimum nan") << QByteArray("x nan 1 3\n") << minMax;
    // Both bounds are finite, but their difference of 2e308 exceeds the largest double, about
    // 1.8e308.
    QTest::newRow("difference overflows") << QByteArray("x -1e308 1e308 3\n") << finiteMessage;
    // Neighbouring coordinates would come out equal.
    QTest::newRow("range of one ulp, three points")
        << QByteArray("x 1 1.0000000000000002 3\n") << distinctMessage;
    // 5e-324 is the smallest positive double, so no middle coordinate fits between it and 0.
    QTest::newRow("subnormal range") << QByteArray("x 0 5e-324 3\n") << distinctMessage;
    // Doubles just above 1e16 lie 2 apart, so this range of 10 holds only 6 distinct values for
    // 100 points.
    QTest::newRow("narrow range at a large offset")
        << QByteArray("x 0 1 2\ny 1e16 1.000000000000001e16 100\n") << distinctMessage;
    QTest::newRow("huge count") << QByteArray("x 0 1 2000000000\n")
                                << QStringLiteral("Number of points must be at most 10000000 in file of "
                                                  "StructuredGridReader node. Nothing is done");
    // Each count is exactly at the limit for one dimension; the total is their product, 10^14, not
    // their sum of 20000000, which would pass.
    QTest::newRow("huge total") << QByteArray("x 0 1 10000000\ny 0 1 10000000\n")
                                << QStringLiteral(
                                       "Total number of points must be at most 2147483647 in file of "
                                       "StructuredGridReader node. Nothing is done");
}

void tst_gridReader::refusesBadRecords()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, message);

    kelvaraStructuredGrid grid;
    fillThreeDimensions(grid);
    kelvaraStructuredGridReader reader;
    reader.setStructuredGrid(&grid);
    const QString path = writeFile(content);
    QStringList warnings;
    {
        kelvaraHJBLogCapture capture(moxLog::Warn);
        QVERIFY(!reader.read(path));
        warnings = capture.messages(QStringLiteral("WARN"));
    }
    // Comparing the whole list also proves that a file failing several checks gives just one
    // warning.
    QCOMPARE(warnings, QStringList{message});

    QCOMPARE(grid.numberOfDimensions(), 3);
    for (int d = 0; d < 3; ++d) {
        QCOMPARE(grid.dimensionName(d), QStringLiteral("old%1").arg(d));
        QCOMPARE(grid.numberOfPoints(d), 2LL);
        QCOMPARE(grid.coordinate(d, 0), double(d));
        QCOMPARE(grid.coordinate(d, 1), d + 1.0);
    }
}

void tst_gridReader::noGridSet()
{
    kelvaraStructuredGridReader reader;
    debugMessages.clear();
    QStringList warnings;
    const QtMessageHandler former = qInstallMessageHandler(recordMessage);
    {
        kelvaraHJBLogCapture capture(moxLog::Warn);
        // A missing file would cause a debug message, as missingFile() expects, so silence shows
        // that the grid is checked first.
        QVERIFY(!reader.read(m_dir.filePath(QStringLiteral("does-not-exist.txt"))));
        warnings = capture.messages(QStringLiteral("WARN"));
    }
    qInstallMessageHandler(former);
    QCOMPARE(warnings, QStringList{QStringLiteral(
                           "You must set the grid first using setStructuredGrid method. Nothing is done")});
    QVERIFY(debugMessages.isEmpty()); // the file was not opened
}

void tst_gridReader::missingFile()
{
    kelvaraStructuredGrid grid;
    fillThreeDimensions(grid);
    kelvaraStructuredGridReader reader;
    reader.setStructuredGrid(&grid);
    const QString path = m_dir.filePath(QStringLiteral("missing.txt"));
    // Must precede read(): it announces the expected message, and the test fails if that message
    // never arrives.
    QTest::ignoreMessage(QtDebugMsg, qPrintable(QStringLiteral("Unable to read file \"%1\"").arg(path)));
    QVERIFY(!reader.read(path));
    QCOMPARE(grid.numberOfDimensions(), 3);
}

void tst_gridReader::plugInIdentity()
{
    // The scoped pointer takes ownership of the created reader and deletes it at the end of the
    // test.
    QScopedPointer<moxAbstractDataReader> reader(createKelvaraStructuredGridReader());
    QVERIFY(reader->description().isEmpty());
    QVERIFY(reader->handled().isEmpty());
    // The list form forwards a single file to read(const QString&).
    kelvaraStructuredGrid grid;
    // The cast relies on the factory creating exactly this reader type, since the pointer is held
    // as the abstract base.
    static_cast<kelvaraStructuredGridReader *>(reader.data())->setStructuredGrid(&grid);
    QVERIFY(reader->read(QStringList{writeFile("x 0 1 3\n")}));
    QCOMPARE(grid.numberOfDimensions(), 1);
}

// Supplies main() with a QCoreApplication, so no display is needed. The moc include below is
// required because the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(tst_gridReader)
#include "tst_gridReader.moc"
