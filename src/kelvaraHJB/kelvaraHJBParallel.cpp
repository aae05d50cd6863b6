#include "kelvaraHJBParallel.h"

#include <moxLog/moxLog>

#include <QString>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <exception>
#include <limits>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace {

// One wait step of a spinning thread: the CPU's pause hint where there is one.
inline void relax()
{
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#elif defined(__aarch64__)
    asm volatile("yield");
#endif
}

// How long a thread waits awake for a new run or for the end of a run before it sleeps. The solver's
// runs follow one another within a fraction of this, so the workers answer them without being woken; a
// pool left idle sleeps after it.
const std::chrono::microseconds spinTime(1000);

// Waits until ready() holds or spinTime has passed; true when it holds. Between short spins the thread
// yields its core, so that on a machine with more runnable threads than cores the waiting threads
// leave their time to the ones with work (the caller's serial sums above all).
template <class F> bool spinFor(const F &ready)
{
    const auto until = std::chrono::steady_clock::now() + spinTime;
    for (;;) {
        for (int i = 0; i < 16; ++i) {
            if (ready())
                return true;
            relax();
        }
        std::this_thread::yield();
        if (std::chrono::steady_clock::now() >= until)
            return ready();
    }
}

// Resident workers beside the calling thread. A run splits into numbered parts that every thread takes
// one after the other, so that a thread the system holds back delays no part; one run at a time.
// Workers and the caller spin a short while before they sleep: a wake-up through the kernel costs more
// than the short loops it would start.
class Pool
{
public:
    ~Pool() { resize(0); }

    int threads()
    {
        std::lock_guard<std::mutex> lock(m_settingMutex);
        return m_wanted > 0 ? m_wanted : std::max(1, QThread::idealThreadCount());
    }

    void setThreads(int count)
    {
        std::lock_guard<std::mutex> lock(m_settingMutex);
        m_wanted = count > 0 ? count : 0;
    }

    // then, when given, runs on the caller for each part in turn once that part's work has ended.
    void run(int parts, int threads, const std::function<void(int)> &work,
             const std::function<void(int)> *then = nullptr)
    {
        std::lock_guard<std::mutex> runLock(m_runMutex);
        // A count the system refused is not asked for again at every run: the pool keeps the workers it
        // got until another count is wanted.
        if (m_requested != threads - 1)
            resize(threads - 1);
        unsigned long long generation = 0;
        bool sleepers = false;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            // Run numbers are 32 bits wide and never 0 (a part's done mark starts at 0).
            generation = (m_generation + 1) & 0xffffffffULL;
            if (generation == 0)
                generation = 1;
            m_generation = generation;
            m_work.store(&work, std::memory_order_relaxed);
            m_finished.store(0, std::memory_order_relaxed);
            m_error = nullptr;
            if (then && m_doneCapacity < parts) {
                m_partDone.reset(new std::atomic<unsigned long long>[std::size_t(parts)]);
                for (int p = 0; p < parts; ++p)
                    m_partDone[std::size_t(p)].store(0, std::memory_order_relaxed);
                m_doneCapacity = parts;
            }
            m_marking.store(then != nullptr, std::memory_order_relaxed);
            m_next.store(generation << 32, std::memory_order_relaxed);
            // The run's number and part count in one word: a worker reads them together, so it never
            // pairs a run with the part count of the next one (it could then take a part past the
            // end of its run and count it in the next).
            m_run.store((generation << 32) | static_cast<unsigned int>(parts), std::memory_order_release);
            sleepers = m_sleepers > 0;
        }
        if (sleepers)
            m_wake.notify_all();
        t_inside = true;
        if (then) {
            for (int p = 0; p < parts; ++p) {
                // Part p itself when no thread has taken it yet, else wait for it.
                for (int spins = 0; m_partDone[std::size_t(p)].load(std::memory_order_acquire) != generation;
                     ++spins) {
                    if (takeOne(generation, parts, p))
                        continue;
                    relax();
                    if (spins % 64 == 63)
                        std::this_thread::yield();
                }
                (*then)(p);
            }
        } else {
            take(generation, parts);
        }
        t_inside = false;
        if (!spinFor([&] { return m_finished.load(std::memory_order_acquire) == parts; })) {
            std::unique_lock<std::mutex> lock(m_mutex);
            m_done.wait(lock, [&] { return m_finished.load(std::memory_order_acquire) == parts; });
        }
        std::exception_ptr error;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_work.store(nullptr, std::memory_order_relaxed);
            error = m_error;
        }
        if (error)
            std::rethrow_exception(error);
    }

    static thread_local bool t_inside;

