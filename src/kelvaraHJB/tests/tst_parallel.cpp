// The split of the HJB loops over threads: the thread count and its default, parts that cover the range
// once in fixed places, calls from inside a part, and a failure inside a part.

#include <kelvaraHJB/kelvaraHJBParallel>

#include <QThread>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <atomic>
#include <stdexcept>
#include <vector>

// Checks how kelvaraHJBParallel splits loops over threads, from the number of parts up to block
// sums and norms built on the split. Most tests set a thread count, run a loop whose parts record
// what they did in atomics or in slots of their own, and look at the records on the calling thread
// once the loop has returned. Many tests repeat runs or change their size, since the worker
// threads carry over from run to run. The thread count is shared by the whole program, so it is
// put back after each test. The numeric tests compare bytes, because results must not depend on
// the thread count.
class tst_parallel : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this after each test function and each data row, also when a check failed, so
    // a count set by one test does not reach the next.
    void cleanup() { kelvaraHJBParallel::setThreadCount(0); }
    void threadCountDefault();
    void parts_data();
    void parts();
    void rangesCoverEachIndexOnce_data();
    void rangesCoverEachIndexOnce();
    void callFromInsideAPartRunsInTurn();
    void failureInAPartReachesTheCaller();
    void runsOfChangingSizeTakeEachPartOnce();
    void runsWithPassesOfChangingSizeTakeEachPartOnce();
    void passesFollowTheirPartsInOrder_data();
    void passesFollowTheirPartsInOrder();
    void failureInAPartBeforeAPassReachesTheCaller();
    void blockRangesGiveTheSumsOfBlocks_data();
    void blockRangesGiveTheSumsOfBlocks();
    void normScalesOnlyOverflowingSquares_data();
    void normScalesOnlyOverflowingSquares();
};

void tst_parallel::threadCountDefault()
{
    // The lower bound of 1 keeps the expected value usable should Qt report no positive number of
    // cores.
    const int ideal = std::max(1, QThread::idealThreadCount());
    QCOMPARE(kelvaraHJBParallel::threadCount(), ideal);
    kelvaraHJBParallel::setThreadCount(3);
    QCOMPARE(kelvaraHJBParallel::threadCount(), 3);
    // A negative count does not keep the 3 set before: it goes back to the default.
    kelvaraHJBParallel::setThreadCount(-2);
    QCOMPARE(kelvaraHJBParallel::threadCount(), ideal);
}

void tst_parallel::parts_data()
{
    QTest::addColumn<int>("threads");
    QTest::addColumn<long long>("count");
    QTest::addColumn<long long>("minimum");
    QTest::addColumn<int>("parts");
    // A single thread gets one part however long the range is, although 100000 parts of ten would
    // fit.
    QTest::newRow("one thread") << 1 << 1000000LL << 10LL << 1;
    // 19 / 10 = 1 in whole numbers: a second part would fall below the minimum of ten indices, so
    // the range stays whole.
    QTest::newRow("less than two parts") << 8 << 19LL << 10LL << 1;
    QTest::newRow("two parts") << 8 << 20LL << 10LL << 2;
    // The minimum would allow 1000000 / 10 = 100000 parts; the limit of four per thread cuts that
    // to 4 * 3 = 12.
    QTest::newRow("four per thread at most") << 3 << 1000000LL << 10LL << 12;
    // A minimum of 0 counts as 1 and must not become a divisor: five indices give five parts,
    // below the limit of 4 * 2 = 8.
    QTest::newRow("minimum below 1") << 2 << 5LL << 0LL << 5;
    // An empty range still has one part, so arrays sized by the part count have at least one
    // element.
    QTest::newRow("empty") << 4 << 0LL << 10LL << 1;
}

void tst_parallel::parts()
{
    QFETCH(int, threads);
    QFETCH(long long, count);
    QFETCH(long long, minimum);
    QFETCH(int, parts);
    kelvaraHJBParallel::setThreadCount(threads);
    QCOMPARE(kelvaraHJBParallel::parts(count, minimum), parts);
}

void tst_parallel::rangesCoverEachIndexOnce_data()
{
    QTest::addColumn<int>("threads");
    QTest::addColumn<long long>("count");
    // Neither 1001 nor 100003 divides evenly by the part counts of the threaded rows with fixed
    // counts, so the rounding of the bounds is tested too.
    QTest::newRow("1 thread") << 1 << 1001LL;
    QTest::newRow("2 threads") << 2 << 1001LL;
    QTest::newRow("7 threads") << 7 << 100003LL;
    QTest::newRow("more threads than cores") << 4 * std::max(1, QThread::idealThreadCount()) << 100003LL;
}

