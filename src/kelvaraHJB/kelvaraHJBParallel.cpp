#include "kelvaraHJBParallel.h"

#include <QThread>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace {

// Resident workers beside the calling thread. A run splits into numbered parts that every thread takes
// one after the other, so that a thread the system holds back delays no part; one run at a time.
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

    void run(int parts, int threads, const std::function<void(int)> &work)
    {
        std::lock_guard<std::mutex> runLock(m_runMutex);
        if (int(m_workers.size()) != threads - 1)
            resize(threads - 1);
        unsigned long long generation = 0;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            generation = ++m_generation;
            m_work = &work;
            m_parts = parts;
            m_finished = 0;
            m_error = nullptr;
            m_next.store(generation << 32, std::memory_order_release);
        }
        m_wake.notify_all();
        t_inside = true;
        take(generation, parts);
        t_inside = false;
        std::unique_lock<std::mutex> lock(m_mutex);
        m_done.wait(lock, [&] { return m_finished == m_parts.load(); });
        m_work = nullptr;
        const std::exception_ptr error = m_error;
        lock.unlock();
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
        for (;;) {
            unsigned long long next = m_next.load(std::memory_order_acquire);
            int part = 0;
            do {
                if ((next >> 32) != (generation & 0xffffffffULL))
                    return;
                part = int(next & 0xffffffffULL);
                if (part >= parts)
                    return;
            } while (!m_next.compare_exchange_weak(next, next + 1, std::memory_order_acq_rel));
            std::exception_ptr error;
            try {
                (*m_work)(part);
            } catch (...) {
                error = std::current_exception();
            }
            std::lock_guard<std::mutex> lock(m_mutex);
            if (error && !m_error)
                m_error = error;
            if (++m_finished == m_parts)
                m_done.notify_all();
        }
    }

    // Stops all workers, then starts count of them.
    void resize(int count)
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_stop = true;
        }
        m_wake.notify_all();
        for (std::thread &worker : m_workers)
            worker.join();
        m_workers.clear();
        m_stop = false;
        // A worker waits for the runs after the current one, however late it starts.
        const unsigned long long current = m_generation;
        for (int i = 0; i < count; ++i)
            m_workers.emplace_back([this, current] { serve(current); });
    }

    void serve(unsigned long long seen)
    {
        t_inside = true;
        for (;;) {
            int parts = 0;
            {
                std::unique_lock<std::mutex> lock(m_mutex);
                m_wake.wait(lock, [&] { return m_stop || m_generation != seen; });
                if (m_stop)
                    return;
                seen = m_generation;
                parts = m_parts;
            }
            take(seen, parts);
        }
    }

    std::mutex m_settingMutex;
    int m_wanted = 0;

    std::mutex m_runMutex;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_done;
    std::vector<std::thread> m_workers;
    // Generation of the run in the high half, next part in the low half.
    std::atomic<unsigned long long> m_next{0};
    const std::function<void(int)> *m_work = nullptr;
    std::atomic<int> m_parts{0};
    int m_finished = 0;
    unsigned long long m_generation = 0;
    bool m_stop = false;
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
