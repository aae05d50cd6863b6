// Writes and reads generated compositions of 10^2 to 10^4 nodes (chains, fans, nested composites,
// loops) in both storage forms, printing nodes/s, MB/s and the growth exponent from 10^3 to 10^4, and
// the time of the read's layout and of the graph's clear, measured again.

#include <moxComposer/moxComposerDocument>
#include <moxComposer/moxComposerFactory>
#include <moxComposer/moxComposerGraph>
#include <moxComposer/moxComposerReader>
#include <moxComposer/moxComposerScene>
#include <moxComposer/moxComposerWriter>

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTextStream>

#include <cmath>
#include <cstdio>

namespace {

QString node(int id, const QString &type, const QString &content = QString())
{
    return QStringLiteral("<node x=\"%1\" y=\"%2\" id=\"%3\" type=\"%4\">%5</node>\n")
        .arg(id % 100 * 10)
        .arg(id / 100 * 10)
        .arg(id)
        .arg(type, content);
}

QString edge(int from, int to, int port = 0)
{
    return QStringLiteral("<edge><source node=\"%1\" id=\"0\" type=\"output\"/>"
                          "<destination node=\"%2\" id=\"%3\" type=\"input\"/></edge>\n")
        .arg(from)
        .arg(to)
        .arg(port);
}

// Integers joined in a chain (each one's output into the next one's input).
QString chain(int n)
{
    QString text;
    for (int i = 0; i < n; ++i)
        text += node(i, QStringLiteral("integer"), QStringLiteral("<value>%1</value>").arg(i));
    for (int i = 1; i < n; ++i)
        text += edge(i - 1, i);
    return text;
}

// One integer feeding loggers.
QString fan(int n)
{
    QString text = node(0, QStringLiteral("integer"), QStringLiteral("<value>1</value>"));
    for (int i = 1; i < n; ++i)
        text += node(i, QStringLiteral("logger"));
    for (int i = 1; i < n; ++i)
        text += edge(0, i);
    return text;
}

// Composites of ten chained integers each.
QString nested(int n)
{
    QString text;
    int id = 0;
    for (int g = 0; g < n / 11; ++g) {
        const int group = id++;
        QString inner;
        for (int i = 0; i < 10; ++i)
            inner += node(id++, QStringLiteral("integer"));
        for (int i = 1; i < 10; ++i)
            inner += edge(group + i, group + i + 1);
        text += QStringLiteral("<node x=\"0\" y=\"0\" id=\"%1\" title=\"G\" type=\"composite\">%2</node>\n")
                    .arg(group)
                    .arg(inner);
    }
    return text;
}

// For loops, each holding a logger fed by the loop's index; about 8 graph items per loop.
QString loops(int n)
{
    QString text;
    int id = 0;
    for (int l = 0; l < n / 7; ++l) {
        const int control = id++;
        const int header = id++;
        const int cond = id++;
        const int body = id++;
        const int logger = id++;
        const int increment = id++;
        const int footer = id++;
        text += QStringLiteral("<node x=\"0\" y=\"0\" id=\"%1\" type=\"for\" w=\"204\" h=\"300\">"
                               "<header id=\"%2\"/>"
                               "<block id=\"%3\" blockid=\"0\" title=\"Conditional\" w=\"100\" h=\"50\"/>"
                               "<block id=\"%4\" blockid=\"1\" title=\"Body\" w=\"100\" h=\"50\">%5%6</block>"
                               "<block id=\"%7\" blockid=\"2\" title=\"Increment\" w=\"100\" h=\"50\"/>"
                               "<footer id=\"%8\"/></node>\n")
                    .arg(control)
                    .arg(header)
                    .arg(cond)
                    .arg(body)
                    .arg(node(logger, QStringLiteral("logger")))
                    .arg(QStringLiteral("<edge><source node=\"%1\" id=\"0\" type=\"input\"/>"
                                        "<destination node=\"%2\" id=\"0\" type=\"input\"/></edge>")
                             .arg(body)
                             .arg(logger))
                    .arg(increment)
                    .arg(footer);
    }
    return text;
}

struct Figures
{
    double read = 0;
    double write = 0;
    double layout = 0;
    double clear = 0;
    qint64 bytes = 0;
};

Figures measure(const QString &content, moxComposerWriter::Type type, const QString &path)
{
    Figures f;
    const QString text = QStringLiteral("<!DOCTYPE mox>\n<mox>\n%1</mox>\n").arg(content);
    moxComposerFactory factory;
    moxComposerGraph graph;
    {
        moxComposerScene scene;
        scene.setGraph(&graph);
        moxComposerReader reader;
        reader.setFactory(&factory);
        reader.setScene(&scene);
        reader.setGraph(&graph);
        if (!reader.readString(text, false, false))
            std::fprintf(stderr, "generated composition not read\n");
        moxComposerWriter writer;
        writer.setScene(&scene);
        QElapsedTimer timer;
        timer.start();
        writer.write(path, type);
        f.write = timer.nsecsElapsed() / 1e9;
        f.bytes = QFileInfo(path).size();
        graph.clear();
    }
    {
        moxComposerScene scene;
        scene.setGraph(&graph);
        moxComposerReader reader;
        reader.setFactory(&factory);
        reader.setScene(&scene);
        reader.setGraph(&graph);
        QElapsedTimer timer;
        timer.start();
        reader.read(path, false);
        f.read = timer.nsecsElapsed() / 1e9;
        // The read ends with one layout of the graph; its share, measured again.
        timer.restart();
        graph.layout();
        f.layout = timer.nsecsElapsed() / 1e9;
        timer.restart();
        graph.clear();
        f.clear = timer.nsecsElapsed() / 1e9;
    }
    return f;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    moxComposerReader::setHeadless(true);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bench.mox"));
    struct Shape
    {
        const char *name;
        QString (*make)(int);
    };
    const Shape shapes[] = {{"chain", chain}, {"fan", fan}, {"nested", nested}, {"loops", loops}};
    std::printf("%-7s %-10s %7s %10s %10s %12s %12s %8s %8s %9s %9s\n", "shape", "form", "nodes",
                "read s", "write s", "read nodes/s", "write MB/s", "read exp", "write exp", "layout s", "clear s");
    // An optional argument names the one shape to measure.
    const QString only = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    for (const Shape &shape : shapes) {
        if (!only.isEmpty() && only != QLatin1String(shape.name))
            continue;
        for (auto type : {moxComposerWriter::PlainText, moxComposerWriter::Compressed}) {
            Figures last;
            for (int n : {100, 1000, 10000}) {
                const Figures f = measure(shape.make(n), type, path);
                QString readExp = QStringLiteral("-");
                QString writeExp = QStringLiteral("-");
                if (n == 10000) {
                    readExp = QString::number(std::log10(f.read / last.read), 'f', 2);
                    writeExp = QString::number(std::log10(f.write / last.write), 'f', 2);
                }
                std::printf("%-7s %-10s %7d %10.4f %10.4f %12.0f %12.2f %8s %8s %9.4f %9.4f\n", shape.name,
                            type == moxComposerWriter::PlainText ? "plain" : "compressed", n, f.read, f.write,
                            n / f.read, f.bytes / 1e6 / f.write, qPrintable(readExp), qPrintable(writeExp),
                            f.layout, f.clear);
                std::fflush(stdout);
                last = f;
            }
        }
    }
    return 0;
}