void tst_parallel::rangesCoverEachIndexOnce()
{
    QFETCH(int, threads);
    QFETCH(long long, count);
    kelvaraHJBParallel::setThreadCount(threads);
    // Must use the same count and minimum as the forRanges call below: the arrays indexed by part
    // are sized with it.
    const int parts = kelvaraHJBParallel::parts(count, 100);
    // Several runs in a row, as a solve calls its products.
    for (int run = 0; run < 20; ++run) {
        // Made anew for each run: atomics cannot be copied, so the vector is sized in its
        // constructor, which also sets the counters to 0.
        std::vector<std::atomic<int>> hits(static_cast<std::size_t>(count));
        std::vector<long long> begins(std::size_t(parts), -1), ends(std::size_t(parts), -1);
        // Each part writes its own element of begins and ends, so these can be plain values. The
        // hits are atomic because overlapping ranges, the very error looked for, would count one
        // index from two threads.
        kelvaraHJBParallel::forRanges(count, 100, [&](long long begin, long long end, int part) {
            begins[std::size_t(part)] = begin;
            ends[std::size_t(part)] = end;
            for (long long i = begin; i < end; ++i)
                ++hits[std::size_t(i)];
        });
        for (long long i = 0; i < count; ++i)
            QCOMPARE(hits[std::size_t(i)].load(), 1);
        for (int p = 0; p < parts; ++p) {
            // The bounds follow from the count and the part number, not from which thread comes
            // first. With 1001 indices in 8 parts, part 0 is 0 to 125 and part 7 is 875 to 1001,
            // the end excluded. Neighbours share a bound, so no index falls between them.
            QCOMPARE(begins[std::size_t(p)], p * count / parts);
            QCOMPARE(ends[std::size_t(p)], (p + 1) * count / parts);
        }
    }
}

void tst_parallel::callFromInsideAPartRunsInTurn()
{
    kelvaraHJBParallel::setThreadCount(4);
    std::atomic<long long> sum{0};
    kelvaraHJBParallel::forRanges(4000, 100, [&](long long begin, long long end, int) {
        // The inner range starts at 0 again, so begin + i gives back the outer index. The call is
        // made while the outer run still holds its parts, and must return without waiting for
        // them.
        kelvaraHJBParallel::forRanges(end - begin, 10, [&](long long b, long long e, int) {
            for (long long i = b; i < e; ++i)
                sum += begin + i;
        });
    });
    // Each index from 0 to 3999 added once gives 7998000; a skipped inner range would lower the
    // sum.
    QCOMPARE(sum.load(), 4000LL * 3999 / 2);
}

void tst_parallel::failureInAPartReachesTheCaller()
{
    kelvaraHJBParallel::setThreadCount(4);
    bool caught = false;
    try {
        kelvaraHJBParallel::forRanges(4000, 100, [](long long begin, long long, int) {
            // 4000 indices on four threads make 16 parts of 250. Parts 9 to 15 begin above 2000
            // and throw, so several failures can meet in one run, yet the caller sees one
            // exception. An exception that left a thread's own function would end the program
            // instead.
            if (begin > 2000)
                throw std::runtime_error("part failed");
        });
    } catch (const std::runtime_error &) {
        caught = true;
    }
    QVERIFY(caught);
    // The pool serves the next run.
    std::atomic<int> parts{0};
    // All 16 parts must run again: neither the failure nor parts left over from the failed run may
    // carry into this one.
    kelvaraHJBParallel::forRanges(4000, 100, [&](long long, long long, int) { ++parts; });
    QCOMPARE(parts.load(), kelvaraHJBParallel::parts(4000, 100));
}

// Many short runs whose part counts alternate, as a solver's vector loops and products give them:
// a thread still leaving one run must take no part of the next, so every part runs once and every
// run returns.
void tst_parallel::runsOfChangingSizeTakeEachPartOnce()
{
    kelvaraHJBParallel::setThreadCount(8);
    // Room for the largest run below, 19 parts; each run resets and checks just the counters it
    // uses.
    std::vector<std::atomic<int>> counts(32);
    // A flag instead of a check in the part, because QVERIFY there would return from the lambda
    // and not from the test.
    std::atomic<bool> misplaced{false};
    for (int run = 0; run < 20000; ++run) {
        // The sizes go 2, 19, 7 and start over, so a small run is followed by a much larger one
        // and a large one by a smaller.
        const int parts = run % 3 == 0 ? 2 : run % 3 == 1 ? 19 : 7;
        for (int p = 0; p < parts; ++p)
            counts[std::size_t(p)].store(0);
        // With as many indices as parts, each part holds one index equal to its own number, which
        // is what begin != part tests.
        kelvaraHJBParallel::forParts(parts, parts, [&](long long begin, long long, int part) {
            if (begin != part)
                misplaced = true;
            counts[std::size_t(part)].fetch_add(1);
        });
        QVERIFY(!misplaced);
        for (int p = 0; p < parts; ++p)
            QVERIFY2(counts[std::size_t(p)].load() == 1,
                     qPrintable(QStringLiteral("run %1 part %2").arg(run).arg(p)));
    }
}