private:
    // Runs parts of the run `generation` of `parts` parts until none is left; a run that has ended
    // gives none. The part count is the run's own: a thread still looking at an ended run must not
    // compare its stale next part with the count of the run being set up, or it could take a part
    // twice and count it twice (the caller then waits for ever).
    void take(unsigned long long generation, int parts)
    {
        while (takeOne(generation, parts, parts - 1)) {
        }
    }

    // Takes and runs the next part of the run when it is at most `last`; false when there was none.
    bool takeOne(unsigned long long generation, int parts, int last)
    {
        {
            unsigned long long next = m_next.load(std::memory_order_acquire);
            int part = 0;
            do {
                if ((next >> 32) != generation)
                    return false;
                part = int(next & 0xffffffffULL);
                if (part >= parts || part > last)
                    return false;
            } while (!m_next.compare_exchange_weak(next, next + 1, std::memory_order_acq_rel));
            try {
                (*m_work.load(std::memory_order_acquire))(part);
            } catch (...) {
                std::lock_guard<std::mutex> lock(m_mutex);
                if (!m_error)
                    m_error = std::current_exception();
            }
            if (m_marking.load(std::memory_order_relaxed))
                m_partDone[std::size_t(part)].store(generation, std::memory_order_release);
            if (m_finished.fetch_add(1, std::memory_order_acq_rel) + 1 == parts) {
                // The caller may have gone to sleep; the lock orders this with its test.
                std::lock_guard<std::mutex> lock(m_mutex);
                m_done.notify_all();
            }
        }
        return true;
    }

    // Stops all workers, then starts count of them, or as many as the system lets start: the parts do
    // not depend on who runs them, so fewer workers (down to none, the caller alone) give the same bits.
    void resize(int count)
    {
        m_requested = count;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_stop.store(true, std::memory_order_release);
        }
        m_wake.notify_all();
        for (std::thread &worker : m_workers)
            worker.join();
        m_workers.clear();
        m_stop.store(false, std::memory_order_release);
        // A worker waits for the runs after the current one, however late it starts.
        const unsigned long long current = m_run.load(std::memory_order_acquire) >> 32;
        for (int i = 0; i < count; ++i) {
            try {
                m_workers.emplace_back([this, current] { serve(current); });
            } catch (const std::system_error &error) {
                moxWarn() << qPrintable(QStringLiteral("kelvaraHJBParallel: %1 of %2 worker threads could be "
                                                       "started (%3); the loops run on %4 of %5 threads, "
                                                       "with the same results")
                                            .arg(i)
                                            .arg(count)
                                            .arg(QString::fromLocal8Bit(error.what()))
                                            .arg(i + 1)
                                            .arg(count + 1));
                break;
            }
        }
    }

    void serve(unsigned long long seen)
    {
        t_inside = true;
        for (;;) {
            auto ready = [&] {
                return m_stop.load(std::memory_order_acquire) ||
                       (m_run.load(std::memory_order_acquire) >> 32) != seen;
            };
            if (!spinFor(ready)) {
                std::unique_lock<std::mutex> lock(m_mutex);
                ++m_sleepers;
                m_wake.wait(lock, ready);
                --m_sleepers;
            }
            if (m_stop.load(std::memory_order_acquire))
                return;
            const unsigned long long run = m_run.load(std::memory_order_acquire);
            seen = run >> 32;
            take(seen, int(run & 0xffffffffULL));
        }
    }

    std::mutex m_settingMutex;
    int m_wanted = 0;

    std::mutex m_runMutex;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_done;
    std::vector<std::thread> m_workers;
    int m_requested = 0; // the workers last asked for (m_workers may hold fewer)
    // Generation of the run in the high half, next part in the low half.
    std::atomic<unsigned long long> m_next{0};
    std::atomic<const std::function<void(int)> *> m_work{nullptr};
    // Number of the current run in the high half, its part count in the low half.
    std::atomic<unsigned long long> m_run{0};
    std::atomic<int> m_finished{0};
    unsigned long long m_generation = 0; // the last run's number, set under m_mutex
    std::atomic<bool> m_stop{false};
    // Per part of a run with a caller's pass: the generation of the last run that finished the part.
    std::unique_ptr<std::atomic<unsigned long long>[]> m_partDone;
    int m_doneCapacity = 0;
    std::atomic<bool> m_marking{false};
    int m_sleepers = 0;
    std::exception_ptr m_error;
};

