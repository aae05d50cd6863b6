// Reads compositions of N integer leaves chained by edges, N = 10^3, 2*10^3, 5*10^3 and 10^4, with
// a scene tree model and its tree view attached (the read resets the model once per item; the view
// expands once the event loop turns), then opens the search dialog on the result and runs one
// Find. Prints per N the ms and the microseconds per node of the read with the tree, of the
// expansion, of the dialog's setScene and of the Find, and the growth exponents from 10^3 to 10^4.

#include <moxComposer/moxComposerFactory>
#include <moxComposer/moxComposerGraph>
#include <moxComposer/moxComposerReader>
#include <moxComposer/moxComposerScene>
#include <moxComposer/moxComposerSceneModel>
#include <moxComposer/moxComposerSceneView>
#include <moxComposer/moxComposerSearchDialog>
#include <moxComposer/moxComposerStack>
#include <moxComposer/moxComposerView>

#include <QApplication>
#include <QElapsedTimer>
#include <QMap>

#include <cmath>
#include <cstdio>

namespace {

QString composition(int n)
{
    QString text = QStringLiteral("<!DOCTYPE mox>\n<mox>\n");
    for (int i = 0; i < n; ++i)
        text += QStringLiteral(" <node x=\"%1\" y=\"%2\" id=\"%3\" type=\"integer\" title=\"n%4\"/>\n")
                    .arg(i % 100 * 200)
                    .arg(i / 100 * 100)
                    .arg(i)
                    .arg(i % 50);
    for (int i = 1; i < n; ++i)
        text += QStringLiteral(" <edge><source node=\"%1\" id=\"0\" type=\"output\"/>"
                               "<destination node=\"%2\" id=\"0\" type=\"input\"/></edge>\n")
                    .arg(i - 1)
                    .arg(i);
    return text + QStringLiteral("</mox>\n");
}

struct Figures
{
    double read = 0, expand = 0, setScene = 0, find = 0;
};

Figures measure(int n)
{
    Figures f;
    const QString text = composition(n);
    moxComposerFactory factory;
    moxComposerGraph graph;
    auto *stack = new moxComposerStack;
    moxComposerScene scene;
    scene.setFactory(&factory);
    scene.setStack(stack);
    scene.setGraph(&graph);
    moxComposerSceneModel model;
    model.setScene(&scene);
    moxComposerSceneView tree;
    tree.setScene(&scene);
    tree.setModel(&model);
    tree.resize(300, 600);
    tree.show();
    moxComposerView view;
    view.setScene(&scene);
    QApplication::processEvents();

    moxComposerReader reader;
    reader.setFactory(&factory);
    reader.setScene(&scene);
    reader.setGraph(&graph);
    QElapsedTimer timer;
    timer.start();
    reader.readString(text, false, false);
    f.read = timer.nsecsElapsed() / 1e6;
    timer.restart();
    QApplication::processEvents();
    f.expand = timer.nsecsElapsed() / 1e6;

    moxComposerSearchDialog dialog(&view);
    timer.restart();
    dialog.setScene(&scene);
    f.setScene = timer.nsecsElapsed() / 1e6;
    timer.restart();
    dialog.find();
    f.find = timer.nsecsElapsed() / 1e6;
    tree.setModel(nullptr);
    delete stack;
    return f;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    moxComposerReader::setHeadless(true);
    QMap<int, Figures> all;
    std::printf("%7s %12s %10s %12s %10s %12s %10s %12s %10s\n", "nodes", "read+tree ms", "us/node",
                "expand ms", "us/node", "setScene ms", "us/node", "find ms", "us/node");
    for (int n : {1000, 2000, 5000, 10000}) {
        const Figures f = measure(n);
        all.insert(n, f);
        std::printf("%7d %12.1f %10.2f %12.1f %10.2f %12.1f %10.2f %12.1f %10.2f\n", n, f.read,
                    1e3 * f.read / n, f.expand, 1e3 * f.expand / n, f.setScene, 1e3 * f.setScene / n, f.find,
                    1e3 * f.find / n);
    }
    auto exponent = [&all](double Figures::*field) {
        return std::log((all[10000].*field) / (all[1000].*field)) / std::log(10.0);
    };
    std::printf("growth exponent 10^3 to 10^4: read+tree %.2f, expand %.2f, setScene %.2f, find %.2f\n",
                exponent(&Figures::read), exponent(&Figures::expand), exponent(&Figures::setScene),
                exponent(&Figures::find));
    return 0;
}