// The same with runs that pass over their parts on the caller between plain runs, each run larger or
// smaller than the one before: a worker must never pair a run with the part count of the next.
void tst_parallel::runsWithPassesOfChangingSizeTakeEachPartOnce()
{
    // More threads than cores, so that threads are held back at any point of a run.
    kelvaraHJBParallel::setThreadCount(2 * std::max(2, QThread::idealThreadCount()));
    // 64 is the largest part count below.
    std::vector<std::atomic<int>> counts(64);
    for (int run = 0; run < 100000; ++run) {
        // The sizes go 3, 41, 9, 64. Even runs are the ones with passes, so those have 3 or 9
        // parts and the plain runs between them 41 or 64: kind and size change together at every
        // step.
        const int parts = run % 4 == 0 ? 3 : run % 4 == 1 ? 41 : run % 4 == 2 ? 9 : 64;
        for (int p = 0; p < parts; ++p)
            counts[std::size_t(p)].store(0);
        // A plain int is enough, since the passes run on the calling thread.
        int passes = 0;
        if (run % 2 == 0)
            kelvaraHJBParallel::forPartsThen(
                parts, [&](int p) { counts[std::size_t(p)].fetch_add(1); }, [&](int) { ++passes; });
        else
            kelvaraHJBParallel::forParts(
                parts, parts, [&](long long, long long, int p) { counts[std::size_t(p)].fetch_add(1); });
        for (int p = 0; p < parts; ++p)
            QVERIFY2(counts[std::size_t(p)].load() == 1,
                     qPrintable(QStringLiteral("run %1 part %2").arg(run).arg(p)));
        // One pass for each part in the even runs; the plain runs must leave the counter at 0.
        QCOMPARE(passes, run % 2 == 0 ? parts : 0);
    }
}

void tst_parallel::passesFollowTheirPartsInOrder_data()
{
    QTest::addColumn<int>("threads");
    QTest::addColumn<int>("parts");
    QTest::newRow("one thread") << 1 << 13;
    QTest::newRow("one part") << 4 << 1;
    // With three parts for eight threads some threads find nothing to do, and the run must still
    // end.
    QTest::newRow("fewer parts than threads") << 8 << 3;
    QTest::newRow("many parts") << 4 << 200;
    QTest::newRow("all threads") << std::max(1, QThread::idealThreadCount()) << 97;
}

// Every pass runs on the caller, in part order, after its part's work and only then; mixed with plain
// runs of other sizes, as the solver's loops come.
void tst_parallel::passesFollowTheirPartsInOrder()
{
    QFETCH(int, threads);
    QFETCH(int, parts);
    kelvaraHJBParallel::setThreadCount(threads);
    // Taken before the runs, to be compared with the thread each pass runs on.
    const Qt::HANDLE caller = QThread::currentThreadId();
    for (int run = 0; run < 300; ++run) {
        std::vector<std::atomic<int>> worked(std::size_t(parts) + 1);
        std::vector<int> order;
        // Gathers the result of all passes of a run, as a QVERIFY inside the lambda would leave
        // just the lambda.
        bool sound = true;
        kelvaraHJBParallel::forPartsThen(
            parts, [&](int p) { worked[std::size_t(p)].fetch_add(1); },
            [&](int p) {
                // A count of 1 at this point shows that the part's work was done before its pass,
                // and done once.
                sound = sound && QThread::currentThreadId() == caller && worked[std::size_t(p)].load() == 1;
                order.push_back(p);
            });
        QVERIFY2(sound, qPrintable(QStringLiteral("run %1").arg(run)));
        QCOMPARE(int(order.size()), parts);
        for (int p = 0; p < parts; ++p) {
            QCOMPARE(order[std::size_t(p)], p);
            QCOMPARE(worked[std::size_t(p)].load(), 1);
        }
        std::atomic<int> plain{0};
        // Sizes 1 to 7 in turn, so that the pool changes between the two kinds of run and between
        // part counts.
        kelvaraHJBParallel::forParts(run % 7 + 1, run % 7 + 1, [&](long long, long long, int) { ++plain; });
        QCOMPARE(plain.load(), run % 7 + 1);
    }
}

