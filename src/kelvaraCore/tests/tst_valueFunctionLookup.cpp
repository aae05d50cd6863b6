// The value-function lookup of the optimal control: the cell chosen for a state, clamping, the block
// read, and the same results whether the file stays open with cell reads or each lookup reads a block.

#include <kelvaraCore/kelvaraValueFunctionFile>
#include <kelvaraCore/kelvaraValueFunctionLookup>

#include <QTemporaryDir>
#include <QtTest>

namespace {

// The axes are unevenly spaced on purpose of the checks: emission steps are 1, 2 and 3, spot steps
// 10 and 20, so a spacing taken from the wrong cell gives a different result.
const QVector<double> emission{0.0, 1.0, 3.0, 6.0};
const QVector<double> spot{10.0, 20.0, 40.0};
const int blocks = 3;

// Value (i, j) of block k.
double value(int k, int i, int j)
{
    // Each index has its own weight, so a mixed-up block, row or column shows in the number:
    // value(1, 1, 1) is 1000 + 10 + 100 + 0.5 = 1110.5. The product term makes the emission slope
    // vary with spot.
    return 1000.0 * k + 10.0 * i + 100.0 * j + 0.5 * i * j;
}

bool writeFixture(const QString &path)
{
    kelvaraValueFunctionFile file;
    if (!file.create(path, emission.constData(), emission.size(), spot.constData(), spot.size(), blocks))
        return false;
    // One buffer serves all blocks, since each pass of the loop overwrites every element before it
    // is written.
    QVector<double> block(emission.size() * spot.size());
    for (int k = 0; k < blocks; ++k) {
        // Emission runs fastest: value (1, 2) goes to index 2 * 4 + 1 = 9. The blocks carry no
        // index in the call, so they must be written in ascending k.
        for (int j = 0; j < spot.size(); ++j)
            for (int i = 0; i < emission.size(); ++i)
                block[j * emission.size() + i] = value(k, i, j);
        if (!file.writeBlock(block.constData(), block.size()))
            return false;
    }
    return file.finish();
}

} // namespace

