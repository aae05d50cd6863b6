// Builds N Real leaves in a grid, chained by edges, for N = 10^3, 2*10^3, 5*10^3 and 10^4, and
// prints per N the ms, the microseconds per node and the growth exponent from 10^3 to 10^4 of:
// building by pushed create-node and create-edge commands; reading the same text; one offscreen
// render into an image; clear; undo of every command, then redo of all. Then the editing commands:
// grouping all N by one command with its undo and redo, ungrouping, a move of a node three
// composites deep with ten edges, and copying 10^3 connected nodes with undo and redo. Then the
// gestures with the selection set as they set it (all N selected by one selection area, as a
// rubber band does): Control+G, Control+Delete, their undo and redo, and a drag of the whole
// selection; each time includes the turn of the event loop that follows. CPU time stands beside
// wall time.

#include <moxComposer/moxComposerDocument>
#include <moxComposer/moxComposerFactory>
#include <moxComposer/moxComposerGraph>
#include <moxComposer/moxComposerReader>
#include <moxComposer/moxComposerScene>
#include <moxComposer/moxComposerSceneNode>
#include <moxComposer/moxComposerSceneNodeComposite>
#include <moxComposer/moxComposerStack>
#include <moxComposer/moxComposerStackCommandCreateEdge>
#include <moxComposer/moxComposerStackCommandCopyNodes>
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

#include <cmath>
#include <cstdio>
#include <ctime>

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

template <typename C>
C *configured(Composer &c, C *command)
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

double ms(QElapsedTimer &timer)
{
    return timer.nsecsElapsed() / 1e6;
}

double cpuMs()
{
    return 1000.0 * std::clock() / CLOCKS_PER_SEC;
}

