// The pool when the system refuses threads: pthread_create is replaced in this program (the executable's
// definition comes first in symbol lookup) by one that fails with EAGAIN once a given number of threads
// has started.

#include "kelvaraHJBLogCapture.h"

#include <kelvaraHJB/kelvaraHJBParallel>

#include <QtTest>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <vector>

#include <dlfcn.h>
#include <pthread.h>

namespace {

// Threads pthread_create still starts; below 0, every one.
std::atomic<int> threadsAllowed{-1};

} // namespace

extern "C" int pthread_create(pthread_t *thread, const pthread_attr_t *attributes, void *(*start)(void *),
                              void *argument)
{
    using Create = int (*)(pthread_t *, const pthread_attr_t *, void *(*)(void *), void *);
    static const Create real = reinterpret_cast<Create>(dlsym(RTLD_NEXT, "pthread_create"));
    int allowed = threadsAllowed.load();
    while (allowed >= 0) {
        if (allowed == 0)
            return EAGAIN;
        if (threadsAllowed.compare_exchange_weak(allowed, allowed - 1))
            break;
    }
    return real(thread, attributes, start, argument);
}

class tst_refusedThreads : public QObject
{
    Q_OBJECT

private slots:
    void cleanup()
    {
        threadsAllowed = -1;
        kelvaraHJBParallel::setThreadCount(0);
    }
    void runsOnTheThreadsItGot_data();
    void runsOnTheThreadsItGot();
};

void tst_refusedThreads::runsOnTheThreadsItGot_data()
{
    QTest::addColumn<int>("allowed");
    QTest::newRow("no worker") << 0;
    QTest::newRow("one worker of five") << 1;
    QTest::newRow("four workers of five") << 4;
}

// Five workers wanted beside the caller, fewer started: every index is covered once, the sums are those of
// other counts bit for bit, and one Warn line says how many threads run, however many runs follow.
void tst_refusedThreads::runsOnTheThreadsItGot()
{
    QFETCH(int, allowed);
    const long long n = 40 * kelvaraHJBParallel::sumBlock + 5;
    std::vector<double> x(static_cast<std::size_t>(n));
    for (long long i = 0; i < n; ++i)
        x[std::size_t(i)] = 1.0 / double(i + 1);
    auto dot = [&x, n] {
        double total = 0.0;
        kelvaraHJBParallel::sumByBlockRanges(
            n, 1,
            [&x](long long begin, long long end, double *sums) {
                kelvaraHJBParallel::blockDots(x.data() + begin, x.data() + begin, end - begin, sums, 1);
            },
            &total);
        return total;
    };
    // Two threads (a worker beside the caller) give the bits of one, and leave the pool with one worker.
    kelvaraHJBParallel::setThreadCount(2);
    const double single = dot();

    QStringList warnings;
    std::vector<int> covered(static_cast<std::size_t>(n), 0);
    double several = 0.0;
    {
        kelvaraHJBLogCapture capture(moxLog::Warn);
        threadsAllowed = allowed;
        kelvaraHJBParallel::setThreadCount(6);
        kelvaraHJBParallel::forRanges(n, 1000, [&covered](long long begin, long long end, int) {
            for (long long i = begin; i < end; ++i)
                ++covered[std::size_t(i)];
        });
        several = dot();
        warnings = capture.messages(QStringLiteral("WARN"));
    }
    QVERIFY(std::all_of(covered.begin(), covered.end(), [](int count) { return count == 1; }));
    QVERIFY(std::memcmp(&single, &several, sizeof single) == 0);
    QCOMPARE(warnings.size(), 1);
    QVERIFY2(warnings.first().startsWith(
                 QStringLiteral("kelvaraHJBParallel: %1 of 5 worker threads could be started").arg(allowed)),
             qPrintable(warnings.first()));
    QVERIFY2(warnings.first().endsWith(
                 QStringLiteral("the loops run on %1 of 6 threads, with the same results").arg(allowed + 1)),
             qPrintable(warnings.first()));
}

QTEST_GUILESS_MAIN(tst_refusedThreads)
#include "tst_refusedThreads.moc"