void tst_parallel::failureInAPartBeforeAPassReachesTheCaller()
{
    kelvaraHJBParallel::setThreadCount(4);
    bool caught = false;
    int passes = 0;
    try {
        kelvaraHJBParallel::forPartsThen(
            40,
            [](int p) {
                // Part 17 lies in the middle, so parts before and after it may be at work on other
                // threads when it fails.
                if (p == 17)
                    throw std::runtime_error("part failed");
            },
            [&](int) { ++passes; });
    } catch (const std::runtime_error &) {
        caught = true;
    }
    QVERIFY(caught);
    // How many passes ran before the failure is left open; there may be no more than one for each
    // of the 40 parts.
    QVERIFY(passes <= 40);
    std::atomic<int> parts{0};
    kelvaraHJBParallel::forRanges(4000, 100, [&](long long, long long, int) { ++parts; });
    QCOMPARE(parts.load(), kelvaraHJBParallel::parts(4000, 100));
}

void tst_parallel::blockRangesGiveTheSumsOfBlocks_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("threads");
    QTest::newRow("short") << 5 << 1;
    QTest::newRow("one block") << 2048 << 1;
    // The rows are laid out for blocks of 2048 entries: 4 * 2048 + 3 = 8195 entries make five
    // blocks, the last with three entries.
    QTest::newRow("four blocks and a short one") << 4 * 2048 + 3 << 1;
    QTest::newRow("threads") << 13 * 2048 + 2047 << 4;
    QTest::newRow("threads, whole blocks") << 40 * 2048 << 7;
}

// Blocks summed side by side give each block's blockDot to the bit, and the range form the totals of
// the block form; entries of very different magnitudes, so that another order would show.
void tst_parallel::blockRangesGiveTheSumsOfBlocks()
{
    QFETCH(int, count);
    QFETCH(int, threads);
    std::vector<double> x(static_cast<std::size_t>(count)), y(static_cast<std::size_t>(count));
    // A xorshift generator with a fixed start gives the same entries on every run. The state must
    // not be 0, since shifts and exclusive ors of 0 stay 0.
    unsigned long long state = 88172645463325252ULL;
    auto next = [&state] {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        // The remainder lies in 0 to 2000000, so the result lies in -1 to 1.
        return double(state % 2000001) / 1e6 - 1.0;
    };
    for (int i = 0; i < count; ++i) {
        // The factor goes from 2^-30 to 2^30 and repeats every 61 entries, so large and small
        // terms meet in each full block and rounding depends on the order of adding.
        x[std::size_t(i)] = std::ldexp(next(), int(i % 61) - 30);
        y[std::size_t(i)] = next();
    }
    const long long block = kelvaraHJBParallel::sumBlock;
    // Rounds up so that a short last block counts: for 8195 entries and blocks of 2048, 10242 /
    // 2048 = 5.
    const long long blocks = (count + block - 1) / block;
    std::vector<double> sums(std::size_t(2 * blocks), -1.0);
    // The last argument is the step between results: starting at element 1 with step 2, the sum of
    // block b goes to element 2 * b + 1. The elements between must keep their -1.
    kelvaraHJBParallel::blockDots(x.data(), y.data(), count, sums.data() + 1, 2);
    for (long long b = 0; b < blocks; ++b) {
        const long long begin = b * block, end = std::min<long long>(count, begin + block);
        const double expected = kelvaraHJBParallel::blockDot(x.data() + begin, y.data() + begin, end - begin);
        // Compares bytes because QCOMPARE accepts doubles that differ slightly.
        QVERIFY(std::memcmp(&sums[std::size_t(2 * b + 1)], &expected, sizeof expected) == 0);
        QCOMPARE(sums[std::size_t(2 * b)], -1.0);
    }

    kelvaraHJBParallel::setThreadCount(threads);
    double byBlocks[2] = {0.0, 0.0}, byRanges[2] = {0.0, 0.0};
    // The first lambda below captures by value; through these pointers it copies two addresses and
    // not the vectors.
    const double *xs = x.data(), *ys = y.data();
    std::atomic<int> unaligned{0};
    kelvaraHJBParallel::sumByBlocks(
        count, 2,
        [=](long long begin, long long end, double *s) {
            s[0] = kelvaraHJBParallel::blockDot(xs + begin, ys + begin, end - begin);
            s[1] = kelvaraHJBParallel::blockDot(xs + begin, xs + begin, end - begin);
        },
        byBlocks);
    kelvaraHJBParallel::sumByBlockRanges(
        count, 2,
        [&](long long begin, long long end, double *s) {
            // A range has to start on a block boundary, otherwise blockDots would cut the blocks
            // elsewhere and round differently.
            if (begin % kelvaraHJBParallel::sumBlock != 0)
                ++unaligned;
            // The two calls interleave their results: for each block of the range, x times y goes
            // to the even element and x times x to the odd one.
            kelvaraHJBParallel::blockDots(xs + begin, ys + begin, end - begin, s, 2);
            kelvaraHJBParallel::blockDots(xs + begin, xs + begin, end - begin, s + 1, 2);
        },
        byRanges);
    kelvaraHJBParallel::setThreadCount(0);
    QCOMPARE(unaligned.load(), 0);
    QVERIFY(std::memcmp(byBlocks, byRanges, sizeof byBlocks) == 0);
}