// Wall and CPU time of a step.
struct Clock
{
    void start()
    {
        timer.start();
        cpu = cpuMs();
    }
    void stop(QMap<QString, QMap<int, double>> &times, QMap<QString, QMap<int, double>> &cpuTimes,
              const QString &step, int n)
    {
        times[step][n] = ms(timer);
        cpuTimes[step][n] = cpuMs() - cpu;
    }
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

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QList<int> sizes{1000, 2000, 5000, 10000};
    const QStringList steps{"build by commands", "read text", "render", "clear", "undo all", "redo all"};
    QMap<QString, QMap<int, double>> times;
    // A second argument "selected" runs the selected rows alone.
    const bool onlySelected = argc > 2 && QString::fromLocal8Bit(argv[2]) == QLatin1String("selected");
    for (int n : sizes) {
        if (onlySelected)
            break;
        QElapsedTimer timer;
        QString text;
        {
            Composer c;
            timer.start();
            build(c, n);
            times["build by commands"][n] = ms(timer);
            moxComposerWriter writer;
            writer.setScene(&c.scene);
            text = moxComposerDocumentText(writer.toXML(c.scene.root(), false));
            timer.start();
            const int count = c.stack->count();
            for (int i = 0; i < count; ++i)
                c.stack->undo();
            c.graph.flushLayout();
            times["undo all"][n] = ms(timer);
            timer.start();
            for (int i = 0; i < count; ++i)
                c.stack->redo();
            c.graph.flushLayout();
            times["redo all"][n] = ms(timer);
        }
        Composer c;
        moxComposerReader reader;
        reader.setFactory(&c.factory);
        reader.setScene(&c.scene);
        reader.setGraph(&c.graph);
        moxComposerReader::setHeadless(true);
        timer.start();
        if (!reader.readString(text, false, false))
            std::printf("read failed at N = %d\n", n);
        times["read text"][n] = ms(timer);
        timer.start();
        QImage image(1024, 768, QImage::Format_ARGB32);
        image.fill(Qt::white);
        {
            QPainter painter(&image);
            c.scene.render(&painter);
        }
        times["render"][n] = ms(timer);
        timer.start();
        c.scene.clear();
        times["clear"][n] = ms(timer);
    }
    // Editing: grouping a chain of N by one command, its undo and redo, ungrouping; a move of a
    // node three composites deep with ten edges; copying 10^3 connected nodes.
    const QStringList editing{"group all", "group undo", "group redo", "ungroup", "deep move", "copy 10^3",
                              "copy undo", "copy redo"};
    // The editing rows stop at the size given as first argument (default 10^4).
    const int largest = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 10000;
    QList<int> editingSizes;
    for (int n : sizes) {
        if (n <= largest)
            editingSizes << n;
    }
    for (int n : editingSizes) {
        if (onlySelected)
            break;
        QElapsedTimer timer;
        Composer c;
        build(c, n);
        const moxComposerSceneNodeList all = c.scene.root()->nodes();
        timer.start();
        moxComposerSceneNodeComposite *group = groupOf(c, all);
        c.graph.flushLayout();
        times["group all"][n] = ms(timer);
        timer.start();
        c.stack->undo();
        c.graph.flushLayout();
        times["group undo"][n] = ms(timer);
        timer.start();
        c.stack->redo();
        c.graph.flushLayout();
        times["group redo"][n] = ms(timer);
        timer.start();
        auto *ungroup = configured(c, new moxComposerStackCommandDestroyGroup);
        ungroup->setNode(group);
        c.stack->push(ungroup);
        c.graph.flushLayout();
        times["ungroup"][n] = ms(timer);

        // Ten nodes fed from outside go three levels down, then one of them moves to the root.
        moxComposerSceneNodeList deep = all.mid(0, 10);
        moxComposerSceneNodeComposite *level = nullptr;
        for (int i = 0; i < 3; ++i)
            level = groupOf(c, i == 0 ? deep : moxComposerSceneNodeList{level});
        timer.start();
        auto *move = configured(c, new moxComposerStackCommandReparentNode);
        moxComposerSceneNode *node = deep.at(5);
        move->setOriginNode(node);
        move->setTargetNode(c.scene.root());
        move->setOriginPosition(node->pos());
        move->setTargetPosition(node->pos());
        c.stack->push(move);
        c.graph.flushLayout();
        times["deep move"][n] = ms(timer);

        const moxComposerSceneNodeList copied = all.mid(20, 1000);
        timer.start();
        auto *copy = configured(c, new moxComposerStackCommandCopyNodes);
        copy->setNodes(copied);
        c.stack->push(copy);
        c.graph.flushLayout();
        times["copy 10^3"][n] = ms(timer);
        timer.start();
        c.stack->undo();
        c.graph.flushLayout();
        times["copy undo"][n] = ms(timer);
        timer.start();
        c.stack->redo();
        c.graph.flushLayout();
        times["copy redo"][n] = ms(timer);
    }
    // Gestures with the selection set as they set it.
    const QStringList selected{"sel group",       "sel group undo",  "sel group redo", "sel delete",
                               "sel delete undo", "sel delete redo", "sel drag"};
    QMap<QString, QMap<int, double>> cpuTimes;
    for (int n : editingSizes) {
        Clock clock;
        Composer c;
        build(c, n);
        app.processEvents();
        auto settle = [&]() {
            c.graph.flushLayout();
            app.processEvents();
        };
        selectAll(c);
        settle();
        clock.start();
        key(c, Qt::Key_G);
        settle();
        clock.stop(times, cpuTimes, "sel group", n);
        selectAll(c);
        settle();
        clock.start();
        c.stack->undo();
        settle();
        clock.stop(times, cpuTimes, "sel group undo", n);
        selectAll(c);
        settle();
        clock.start();
        c.stack->redo();
        settle();
        clock.stop(times, cpuTimes, "sel group redo", n);
        c.stack->undo();
        selectAll(c);
        settle();
        clock.start();
        key(c, Qt::Key_Delete);
        settle();
        clock.stop(times, cpuTimes, "sel delete", n);
        clock.start();
        c.stack->undo();
        settle();
        clock.stop(times, cpuTimes, "sel delete undo", n);
        selectAll(c);
        settle();
        clock.start();
        c.stack->redo();
        settle();
        clock.stop(times, cpuTimes, "sel delete redo", n);
        c.stack->undo();
        selectAll(c);
        settle();
        QGraphicsView view(&c.scene);
        view.resize(800, 600);
        moxComposerSceneNode *grip = c.scene.root()->nodes().first();
        view.centerOn(grip);
        const QPoint from = view.mapFromScene(grip->mapToScene(grip->boundingRect().center()));
        clock.start();
        mouse(view, QEvent::MouseButtonPress, from, Qt::LeftButton);
        for (int i = 1; i <= 4; ++i)
            mouse(view, QEvent::MouseMove, from + QPoint(10 * i, 5 * i), Qt::LeftButton);
        mouse(view, QEvent::MouseButtonRelease, from + QPoint(40, 20), Qt::NoButton);
        settle();
        clock.stop(times, cpuTimes, "sel drag", n);
    }
    std::printf("%-18s %8s %10s %10s %10s\n", "step", "N", "ms", "us/node", "cpu ms");
    for (const QString &step : steps + editing + selected) {
        const QList<int> measured = times[step].keys();
        if (measured.isEmpty())
            continue;
        for (int n : measured) {
            const double t = times[step][n];
            const QString cpu =
                cpuTimes[step].contains(n) ? QString::number(cpuTimes[step][n], 'f', 1) : QString();
            std::printf("%-18s %8d %10.1f %10.2f %10s\n", qPrintable(step), n, t, 1000.0 * t / n,
                        qPrintable(cpu));
        }
        const int first = measured.first();
        const int last = measured.last();
        const double a = times[step][first];
        const double b = times[step][last];
        std::printf("%-18s growth exponent %d..%d: %.2f\n\n", qPrintable(step), first, last,
                    a > 0 && b > 0 && last > first ? std::log(b / a) / std::log(double(last) / first) : 0.0);
    }
    return 0;
}
