// Builds N Real leaves in a grid, chained by edges, for N = 10^3, 2*10^3, 5*10^3 and 10^4, and
// prints per N the ms, the microseconds per node and the growth exponent from 10^3 to 10^4 of:
// building by pushed create-node and create-edge commands; reading the same text; one offscreen
// render into an image; clear; undo of every command, then redo of all. Then the editing commands:
// grouping all N by one command with its undo and redo, ungrouping, a move of a node three
// composites deep with ten edges, and copying 10^3 connected nodes with undo and redo. Then the
// gestures with the selection set as they set it (all N selected by one selection area, as a
// rubber band does): Control+G, Control+Delete, their undo and redo, and a drag of the whole
// selection; each time includes the turn of the event loop that follows.
//
// Each figure is the median of several repetitions (the sizes alternate within each), in CPU ms
// of the process beside wall ms; the exponents come from the CPU time, which other processes on
// the machine move less. Instruction counts, which load does not move at all: run it under
// valgrind --tool=callgrind --collect-atstart=no; only the timed steps are counted, one part per
// step and N ("summary:" in each callgrind.out.*.k, the step in its "desc: Trigger" line).

#include <moxComposer/moxComposerDocument>
#include <moxComposer/moxComposerFactory>
#include <moxComposer/moxComposerGraph>
#include <moxComposer/moxComposerReader>
#include <moxComposer/moxComposerScene>
#include <moxComposer/moxComposerSceneNode>
#include <moxComposer/moxComposerSceneNodeComposite>
#include <moxComposer/moxComposerStack>
#include <moxComposer/moxComposerStackCommandCopyNodes>
#include <moxComposer/moxComposerStackCommandCreateEdge>
#include <moxComposer/moxComposerStackCommandCreateGroup>
#include <moxComposer/moxComposerStackCommandCreateNode>
#include <moxComposer/moxComposerStackCommandDestroyGroup>
#include <moxComposer/moxComposerStackCommandReparentNode>
#include <moxComposer/moxComposerWriter>

#include <QApplication>
#include <QElapsedTimer>
#include <QGraphicsView>
#include <QImage>
#include <QKeyEvent>
#include <QMap>
#include <QMouseEvent>
#include <QPainter>
#include <QVector>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#define KELVARA_CALLGRIND
#endif

namespace {

struct Composer
{
    Composer()
    {
        scene.setFactory(&factory);
        scene.setStack(stack);
        scene.setGraph(&graph);
    }
    ~Composer() { delete stack; }
    moxComposerFactory factory;
    moxComposerGraph graph;
    moxComposerStack *stack = new moxComposerStack;
    moxComposerScene scene;
};

QPointF place(int i)
{
    return QPointF(i % 100 * 200, i / 100 * 100);
}

// Node and edge commands, each pushed; the layout requests merge into one per turn of the loop.
void build(Composer &c, int n)
{
    moxComposerSceneNode *previous = nullptr;
    for (int i = 0; i < n; ++i) {
        auto *create = new moxComposerStackCommandCreateNode;
        create->setFactory(&c.factory);
        create->setScene(&c.scene);
        create->setGraph(&c.graph);
        create->setParent(c.scene.root());
        create->setType(QStringLiteral("real"));
        create->setName(QStringLiteral("Real"));
        create->setPosition(place(i));
        c.stack->push(create);
        moxComposerSceneNode *node = create->node();
        if (previous) {
            auto *edge = new moxComposerStackCommandCreateEdge;
            edge->setScene(&c.scene);
            edge->setGraph(&c.graph);
            edge->setSource(previous->outputPorts().first());
            edge->setDestination(node->inputPorts().first());
            c.stack->push(edge);
        }
        previous = node;
    }
    c.graph.flushLayout();
}

template <typename C> C *configured(Composer &c, C *command)
{
    command->setFactory(&c.factory);
    command->setScene(&c.scene);
    command->setGraph(&c.graph);
    return command;
}

moxComposerSceneNodeComposite *groupOf(Composer &c, const moxComposerSceneNodeList &nodes)
{
    auto *group = configured(c, new moxComposerStackCommandCreateGroup);
    group->setNodes(nodes);
    c.stack->push(group);
    return group->group();
}

double wallMs(QElapsedTimer &timer)
{
    return timer.nsecsElapsed() / 1e6;
}

// CPU time of the whole process: the figure the exponents come from, since other processes on
// the machine move it far less than wall time.
double cpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// Wall and CPU ms of every repetition, per step and N.
struct Sample
{
    QVector<double> wall;
    QVector<double> cpu;
};
using Samples = QMap<QString, QMap<int, Sample>>;

double median(QVector<double> values)
{
    if (values.isEmpty())
        return 0;
    std::sort(values.begin(), values.end());
    const int half = values.size() / 2;
    return values.size() % 2 ? values.at(half) : (values.at(half - 1) + values.at(half)) / 2;
}

// Times one step. Under callgrind (run with --collect-atstart=no) only the steps are counted, and
// each step's instructions are dumped as a part named after it.
struct Clock
{
    explicit Clock(Samples &samples) : samples(&samples) {}
    void start()
    {
#ifdef KELVARA_CALLGRIND
        CALLGRIND_TOGGLE_COLLECT;
#endif
        cpu = cpuMs();
        timer.start();
    }
    void stop(const QString &step, int n)
    {
        const double wall = wallMs(timer);
        const double used = cpuMs() - cpu;
#ifdef KELVARA_CALLGRIND
        CALLGRIND_TOGGLE_COLLECT;
        CALLGRIND_DUMP_STATS_AT(qPrintable(QStringLiteral("%1 N=%2").arg(step).arg(n)));
#endif
        Sample &sample = (*samples)[step][n];
        sample.wall << wall;
        sample.cpu << used;
    }
    // Times work() as the row step at size n.
    template <class Work> void time(const char *step, int n, Work work)
    {
        start();
        work();
        stop(QLatin1String(step), n);
    }
    Samples *samples;
    QElapsedTimer timer;
    double cpu = 0;
};

// Everything selectable under one selection area, as a rubber band selects.
void selectAll(Composer &c)
{
    QPainterPath area;
    area.addRect(c.scene.itemsBoundingRect().adjusted(-10, -10, 10, 10));
    c.scene.setSelectionArea(area, Qt::IntersectsItemShape);
}

void key(Composer &c, int key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::ControlModifier);
    QApplication::sendEvent(&c.scene, &press);
}