thread_local bool Pool::t_inside = false;

Pool &pool()
{
    static Pool instance;
    return instance;
}

// Parts per thread: more parts than threads let the others take over the parts of a thread that the
// system holds back.
const int partsPerThread = 4;

} // namespace

int kelvaraHJBParallel::threadCount()
{
    return pool().threads();
}

void kelvaraHJBParallel::setThreadCount(int count)
{
    pool().setThreads(count);
}

int kelvaraHJBParallel::parts(long long count, long long minimumPart)
{
    const long long minimum = std::max(1LL, minimumPart);
    const long long most = count / minimum;
    const int threads = threadCount();
    if (most < 2 || threads < 2)
        return 1;
    return int(std::min<long long>(most, static_cast<long long>(threads) * partsPerThread));
}

void kelvaraHJBParallel::forRanges(long long count, long long minimumPart,
                                   const std::function<void(long long, long long, int)> &work)
{
    forParts(count, parts(count, minimumPart), work);
}

void kelvaraHJBParallel::forParts(long long count, int parts,
                                  const std::function<void(long long, long long, int)> &work)
{
    if (count <= 0)
        return;
    const int n = int(std::max(1LL, std::min<long long>(parts, count)));
    auto part = [&](int p) { work(p * count / n, (p + 1) * count / n, p); };
    if (n == 1 || Pool::t_inside) {
        for (int p = 0; p < n; ++p)
            part(p);
        return;
    }
    pool().run(n, threadCount(), part);
}

void kelvaraHJBParallel::forPartsThen(int parts, const std::function<void(int)> &work,
                                      const std::function<void(int)> &then)
{
    const int n = std::max(1, parts);
    const int threads = threadCount();
    if (n == 1 || threads < 2 || Pool::t_inside) {
        for (int p = 0; p < n; ++p) {
            work(p);
            then(p);
        }
        return;
    }
    pool().run(n, threads, work, &then);
}

double kelvaraHJBParallel::blockDot(const double *x, const double *y, long long n)
{
    double s0 = 0.0;
    double s1 = 0.0;
    double s2 = 0.0;
    double s3 = 0.0;
    long long i = 0;
    for (; i + 4 <= n; i += 4) {
        s0 = s0 + x[i] * y[i];
        s1 = s1 + x[i + 1] * y[i + 1];
        s2 = s2 + x[i + 2] * y[i + 2];
        s3 = s3 + x[i + 3] * y[i + 3];
    }
    for (; i < n; ++i)
        s0 = s0 + x[i] * y[i];
    return (s0 + s1) + (s2 + s3);
}

namespace {

// Two lanes of doubles: each lane's operations are those of one scalar sum.
typedef double Lanes __attribute__((vector_size(16)));

inline Lanes loadLanes(const double *p)
{
    Lanes v;
    __builtin_memcpy(&v, p, sizeof v);
    return v;
}

// blockDot of Blocks whole blocks side by side: per block its four sums (entries 4j + l in sum l) as
// two pairs of lanes, then blockDot's ending.
template <int Blocks> void wholeBlockDots(const double *x, const double *y, double *sums, int stride)
{
    const long long n = kelvaraHJBParallel::sumBlock;
    Lanes low[Blocks];
    Lanes high[Blocks];
    for (int b = 0; b < Blocks; ++b) {
        low[b] = Lanes{0.0, 0.0};
        high[b] = Lanes{0.0, 0.0};
    }
    for (long long i = 0; i < n; i += 4) {
        for (int b = 0; b < Blocks; ++b) {
            const double *xb = x + b * n + i;
            const double *yb = y + b * n + i;
            low[b] = low[b] + loadLanes(xb) * loadLanes(yb);
            high[b] = high[b] + loadLanes(xb + 2) * loadLanes(yb + 2);
        }
    }
    for (int b = 0; b < Blocks; ++b)
        sums[b * stride] = (low[b][0] + low[b][1]) + (high[b][0] + high[b][1]);
}

} // namespace

