// Opens a composition file of N integer leaves (each `<node type="integer"/>` with its own id and
// place, no edge) as File > Open does, for N = 10^4 and 10^5, and prints per N the heap the open
// composition holds per node, the peak resident size, and the open's CPU and wall time (the read,
// its layout and the turn of the event loop that follows).
//
// Usage: bench_composeropen [sizes=10000,100000] [reps=R]; the times are the least of R opens
// (default 2), the heap that of the last.

#include <moxComposer/moxComposerFactory>
#include <moxComposer/moxComposerGraph>
#include <moxComposer/moxComposerReader>
#include <moxComposer/moxComposerScene>
#include <moxComposer/moxComposerSceneNodeComposite>
#include <moxLog/moxLog>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <ctime>
#include <malloc.h>
#include <memory>
#include <sys/resource.h>

namespace {

// Bytes handed out by malloc, from the arena and in mapped blocks.
double heapBytes()
{
    const struct mallinfo2 info = mallinfo2();
    return double(info.uordblks) + double(info.hblkhd);
}

double cpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec + t.tv_nsec / 1e9;
}

long peakResidentKb()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

bool writeLeaves(const QString &path, int n)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    QByteArray text("<!DOCTYPE mox>\n<mox>\n");
    for (int i = 0; i < n; ++i)
        text += QStringLiteral("<node x=\"%1\" y=\"%2\" id=\"%3\" type=\"integer\"/>\n")
                    .arg(i % 300 * 200)
                    .arg(i / 300 * 100)
                    .arg(i + 1)
                    .toLatin1();
    text += "</mox>\n";
    return file.write(text) == text.size() && file.flush();
}

struct Composition
{
    Composition()
    {
        scene.setFactory(&factory);
        scene.setGraph(&graph);
    }
    ~Composition() { graph.clear(); }
    moxComposerFactory factory;
    moxComposerGraph graph;
    moxComposerScene scene;
};

struct Figures
{
    double heapPerNode = 0;
    double cpu = 0;
    double wall = 0;
    int nodes = 0;
};

Figures open(const QString &path)
{
    Figures f;
    const double heapBefore = heapBytes();
    auto c = std::make_unique<Composition>();
    const double cpuBefore = cpuSeconds();
    QElapsedTimer timer;
    timer.start();
    {
        moxComposerReader reader;
        reader.setFactory(&c->factory);
        reader.setScene(&c->scene);
        reader.setGraph(&c->graph);
        if (!reader.read(path, false))
            std::fprintf(stderr, "%s not read: %s\n", qPrintable(path), qPrintable(reader.errorString()));
    }
    QApplication::processEvents();
    f.wall = timer.nsecsElapsed() / 1e9;
    f.cpu = cpuSeconds() - cpuBefore;
    f.nodes = c->scene.root()->nodes().count();
    f.heapPerNode = f.nodes > 0 ? (heapBytes() - heapBefore) / f.nodes : 0;
    return f;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    moxComposerReader::setHeadless(true);
    moxLogger::instance()->setLevel(moxLog::Warn);
    QList<int> sizes{10000, 100000};
    int reps = 2;
    for (int i = 1; i < argc; ++i) {
        const QString arg = QString::fromLocal8Bit(argv[i]);
        if (arg.startsWith(QLatin1String("reps=")))
            reps = qMax(1, arg.mid(5).toInt());
        else if (arg.startsWith(QLatin1String("sizes="))) {
            sizes.clear();
            for (const QString &size : arg.mid(6).split(QLatin1Char(',')))
                sizes << size.toInt();
        }
    }
    QTemporaryDir dir;
    std::printf("open of N integer leaves: heap held per node (bytes), least CPU and wall seconds of %d\n", reps);
    std::printf("%8s %8s %12s %10s %10s %12s\n", "N", "nodes", "heap B/node", "cpu s", "wall s", "peak RSS MB");
    for (int n : sizes) {
        const QString path = dir.filePath(QStringLiteral("leaves-%1.mox").arg(n));
        if (!writeLeaves(path, n)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            return 1;
        }
        Figures best;
        for (int rep = 0; rep < reps; ++rep) {
            const Figures f = open(path);
            if (rep == 0 || f.cpu < best.cpu) {
                best.cpu = f.cpu;
                best.wall = f.wall;
            }
            best.heapPerNode = f.heapPerNode;
            best.nodes = f.nodes;
        }
        std::printf("%8d %8d %12.0f %10.3f %10.3f %12.1f\n", n, best.nodes, best.heapPerNode, best.cpu, best.wall,
                    peakResidentKb() / 1024.0);
        std::fflush(stdout);
    }
    return 0;
}
