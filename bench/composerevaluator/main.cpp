// Builds execution graphs of N trivial nodes through the composer library (scene items, graph,
// transmitter connections) and times their build, their layout and their evaluation against the
// nodes' own run() called in the same order: the first run (which builds the run order of a graph
// whose nodes are all new), warm runs, and the run after an edit (one node and edge more, so the
// order is built again; the least of three edits). Each figure is given as wall time, CPU time of
// this thread, heap allocations counted twice (calls of malloc, calloc and realloc, which Qt's
// containers use, and of operator new) and, where the kernel lets a process count its own
// user-space instructions (perf_event_open), instructions: figures the machine's load does not move.
//
// Usage: bench_composerevaluator [largest N, default 100000] [evaluations, default 5] [nolinks] [chain|fan]
//        [only]
// "nolinks" leaves the transmitters unconnected, to tell their share of the build time; "chain" or
// "fan" measures that shape alone and "only" the largest N alone (to count instructions under
// callgrind, where this program's own counter finds no hardware).

#include "benchComposition.h"

#include <moxComposer/moxComposerEvaluator>
#include <moxLog/moxLog>

#include <QApplication>
#include <QElapsedTimer>

#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <cstring>
#include <ctime>
#include <memory>
#include <vector>

#include <linux/perf_event.h>
#include <sys/ioctl.h>
#include <sys/syscall.h>
#include <unistd.h>

// Heap allocations of the whole process, counted by the program's own operator new and, unless a
// sanitizer owns the allocator, by its own malloc, calloc and realloc in front of the C library's.
static std::atomic<long long> allocations{0};
static std::atomic<long long> mallocs{0};

void *operator new(std::size_t size)
{
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void *p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}

void operator delete(void *p) noexcept
{
    std::free(p);
}

void operator delete(void *p, std::size_t) noexcept
{
    std::free(p);
}

#if defined(__SANITIZE_ADDRESS__)
const bool mallocsCounted = false;
#else
const bool mallocsCounted = true;
extern "C" {
void *__libc_malloc(std::size_t size);
void *__libc_calloc(std::size_t count, std::size_t size);
void *__libc_realloc(void *p, std::size_t size);

void *malloc(std::size_t size)
{
    mallocs.fetch_add(1, std::memory_order_relaxed);
    return __libc_malloc(size);
}

void *calloc(std::size_t count, std::size_t size)
{
    mallocs.fetch_add(1, std::memory_order_relaxed);
    return __libc_calloc(count, size);
}

void *realloc(void *p, std::size_t size)
{
    mallocs.fetch_add(1, std::memory_order_relaxed);
    return __libc_realloc(p, size);
}
}
#endif

namespace {

bool linkTransmitters = true;

double seconds(const QElapsedTimer &clock)
{
    return clock.nsecsElapsed() * 1e-9;
}

double threadCpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + t.tv_nsec * 1e-9;
}

// User-space instructions of this thread; -1 when the kernel does not allow counting them.
class InstructionCounter
{
public:
    InstructionCounter()
    {
        perf_event_attr attr;
        std::memset(&attr, 0, sizeof attr);
        attr.type = PERF_TYPE_HARDWARE;
        attr.size = sizeof attr;
        attr.config = PERF_COUNT_HW_INSTRUCTIONS;
        attr.exclude_kernel = 1;
        attr.exclude_hv = 1;
        m_fd = int(syscall(SYS_perf_event_open, &attr, 0, -1, -1, 0));
        if (m_fd >= 0)
            ioctl(m_fd, PERF_EVENT_IOC_ENABLE, 0);
    }
    ~InstructionCounter()
    {
        if (m_fd >= 0)
            close(m_fd);
    }
    long long read() const
    {
        long long count = -1;
        if (m_fd < 0 || ::read(m_fd, &count, sizeof count) != sizeof count)
            return -1;
        return count;
    }

private:
    int m_fd = -1;
};