void tst_parallel::normScalesOnlyOverflowingSquares_data()
{
    QTest::addColumn<int>("exponent");
    QTest::addColumn<int>("threads");
    QTest::newRow("squares finite") << 0 << 1;
    QTest::newRow("squares finite, threads") << 0 << 3;
    // Entries near 2^600 have squares near 2^1200, beyond the largest double of about 2^1024.
    QTest::newRow("squares overflow") << 600 << 1;
    QTest::newRow("squares overflow, threads") << 600 << 3;
    // Squares near 2^-1200 round to 0. That sum is finite, so the norm is expected to be exactly 0
    // and no scaling takes place.
    QTest::newRow("squares underflow") << -600 << 1;
}

// The norm is sqrt of the fixed-partition squares, bit for bit, where they are finite; an overflowing sum
// gives the norm of the entries 2^exponent times smaller, times 2^exponent.
void tst_parallel::normScalesOnlyOverflowingSquares()
{
    QFETCH(int, exponent);
    QFETCH(int, threads);
    kelvaraHJBParallel::setThreadCount(threads);
    const long long n = 5 * kelvaraHJBParallel::sumBlock + 77;
    std::vector<double> base(static_cast<std::size_t>(n));
    std::vector<double> x(static_cast<std::size_t>(n));
    for (long long i = 0; i < n; ++i) {
        // Magnitudes run from 1 to 19/7, about 2.71, with every third entry negative; none is 0,
        // so each entry adds to the sum.
        base[std::size_t(i)] = (i % 3 == 0 ? -1.0 : 1.0) * (1.0 + double(i % 13) / 7.0);
        // Multiplying by a power of two is exact here, so x and base differ in their exponents and
        // in no digit.
        x[std::size_t(i)] = std::ldexp(base[std::size_t(i)], exponent);
    }
    auto squares = [n](const std::vector<double> &v) {
        double total = 0.0;
        kelvaraHJBParallel::sumByBlockRanges(
            n, 1,
            [&v](long long begin, long long end, double *sums) {
                kelvaraHJBParallel::blockDots(v.data() + begin, v.data() + begin, end - begin, sums, 1);
            },
            &total);
        return total;
    };
    const double sum = squares(x);
    // The norm takes the sum of squares already at hand and needs the entries for the case where
    // that sum overflowed.
    const double norm = kelvaraHJBParallel::norm(x.data(), n, sum);
    QVERIFY(std::isfinite(norm));
    if (std::isfinite(sum)) {
        const double plain = std::sqrt(sum);
        QVERIFY(std::memcmp(&norm, &plain, sizeof norm) == 0);
        return;
    }
    const double expected = std::ldexp(std::sqrt(squares(base)), exponent);
    // 4e-16 is less than two machine epsilons of 2.2e-16, which leaves room for the rounding of a
    // scaled sum but not for lost terms.
    QVERIFY2(std::fabs(norm - expected) <= 4e-16 * expected, qPrintable(QString::number(norm / expected - 1.0)));
    // An infinite entry, or a norm beyond the largest double, stays infinite.
    x[7] = HUGE_VAL;
    QCOMPARE(kelvaraHJBParallel::norm(x.data(), n, HUGE_VAL), HUGE_VAL);
    // Two such entries already give 1.5e308 * 1.41, about 2.1e308, above the largest double of
    // about 1.8e308, so scaling cannot bring the norm back into range.
    std::fill(x.begin(), x.end(), 1.5e308);
    QCOMPARE(kelvaraHJBParallel::norm(x.data(), n, squares(x)), HUGE_VAL);
}

// Runs the tests without an application object. The moc file is included after it because the
// class with Q_OBJECT is declared in this source file.
QTEST_APPLESS_MAIN(tst_parallel)
#include "tst_parallel.moc"
