// Throughput of moxContainerVector<double> against std::vector<double> and QVector<double>:
// append, indexed read and dot product, for 10^3 to 10^7 items. Prints nanoseconds per item
// (fastest of several rounds) and the ratios of the container to the two others; indexed write
// (a[i] = a[i] * 0.5 + 1) shows the cost of the unsharing check of the writable operator[].

#include <moxContainer/moxContainerVector>

#include <QVector>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {

// Each timed body ends by storing its result here. The store is volatile, so the compiler must
// perform it and cannot drop the loop that computed the value.
volatile double sink = 0;

typedef std::chrono::steady_clock Clock;

// Runs body repeatedly (at least 5 rounds, 3 * 10^7 items and 0.1 s) and returns the nanoseconds per item of
// the fastest round, which is the figure least disturbed by other work on the machine.
template <typename Body>
double measure(long long items, Body body)
{
    // Small sizes need many rounds to reach this total: 1000 items take at least 30000 rounds.
    // With 10^7 items three rounds would do, so there the minimum of five decides.
    const long long minimumItems = 30000000LL;
    long long rounds = 0;
    double best = 0;
    double total = 0;
    do {
        const Clock::time_point start = Clock::now();
        body();
        const double elapsed = std::chrono::duration<double, std::nano>(Clock::now() - start).count();
        // The first round seeds best; otherwise its initial 0 would win every comparison.
        best = rounds == 0 ? elapsed : std::min(best, elapsed);
        // Elapsed times are in nanoseconds, so the 1e8 in the loop condition is 0.1 s summed over
        // the rounds.
        total += elapsed;
        ++rounds;
    } while (rounds < 5 || rounds * items < minimumItems || total < 1e8);
    return best / double(items);
}

// Nanoseconds per item for each operation. The fields have no initial values, so a bench function
// must set all four before it returns.
struct Figures
{
    double append;
    double read;
    double dot;
    double write;
};

Figures benchStd(long long n)
{
    std::vector<double> a(n), b(n);
    for (long long i = 0; i < n; ++i) {
        a[i] = double(i % 17);
        b[i] = double(i % 13);
    }
    const std::vector<double> &ca = a, &cb = b;
    Figures f;
    // Each round starts from an empty vector without reserving, so the figure includes the
    // reallocations during growth and the release of the memory when v goes out of scope.
    f.append = measure(n, [n] {
        std::vector<double> v;
        for (long long i = 0; i < n; ++i)
            v.push_back(double(i));
        sink = v.back();
    });
    f.read = measure(n, [&ca, n] {
        double s = 0;
        for (long long i = 0; i < n; ++i)
            s += ca[i];
        sink = s;
    });
    f.dot = measure(n, [&ca, &cb, n] {
        double s = 0;
        for (long long i = 0; i < n; ++i)
            s += ca[i] * cb[i];
        sink = s;
    });
    // Runs last because it changes a, which the read and dot loops use with their initial values.
    // Over repeated rounds the items approach 2 (16, 9, 5.5, 3.75, ...), so they stay finite
    // however many rounds are run.
    f.write = measure(n, [&a, n] {
        for (long long i = 0; i < n; ++i)
            a[i] = a[i] * 0.5 + 1.0;
        sink = a[0];
    });
    return f;
}

Figures benchQt(long long n)
{
    // QVector is sized and indexed with int here; the largest n, 10^7, fits.
    const int size = int(n);
    QVector<double> a(size), b(size);
    for (int i = 0; i < int(n); ++i) {
        a[i] = double(i % 17);
        b[i] = double(i % 13);
    }
    // Reading through const references selects the const operator[], which does not check for
    // sharing. Indexing a and b directly would add that check to the read and dot figures.
    const QVector<double> &ca = a, &cb = b;
    Figures f;
    f.append = measure(n, [n] {
        QVector<double> v;
        for (int i = 0; i < int(n); ++i)
            v.append(double(i));
        sink = v.last();
    });
    f.read = measure(n, [&ca, n] {
        double s = 0;
        for (int i = 0; i < int(n); ++i)
            s += ca[i];
        sink = s;
    });
    f.dot = measure(n, [&ca, &cb, n] {
        double s = 0;
        for (int i = 0; i < int(n); ++i)
            s += ca[i] * cb[i];
        sink = s;
    });
    // Here a is captured as non-const, so each access goes through the detaching operator[].
    // Nothing else shares the data, so the loop pays for the check but not for a copy.
    f.write = measure(n, [&a, n] {
        for (int i = 0; i < int(n); ++i)
            a[i] = a[i] * 0.5 + 1.0;
        sink = a[0];
    });
    return f;
}

Figures benchMox(long long n)
{
    moxContainerVector<double> a(n), b(n);
    for (long long i = 0; i < n; ++i) {
        a[i] = double(i % 17);
        b[i] = double(i % 13);
    }
    // As in benchQt, the const references keep the writable operator[] out of the read and dot
    // loops.
    const moxContainerVector<double> &ca = a, &cb = b;
    Figures f;
    f.append = measure(n, [n] {
        moxContainerVector<double> v;
        for (long long i = 0; i < n; ++i)
            v.append(double(i));
        sink = v.last();
    });
    f.read = measure(n, [&ca] {
        double s = 0;
        const long long count = ca.count();
        for (long long i = 0; i < count; ++i)
            s += ca[i];
        sink = s;
    });
    f.dot = measure(n, [&ca, &cb] {
        double s = 0;
        const long long count = ca.count();
        for (long long i = 0; i < count; ++i)
            s += ca.at(i) * cb.at(i);
        sink = s;
    });
    f.write = measure(n, [&a] {
        const long long count = a.count();
        for (long long i = 0; i < count; ++i)
            a[i] = a[i] * 0.5 + 1.0;
        sink = a[0];
    });
    return f;
}

} // namespace

int main()
{
    std::printf("moxContainerVector<double> against std::vector<double> and QVector<double> (ns per item)\n\n");
    std::printf("%10s  %-13s %12s %12s %12s %10s %10s\n", "items", "operation", "std::vector", "QVector",
                "moxContainer", "mox/std", "mox/Qt");
    for (long long n = 1000; n <= 10000000; n *= 10) {
        const Figures s = benchStd(n);
        const Figures q = benchQt(n);
        const Figures m = benchMox(n);
        // The names and the three arrays below are matched by index, so an operation added or
        // moved must change in all four at the same place.
        const char *names[] = {"append", "indexed read", "dot product", "indexed write"};
        const double fs[] = {s.append, s.read, s.dot, s.write};
        const double fq[] = {q.append, q.read, q.dot, q.write};
        const double fm[] = {m.append, m.read, m.dot, m.write};
        for (int k = 0; k < 4; ++k)
            std::printf("%10lld  %-13s %12.3f %12.3f %12.3f %10.2f %10.2f\n", n, names[k], fs[k], fq[k], fm[k],
                        fm[k] / fs[k], fm[k] / fq[k]);
    }
    return 0;
}