void kelvaraHJBParallel::blockDots(const double *x, const double *y, long long n, double *sums, int stride)
{
    static_assert(sumBlock % 4 == 0, "whole blocks hold whole groups of four");
    long long b = 0;
    const long long whole = n / sumBlock;
    for (; b + 4 <= whole; b += 4)
        wholeBlockDots<4>(x + b * sumBlock, y + b * sumBlock, sums + b * stride, stride);
    for (; b < whole; ++b)
        wholeBlockDots<1>(x + b * sumBlock, y + b * sumBlock, sums + b * stride, stride);
    if (whole * sumBlock < n)
        sums[whole * stride] = blockDot(x + whole * sumBlock, y + whole * sumBlock, n - whole * sumBlock);
}

void kelvaraHJBParallel::sumByBlockRanges(long long count, int width,
                                          const std::function<void(long long, long long, double *)> &range,
                                          double *totals)
{
    for (int w = 0; w < width; ++w)
        totals[w] = 0.0;
    if (count <= 0 || width <= 0)
        return;
    const long long blocks = (count + sumBlock - 1) / sumBlock;
    std::vector<double> sums(std::size_t(blocks * width), 0.0);
    // The parts of sumByBlocks: four blocks at least.
    forRanges(blocks, 4, [&](long long first, long long last, int) {
        range(first * sumBlock, std::min(count, last * sumBlock), sums.data() + first * width);
    });
    for (long long b = 0; b < blocks; ++b)
        for (int w = 0; w < width; ++w)
            totals[w] = totals[w] + sums[std::size_t(b * width + w)];
}

void kelvaraHJBParallel::sumByBlocks(long long count, int width,
                                     const std::function<void(long long, long long, double *)> &block,
                                     double *totals)
{
    sumByBlockRanges(
        count, width,
        [&](long long begin, long long end, double *sums) {
            for (long long b = begin; b < end; b += sumBlock)
                block(b, std::min(end, b + sumBlock), sums + (b - begin) / sumBlock * width);
        },
        totals);
}

double kelvaraHJBParallel::norm(const double *x, long long count, double squares)
{
    if (!(squares > std::numeric_limits<double>::max()) || count <= 0)
        return std::sqrt(squares);
    // The largest magnitude (exact on any split), then the squares of x / 2^e with 2^e just above it:
    // a scaling by a power of two changes no bit of an entry that stays normal.
    const int parts = kelvaraHJBParallel::parts(count, 8192);
    std::vector<double> largestOf(std::size_t(parts), 0.0);
    forParts(count, parts, [&](long long begin, long long end, int part) {
        double largest = 0.0;
        for (long long i = begin; i < end; ++i)
            largest = std::max(largest, std::fabs(x[i]));
        largestOf[std::size_t(part)] = largest;
    });
    const double largest = *std::max_element(largestOf.begin(), largestOf.end());
    if (!std::isfinite(largest))
        return largest;
    int exponent = 0;
    std::frexp(largest, &exponent);
    double scaled = 0.0;
    sumByBlockRanges(
        count, 1,
        [&](long long begin, long long end, double *sums) {
            double part[sumBlock];
            for (long long b = begin; b < end; b += sumBlock) {
                const long long n = std::min(end, b + sumBlock) - b;
                for (long long i = 0; i < n; ++i)
                    part[i] = std::ldexp(x[b + i], -exponent);
                sums[(b - begin) / sumBlock] = blockDot(part, part, n);
            }
        },
        &scaled);
    return std::ldexp(std::sqrt(scaled), exponent);
}