// Wall time, thread CPU time and instructions of a stretch of work.
struct Meter
{
    explicit Meter(const InstructionCounter &counter) : counter(&counter) { restart(); }
    void restart()
    {
        clock.restart();
        cpu0 = threadCpuSeconds();
        instructions0 = counter->read();
        allocations0 = allocations.load();
        mallocs0 = mallocs.load();
    }
    void stop()
    {
        wall = seconds(clock);
        cpu = threadCpuSeconds() - cpu0;
        const long long now = counter->read();
        instructions = now >= 0 && instructions0 >= 0 ? double(now - instructions0) : -1;
        allocated = double(allocations.load() - allocations0);
        malloced = double(mallocs.load() - mallocs0);
    }
    const InstructionCounter *counter;
    QElapsedTimer clock;
    double cpu0 = 0;
    long long instructions0 = 0;
    double wall = 0;
    double cpu = 0;
    double instructions = 0;
    long long allocations0 = 0;
    double allocated = 0;
    long long mallocs0 = 0;
    double malloced = 0;
};

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    const int largest = argc > 1 ? std::atoi(argv[1]) : 100000;
    const int evaluations = argc > 2 ? std::atoi(argv[2]) : 5;
    bool chain = true, fan = true, onlyLargest = false;
    for (int i = 3; i < argc; ++i) {
        const QByteArray option(argv[i]);
        if (option == "nolinks")
            linkTransmitters = false;
        else if (option == "chain")
            fan = false;
        else if (option == "fan")
            chain = false;
        else if (option == "only")
            onlyLargest = true;
    }
    moxLogger::instance()->setLevel(moxLog::Info);

    const InstructionCounter counter;
    std::printf("Build, scene (the items joining the graph's graphics scene, CPU) and layout in seconds\n"
                "(layout: wall, CPU); warm run per node: wall and CPU microseconds,\n"
                "heap allocations, instructions (\"-\" where the kernel does not count them); own: the\n"
                "nodes' run() alone; ovh: the evaluator's share. Warm figures: the least CPU time of three rounds.\n"
                "Below each row: the first run and the run after an edit (each builds the run order; the first\n"
                "once, the run after an edit the least CPU time of three edits),\n"
                "and the warm run's allocations: malloc counts malloc, calloc and realloc (Qt's containers, and\n"
                "operator new's own calls); new counts operator new alone.\n");
    std::printf("%-6s %8s %9s %9s %9s %9s %9s %9s %9s %9s %9s %9s %9s\n", "shape", "N", "build s", "scene c", "layout s",
                "layout c", "run wall", "run cpu", "run allo", "run ins", "own cpu", "ovh cpu", "ovh ins");
    for (Shape shape : {Shape::Chain, Shape::Fan}) {
        if ((shape == Shape::Chain && !chain) || (shape == Shape::Fan && !fan))
            continue;
        const char *name = shape == Shape::Chain ? "chain" : "fan";
        double build3 = 0, build4 = 0, scene3 = 0, scene4 = 0, layout3 = 0, layout4 = 0, cpu3 = 0, cpu4 = 0, cpu5 = 0;
        for (int n = 1000; n <= largest; n *= 10) {
            if (onlyLargest && n * 10 <= largest)
                continue;
            Meter meter(counter);
            std::unique_ptr<Composition> c = buildComposition(shape, n, linkTransmitters);
            meter.stop();
            const double built = meter.cpu;
            // The items join the graphics scene first (Qt's own work), then the layouter runs.
            meter.restart();
            c->graph.synchronize();
            meter.stop();
            const double joined = meter.cpu;
            meter.restart();
            c->graph.layout();
            meter.stop();
            const double laidOutWall = meter.wall;
            const double laidOut = meter.cpu;

            moxComposerEvaluator evaluator;
            evaluator.setGraph(&c->graph);
            evaluator.setNotify(false);
            // The first run builds the run order of a graph whose nodes are all new.
            meter.restart();
            evaluator.run(false);
            meter.stop();
            const Meter first = meter;
            // The least CPU time of three rounds: the other programs of a loaded machine only add.
            Meter run = meter;
            Meter own = meter;
            for (int round = 0; round < 3; ++round) {
                meter.restart();
                for (int k = 0; k < evaluations; ++k)
                    evaluator.run(false);
                meter.stop();
                if (round == 0 || meter.cpu < run.cpu)
                    run = meter;
                meter.restart();
                for (int k = 0; k < evaluations; ++k) {
                    for (const auto &node : c->nodes)
                        node->run();
                }
                meter.stop();
                if (round == 0 || meter.cpu < own.cpu)
                    own = meter;
            }
            const double perNode = 1.0 / (double(c->nodes.size()) * evaluations);
            const double perNodeOnce = 1.0 / double(c->nodes.size());
            // An edit: one more node and edge at the end (of the chain; from the source of the fan),
            // so the next run builds the order again; the least CPU time of three edits.
            moxComposerSceneNodeLeaf *from = shape == Shape::Chain ? c->items.back().get() : c->items.front().get();
            Meter edited = meter;
            for (int round = 0; round < 3; ++round) {
                moxComposerSceneNodeLeaf *added = c->add(new moxComposerNodeReal);
                c->connect(from, added);
                if (shape == Shape::Chain)
                    from = added;
                meter.restart();
                evaluator.run(false);
                meter.stop();
                if (round == 0 || meter.cpu < edited.cpu)
                    edited = meter;
            }
            auto instructions = [](double value) {
                return value < 0 ? QByteArray("-") : QByteArray::number(value, 'f', 0);
            };
            std::printf("%-6s %8d %9.3f %9.4f %9.4f %9.4f %9.3f %9.3f %9.3f %9s %9.3f %9.3f %9s\n", name, n, built,
                        joined, laidOutWall, laidOut, run.wall * 1e6 * perNode, run.cpu * 1e6 * perNode,
                        run.allocated * perNode, instructions(run.instructions * perNode).constData(), own.cpu * 1e6 * perNode,
                        (run.cpu - own.cpu) * 1e6 * perNode,
                        instructions(run.instructions < 0 ? -1 : (run.instructions - own.instructions) * perNode)
                            .constData());
            auto counted = [](double value) {
                return mallocsCounted ? QByteArray::number(value, 'f', 3) : QByteArray("-");
            };
            std::printf("%-6s %8s first run: wall %.3f cpu %.3f us, malloc %s new %.3f; after an edit: wall %.3f "
                        "cpu %.3f us, malloc %s new %.3f; warm: malloc %s new %.3f (per node)\n",
                        "", "", first.wall * 1e6 * perNodeOnce, first.cpu * 1e6 * perNodeOnce,
                        counted(first.malloced * perNodeOnce).constData(), first.allocated * perNodeOnce,
                        edited.wall * 1e6 * perNodeOnce, edited.cpu * 1e6 * perNodeOnce,
                        counted(edited.malloced * perNodeOnce).constData(), edited.allocated * perNodeOnce,
                        counted(run.malloced * perNode).constData(), run.allocated * perNode);
            std::fflush(stdout);
            if (n == 1000) {
                build3 = built;
                scene3 = joined;
                layout3 = laidOut;
                cpu3 = run.cpu * perNode;
            } else if (n == 10000) {
                build4 = built;
                scene4 = joined;
                layout4 = laidOut;
                cpu4 = run.cpu * perNode;
            } else if (n == 100000) {
                cpu5 = run.cpu * perNode;
            }
        }
        if (build3 > 0 && build4 > 0)
            std::printf("%-6s growth exponent 10^3 -> 10^4 (CPU): build %.2f, scene %.2f, layout %.2f, scene and "
                        "layout %.2f; run CPU per node 10^4/10^3 %.2f, 10^5/10^3 %.2f\n",
                        name, std::log10(build4 / build3), std::log10(scene4 / scene3), std::log10(layout4 / layout3),
                        std::log10((scene4 + layout4) / (scene3 + layout3)), cpu4 / cpu3,
                        cpu5 > 0 ? cpu5 / cpu3 : 0.0);
    }
    return 0;
}
