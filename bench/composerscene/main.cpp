// Builds N Real leaves in a grid, chained by edges, for N = 10^3, 2*10^3, 5*10^3 and 10^4, and
// prints per N the ms, the microseconds per node and the growth exponent from 10^3 to 10^4 of:
// building by pushed create-node and create-edge commands; reading the same text; one offscreen
// render into an image; clear; undo of every command, then redo of all.

#include <moxComposer/moxComposerDocument>
#include <moxComposer/moxComposerFactory>
#include <moxComposer/moxComposerGraph>
#include <moxComposer/moxComposerReader>
#include <moxComposer/moxComposerScene>
#include <moxComposer/moxComposerSceneNode>
#include <moxComposer/moxComposerSceneNodeComposite>
#include <moxComposer/moxComposerStack>
#include <moxComposer/moxComposerStackCommandCreateEdge>
#include <moxComposer/moxComposerStackCommandCreateNode>
#include <moxComposer/moxComposerWriter>

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QMap>
#include <QPainter>

#include <cmath>
#include <cstdio>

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

double ms(QElapsedTimer &timer)
{
    return timer.nsecsElapsed() / 1e6;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QList<int> sizes{1000, 2000, 5000, 10000};
    const QStringList steps{"build by commands", "read text", "render", "clear", "undo all", "redo all"};
    QMap<QString, QMap<int, double>> times;
    for (int n : sizes) {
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
    std::printf("%-18s %8s %10s %10s\n", "step", "N", "ms", "us/node");
    for (const QString &step : steps) {
        for (int n : sizes) {
            const double t = times[step][n];
            std::printf("%-18s %8d %10.1f %10.2f\n", qPrintable(step), n, t, 1000.0 * t / n);
        }
        const double a = times[step][sizes.first()];
        const double b = times[step][sizes.last()];
        std::printf("%-18s growth exponent 10^3..10^4: %.2f\n\n", qPrintable(step),
                    a > 0 && b > 0 ? std::log(b / a) / std::log(10.0) : 0.0);
    }
    return 0;
}