class tst_valueFunctionLookup : public QObject
{
    Q_OBJECT

private:
    // The directory is deleted with the test object, and every file the tests write into it goes
    // too.
    QTemporaryDir m_dir;
    QString m_path;

private slots:
    // Qt Test runs this slot before the others, and a failure here skips them, so they can rely on
    // m_path naming a complete file.
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_path = m_dir.filePath(QStringLiteral("fixture.vf"));
        QVERIFY(writeFixture(m_path));
    }

    // Each row gives a state and the cell expected for it: i and j are the lower nodes, t the
    // weight of the upper spot node. Spot 30 lies between 20 and 40, so t = (30 - 20) / (40 - 20)
    // = 0.5.
    void cells_data()
    {
        QTest::addColumn<int>("block");
        QTest::addColumn<double>("E");
        QTest::addColumn<double>("S");
        QTest::addColumn<int>("i");
        QTest::addColumn<int>("j");
        QTest::addColumn<double>("t");
        QTest::newRow("interior") << 1 << 2.0 << 30.0 << 1 << 1 << 0.5;
        // A state exactly on an emission node belongs to the cell below it: 3.0 is node 2, so i is
        // 1. Node 0 has no cell below and stays in cell 0.
        QTest::newRow("emission on interior node 2") << 0 << 3.0 << 15.0 << 1 << 0 << 0.5;
        QTest::newRow("emission on node 0") << 2 << 0.0 << 15.0 << 0 << 0 << 0.5;
        QTest::newRow("emission below the axis") << 0 << -4.0 << 15.0 << 0 << 0 << 0.5;
        // Emission outside the axis takes the nearest edge cell; four nodes make three cells, so
        // 9.0 ends in cell 2.
        QTest::newRow("emission above the axis") << 0 << 9.0 << 15.0 << 2 << 0 << 0.5;
        // Spot is clamped, not extrapolated: t stays at 0 below the first node and at 1 above the
        // last.
        QTest::newRow("spot below the axis: first node") << 1 << 2.0 << 3.0 << 1 << 0 << 0.0;
        QTest::newRow("spot above the axis: last node") << 1 << 2.0 << 99.0 << 1 << 1 << 1.0;
        // Spot 20 is the upper end of cell 0 with t = 1, not the lower end of cell 1 with t = 0.
        QTest::newRow("spot on interior node 1") << 2 << 2.0 << 20.0 << 1 << 0 << 1.0;
    }

    // U0 at emission node i, linear in spot; dU/dE over the cell divided by the first axis spacing.
    void cells()
    {
        QFETCH(int, block);
        QFETCH(double, E);
        QFETCH(double, S);
        QFETCH(int, i);
        QFETCH(int, j);
        QFETCH(double, t);
        // The interior row gives U0 = (1110.5 + 1211) / 2 = 1160.75 and U1 = (1121 + 1222) / 2 =
        // 1171.5. The difference 10.75 is divided by the first spacing, 1, although this cell is 2
        // wide.
        const double U0 = (1.0 - t) * value(block, i, j) + t * value(block, i, j + 1);
        const double U1 = (1.0 - t) * value(block, i + 1, j) + t * value(block, i + 1, j + 1);
        const double dUdE = (U1 - U0) / (emission[1] - emission[0]);

        // Both lookups are new for every row, so the byte counts below belong to a single
        // evaluation.
        kelvaraValueFunctionLookup cellReads(kelvaraValueFunctionLookup::Access::KeptOpenCell);
        kelvaraValueFunctionLookup blockReads(kelvaraValueFunctionLookup::Access::ReopenedBlock);
        QVERIFY2(cellReads.open(m_path), qPrintable(cellReads.errorString()));
        QVERIFY2(blockReads.open(m_path), qPrintable(blockReads.errorString()));
        QCOMPARE(cellReads.count(), blocks);
        double gotU0 = 0.0, gotDUdE = 0.0, otherU0 = 0.0, otherDUdE = 0.0;
        QVERIFY(cellReads.evaluate(block, E, S, &gotDUdE, &gotU0));
        QVERIFY(blockReads.evaluate(block, E, S, &otherDUdE, &otherU0));
        // QCOMPARE on doubles allows a small relative difference, which leaves room for another
        // order of arithmetic; the comparison of the two access modes uses == because it must be
        // exact.
        QCOMPARE(gotU0, U0);
        QCOMPARE(gotDUdE, dUdE);
        // Bit for bit the same values either way; only the bytes read differ.
        QVERIFY(otherU0 == gotU0 && otherDUdE == gotDUdE);
        // A cell read fetches its four corner doubles, 4 * 8 = 32 bytes; a block read fetches 4 *
        // 3 doubles, 96 bytes.
        QCOMPARE(cellReads.bytesRead(), 32LL);
        QCOMPARE(blockReads.bytesRead(), 8LL * emission.size() * spot.size());
    }

    void refusedReads()
    {
        kelvaraValueFunctionFile file;
        double values[4];
        QVERIFY(!file.readCell(0, 0, 0, values));
        QVERIFY(file.errorString().contains(QStringLiteral("not open for reading")));
        QVERIFY(file.open(m_path));
        // This is the last valid cell in every index. Its corners come back with emission varying
        // first: (2, 1), (3, 1), (2, 2), (3, 2).
        QVERIFY(file.readCell(2, 2, 1, values));
        QCOMPARE(values[0], value(2, 2, 1));
        QCOMPARE(values[1], value(2, 3, 1));
        QCOMPARE(values[2], value(2, 2, 2));
        QCOMPARE(values[3], value(2, 3, 2));
        QVERIFY(!file.readCell(3, 0, 0, values));
        QVERIFY(file.errorString().contains(QStringLiteral("block 3 is outside 0 .. 2")));
        // Index 3 is a valid emission node but not a valid cell, since the cell would need node 4.
        QVERIFY(!file.readCell(0, 3, 0, values));
        QVERIFY(file.errorString().contains(QStringLiteral("cell (3, 0) is outside the 4 x 3 grid")));
        QVERIFY(!file.readCell(0, 0, -1, values));

        kelvaraValueFunctionLookup lookup;
        double U0 = 0.0, dUdE = 0.0;
        QVERIFY(!lookup.evaluate(0, 1.0, 15.0, &dUdE, &U0));
        QVERIFY(!lookup.open(m_dir.filePath(QStringLiteral("missing.vf"))));
        QVERIFY(lookup.errorString().contains(QStringLiteral("missing.vf")));
        QVERIFY(!lookup.isOpen());
        // The same object must open a good file after a failed open.
        QVERIFY(lookup.open(m_path));
        // The block count itself is the first index out of range, here 3.
        QVERIFY(!lookup.evaluate(blocks, 1.0, 15.0, &dUdE, &U0));
        QVERIFY(lookup.errorString().contains(QStringLiteral("block 3 is outside")));
    }

    // A file cut short after the check: the lookup of the lost block fails and names the file. The
    // blocks of 40 x 40 values lie beyond what the reader's buffer holds after the header.
    void fileShortenedAfterTheCheck_data()
    {
        QTest::addColumn<bool>("kept");
        QTest::newRow("kept open, cell reads") << true;
        QTest::newRow("reopened, block reads") << false;
    }

    void fileShortenedAfterTheCheck()
    {
        QFETCH(bool, kept);
        const QString path = m_dir.filePath(QStringLiteral("shortened.vf"));
        const int n = 40;
        QVector<double> axis(n), block(n * n, 1.0);
        for (int k = 0; k < n; ++k)
            axis[k] = k;
        kelvaraValueFunctionFile writer;
        QVERIFY(writer.create(path, axis.constData(), n, axis.constData(), n, blocks));
        for (int k = 0; k < blocks; ++k)
            QVERIFY(writer.writeBlock(block.constData(), block.size()));
        QVERIFY(writer.finish());
        kelvaraValueFunctionLookup lookup(kept ? kelvaraValueFunctionLookup::Access::KeptOpenCell
                                               : kelvaraValueFunctionLookup::Access::ReopenedBlock);
        QVERIFY(lookup.open(path));
        QFile file(path);
        // 8 * 40 * 40 = 12800 bytes is the size of one block of doubles. The cut comes after
        // open() has succeeded, so only the later read can notice it.
        QVERIFY(file.resize(file.size() - 8 * n * n));
        double U0 = 0.0, dUdE = 0.0;
        // Block 2 is within the count and the state within both axes, which leaves the lost bytes
        // as the reason for the failure.
        QVERIFY(!lookup.evaluate(blocks - 1, 1.0, 15.0, &dUdE, &U0));
        QVERIFY2(lookup.errorString().contains(path), qPrintable(lookup.errorString()));
    }
};

// The tests need no display, so the main function creates a QCoreApplication. The moc file is
// included below because the Q_OBJECT class is declared in this source file.
QTEST_GUILESS_MAIN(tst_valueFunctionLookup)
#include "tst_valueFunctionLookup.moc"
