// Lays out execution graphs of N leaves, a chain (each leaf feeding the next) and a fan (one leaf
// feeding all others), for N = 10^3 and 10^4, and prints per shape and N the CPU and wall time of
// the graph items joining the graph's graphics scene and of the layouter's run, each the least of
// several rounds, and the growth exponents from 10^3 to 10^4 of the CPU times.
//
// Usage: bench_composerlayout [rounds, default 7] [chain|fan] [sizes=1000,10000]

#include "../composerevaluator/benchComposition.h"

#include <moxLog/moxLog>

#include <QApplication>
#include <QElapsedTimer>

#include <cmath>
#include <cstdio>
#include <ctime>
#include <memory>
#include <vector>

namespace {

double cpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + t.tv_nsec * 1e-9;
}

struct Time
{
    double cpu = 0;
    double wall = 0;
};

// The least CPU time of the rounds (and the wall time of that round).
void keepLeast(Time &least, const Time &t, bool first)
{
    if (first || t.cpu < least.cpu)
        least = t;
}

template <class Work> Time timed(Work work)
{
    QElapsedTimer clock;
    clock.start();
    const double cpu = cpuSeconds();
    work();
    return Time{cpuSeconds() - cpu, clock.nsecsElapsed() * 1e-9};
}

double exponent(double a, double b, int first, int last)
{
    return a > 0 && b > 0 && last > first ? std::log(b / a) / std::log(double(last) / first) : 0.0;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    moxLogger::instance()->setLevel(moxLog::Warn);
    int rounds = 7;
    bool chain = true, fan = true;
    QList<int> sizes{1000, 10000};
    for (int i = 1; i < argc; ++i) {
        const QString arg = QString::fromLocal8Bit(argv[i]);
        bool number = false;
        const int value = arg.toInt(&number);
        if (number)
            rounds = qMax(1, value);
        else if (arg == QLatin1String("chain"))
            fan = false;
        else if (arg == QLatin1String("fan"))
            chain = false;
        else if (arg.startsWith(QLatin1String("sizes="))) {
            sizes.clear();
            for (const QString &size : arg.mid(6).split(QLatin1Char(',')))
                sizes << size.toInt();
        }
    }
    std::printf("least of %d rounds; seconds of CPU (this thread) and wall\n", rounds);
    std::printf("%-6s %8s %10s %10s %10s %10s\n", "shape", "N", "join cpu", "join wall", "layout cpu", "layout wall");
    for (Shape shape : {Shape::Chain, Shape::Fan}) {
        if ((shape == Shape::Chain && !chain) || (shape == Shape::Fan && !fan))
            continue;
        const char *name = shape == Shape::Chain ? "chain" : "fan";
        QList<Time> joins, layouts;
        for (int n : sizes) {
            Time join, layout;
            for (int round = 0; round < rounds; ++round) {
                std::unique_ptr<Composition> c = buildComposition(shape, n - 1);
                // The items join the graphics scene first (Qt's own work), then the layouter runs.
                keepLeast(join, timed([&] { c->graph.synchronize(); }), round == 0);
                keepLeast(layout, timed([&] { c->graph.layout(); }), round == 0);
            }
            std::printf("%-6s %8d %10.5f %10.5f %10.5f %10.5f\n", name, n, join.cpu, join.wall, layout.cpu,
                        layout.wall);
            std::fflush(stdout);
            joins << join;
            layouts << layout;
        }
        if (sizes.size() >= 2)
            std::printf("%-6s growth exponent %d..%d (CPU): join %.2f, layout %.2f, both %.2f\n", name,
                        sizes.first(), sizes.last(),
                        exponent(joins.first().cpu, joins.last().cpu, sizes.first(), sizes.last()),
                        exponent(layouts.first().cpu, layouts.last().cpu, sizes.first(), sizes.last()),
                        exponent(joins.first().cpu + layouts.first().cpu, joins.last().cpu + layouts.last().cpu,
                                 sizes.first(), sizes.last()));
    }
    return 0;
}