void mouse(QGraphicsView &view, QEvent::Type type, const QPoint &at, Qt::MouseButtons buttons)
{
    QMouseEvent event(type, at, view.viewport()->mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(view.viewport(), &event);
}

// One run of the build, read, render and clear rows at size n.
void runPlain(Clock &clock, int n)
{
    QString text;
    {
        Composer c;
        clock.start();
        build(c, n);
        clock.stop("build by commands", n);
        moxComposerWriter writer;
        writer.setScene(&c.scene);
        text = moxComposerDocumentText(writer.toXML(c.scene.root(), false));
        clock.start();
        const int count = c.stack->count();
        for (int i = 0; i < count; ++i)
            c.stack->undo();
        c.graph.flushLayout();
        clock.stop("undo all", n);
        clock.start();
        for (int i = 0; i < count; ++i)
            c.stack->redo();
        c.graph.flushLayout();
        clock.stop("redo all", n);
    }
    Composer c;
    moxComposerReader reader;
    reader.setFactory(&c.factory);
    reader.setScene(&c.scene);
    reader.setGraph(&c.graph);
    moxComposerReader::setHeadless(true);
    clock.start();
    if (!reader.readString(text, false, false))
        std::printf("read failed at N = %d\n", n);
    clock.stop("read text", n);
    clock.start();
    QImage image(1024, 768, QImage::Format_ARGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        c.scene.render(&painter);
    }
    clock.stop("render", n);
    clock.start();
    c.scene.clear();
    clock.stop("clear", n);
}

// Grouping a chain of N by one command, its undo and redo, ungrouping; a move of a node three
// composites deep with ten edges; copying 10^3 connected nodes.
void runEditing(Clock &clock, int n)
{
    Composer c;
    build(c, n);
    // Each row ends once the graph is laid out.
    auto timed = [&](const char *step, auto work) {
        clock.time(step, n, [&]() {
            work();
            c.graph.flushLayout();
        });
    };
    const moxComposerSceneNodeList all = c.scene.root()->nodes();
    moxComposerSceneNodeComposite *group = nullptr;
    timed("group all", [&]() { group = groupOf(c, all); });
    timed("group undo", [&]() { c.stack->undo(); });
    timed("group redo", [&]() { c.stack->redo(); });
    timed("ungroup", [&]() {
        auto *ungroup = configured(c, new moxComposerStackCommandDestroyGroup);
        ungroup->setNode(group);
        c.stack->push(ungroup);
    });

    // Ten nodes fed from outside go three levels down, then one of them moves to the root.
    moxComposerSceneNodeList deep = all.mid(0, 10);
    moxComposerSceneNodeComposite *level = nullptr;
    for (int i = 0; i < 3; ++i)
        level = groupOf(c, i == 0 ? deep : moxComposerSceneNodeList{level});
    c.graph.flushLayout();
    timed("deep move", [&]() {
        auto *move = configured(c, new moxComposerStackCommandReparentNode);
        moxComposerSceneNode *node = deep.at(5);
        move->setOriginNode(node);
        move->setTargetNode(c.scene.root());
        move->setOriginPosition(node->pos());
        move->setTargetPosition(node->pos());
        c.stack->push(move);
    });

    const moxComposerSceneNodeList copied = all.mid(20, 1000);
    timed("copy 10^3", [&]() {
        auto *copy = configured(c, new moxComposerStackCommandCopyNodes);
        copy->setNodes(copied);
        c.stack->push(copy);
    });
    timed("copy undo", [&]() { c.stack->undo(); });
    timed("copy redo", [&]() { c.stack->redo(); });
}

// The gestures with the selection set as they set it; each time includes the next turn of the loop.
void runSelected(Clock &clock, int n)
{
    Composer c;
    build(c, n);
    QApplication::processEvents();
    auto settle = [&]() {
        c.graph.flushLayout();
        QApplication::processEvents();
    };
    // Each row ends once the graph is laid out and the event loop has turned.
    auto timed = [&](const char *step, auto work) {
        clock.time(step, n, [&]() {
            work();
            settle();
        });
    };
    selectAll(c);
    settle();
    timed("sel group", [&]() { key(c, Qt::Key_G); });
    selectAll(c);
    settle();
    timed("sel group undo", [&]() { c.stack->undo(); });
    selectAll(c);
    settle();
    timed("sel group redo", [&]() { c.stack->redo(); });
    c.stack->undo();
    selectAll(c);
    settle();
    timed("sel delete", [&]() { key(c, Qt::Key_Delete); });
    timed("sel delete undo", [&]() { c.stack->undo(); });
    selectAll(c);
    settle();
    timed("sel delete redo", [&]() { c.stack->redo(); });
    c.stack->undo();
    selectAll(c);
    settle();
    QGraphicsView view(&c.scene);
    view.resize(800, 600);
    moxComposerSceneNode *grip = c.scene.root()->nodes().first();
    view.centerOn(grip);
    const QPoint from = view.mapFromScene(grip->mapToScene(grip->boundingRect().center()));
    timed("sel drag", [&]() {
        mouse(view, QEvent::MouseButtonPress, from, Qt::LeftButton);
        for (int i = 1; i <= 4; ++i)
            mouse(view, QEvent::MouseMove, from + QPoint(10 * i, 5 * i), Qt::LeftButton);
        mouse(view, QEvent::MouseButtonRelease, from + QPoint(40, 20), Qt::NoButton);
    });
}

double exponent(double a, double b, int first, int last)
{
    return a > 0 && b > 0 && last > first ? std::log(b / a) / std::log(double(last) / first) : 0.0;
}

} // namespace

// Arguments, in any order: a number (largest N of the editing and selected rows, default 10^4),
// "selected", "editing" or "plain" (those rows alone), "reps=R" (repetitions, default 3; the
// figures are medians), "sizes=1000,10000" (the sizes run).
int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QList<int> sizes{1000, 2000, 5000, 10000};
    int largest = 10000;
    int reps = 3;
    QString only;
    for (int i = 1; i < argc; ++i) {
        const QString arg = QString::fromLocal8Bit(argv[i]);
        bool number = false;
        const int value = arg.toInt(&number);
        if (number)
            largest = value;
        else if (arg.startsWith(QLatin1String("reps=")))
            reps = qMax(1, arg.mid(5).toInt());
        else if (arg.startsWith(QLatin1String("sizes="))) {
            sizes.clear();
            for (const QString &size : arg.mid(6).split(QLatin1Char(',')))
                sizes << size.toInt();
        } else
            only = arg;
    }
#ifdef KELVARA_CALLGRIND
    if (RUNNING_ON_VALGRIND)
        reps = 1;
#endif
    const QStringList steps{"build by commands", "read text",  "render",          "clear",
                            "undo all",          "redo all",   "group all",       "group undo",
                            "group redo",        "ungroup",    "deep move",       "copy 10^3",
                            "copy undo",         "copy redo",  "sel group",       "sel group undo",
                            "sel group redo",    "sel delete", "sel delete undo", "sel delete redo",
                            "sel drag"};
    Samples samples;
    Clock clock(samples);
    // Repetitions alternate over the sizes, so a spell of load falls on every size alike.
    for (int rep = 0; rep < reps; ++rep) {
        for (int n : sizes) {
            if (only.isEmpty() || only == QLatin1String("plain"))
                runPlain(clock, n);
            if (n > largest)
                continue;
            if (only.isEmpty() || only == QLatin1String("editing"))
                runEditing(clock, n);
            if (only.isEmpty() || only == QLatin1String("selected"))
                runSelected(clock, n);
        }
    }
    double load[3] = {0, 0, 0};
    if (getloadavg(load, 3) < 1)
        load[0] = -1;
    std::printf("median of %d; load average %.1f; exponents from CPU time (wall time in brackets)\n", reps,
                load[0]);
    std::printf("%-18s %8s %10s %10s %10s\n", "step", "N", "cpu ms", "wall ms", "us/node");
    for (const QString &step : steps) {
        const QList<int> measured = samples[step].keys();
        if (measured.isEmpty())
            continue;
        QMap<int, double> cpu;
        QMap<int, double> wall;
        for (int n : measured) {
            cpu[n] = median(samples[step][n].cpu);
            wall[n] = median(samples[step][n].wall);
            std::printf("%-18s %8d %10.1f %10.1f %10.2f\n", qPrintable(step), n, cpu[n], wall[n],
                        1000.0 * cpu[n] / n);
        }
        const int first = measured.first();
        const int last = measured.last();
        std::printf("%-18s growth exponent %d..%d: %.2f (%.2f)\n\n", qPrintable(step), first, last,
                    exponent(cpu[first], cpu[last], first, last),
                    exponent(wall[first], wall[last], first, last));
    }
    return 0;
}
