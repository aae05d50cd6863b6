// Writes and reads generated compositions of 10^2 to 10^4 nodes (chains, fans, nested composites,
// empty composites at the root, loops) in both storage forms, printing nodes/s, MB/s and the growth
// exponent from 10^3 to 10^4, and the time of the read's layout and of the graph's clear, measured
// again. With the argument "refusals": the time of the reader's refusals of hostile texts at two
// sizes, ten times apart, with the growth exponent (1 is linear in the text's length).

#include <moxComposer/moxComposerDocument>
#include <moxComposer/moxComposerFactory>
#include <moxComposer/moxComposerGraph>
#include <moxComposer/moxComposerReader>
#include <moxComposer/moxComposerScene>
#include <moxComposer/moxComposerWriter>

#include <moxLog/moxLog>

#include <QApplication>
#include <QDataStream>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>

#include <cmath>
#include <cstdio>
#include <ctime>

namespace {

// Places the node on a grid by its id, 100 to a row and 10 apart: id 250 lands at x 500, y 20. The
// content goes in as it stands, without escaping, so it must already be valid XML.
QString node(int id, const QString &type, const QString &content = QString())
{
    // The last arg call takes type and content together, so a percent sign followed by a digit in
    // the content is not mistaken for a placeholder.
    return QStringLiteral("<node x=\"%1\" y=\"%2\" id=\"%3\" type=\"%4\">%5</node>\n")
        .arg(id % 100 * 10)
        .arg(id / 100 * 10)
        .arg(id)
        .arg(type, content);
}

// Joins output 0 of one node to an input of another. The ids must be those given to node(), and
// the callers here all leave the port at 0.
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
    // Starts at 1 because each edge looks back to the node before: n nodes get n - 1 edges, and a
    // single node gets none.
    for (int i = 1; i < n; ++i)
        text += edge(i - 1, i);
    return text;
}

// One integer feeding loggers.
QString fan(int n)
{
    // Id 0 is the source, so the loggers take ids 1 to n - 1 and the total stays n.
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
    // A group uses 11 ids, one for the composite and ten for its integers. The division drops the
    // remainder: n = 100 gives 9 groups and 99 nodes.
    for (int g = 0; g < n / 11; ++g) {
        const int group = id++;
        QString inner;
        for (int i = 0; i < 10; ++i)
            inner += node(id++, QStringLiteral("integer"));
        // The integers hold ids group + 1 to group + 10, so the nine edges run from group + 1 ->
        // group + 2 up to group + 9 -> group + 10. They are written inside the composite, next to
        // the nodes they join.
        for (int i = 1; i < 10; ++i)
            inner += edge(group + i, group + i + 1);
        text += QStringLiteral("<node x=\"0\" y=\"0\" id=\"%1\" title=\"G\" type=\"composite\">%2</node>\n")
                    .arg(group)
                    .arg(inner);
    }
    return text;
}

// Empty composites side by side at the root (each one read into a root holding all the others).
QString groups(int n)
{
    QString text;
    // Spaced 200 by 100, wider than the grid of node(): composite 250 lands at x 10000, y 200.
    for (int i = 0; i < n; ++i)
        text += QStringLiteral("<node x=\"%1\" y=\"%2\" id=\"%3\" title=\"G\" type=\"composite\"/>\n")
                    .arg(i % 100 * 200)
                    .arg(i / 100 * 100)
                    .arg(i);
    return text;
}

// For loops, each holding a logger fed by the loop's index; about 8 graph items per loop.
QString loops(int n)
{
    QString text;
    int id = 0;
    // Seven ids go to each loop and the remainder is dropped, so n = 100 gives 14 loops with ids 0
    // to 97.
    for (int l = 0; l < n / 7; ++l) {
        // The ids are drawn in a fixed order that keeps them unique over the whole text: the first
        // loop takes 0 to 6, with its body at 3 and its logger at 4, and the second takes 7 to 13.
        const int control = id++;
        const int header = id++;
        const int cond = id++;
        const int body = id++;
        const int logger = id++;
        const int increment = id++;
        const int footer = id++;
        // The logger and its edge sit inside the body block. The edge is spelled out here because
        // its source is an input of the block itself, while edge() writes a source of type output.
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

// Times in seconds and the size of the written file. The read time includes the layout that is
// also given on its own, so the two must not be added.
struct Figures
{
    double read = 0;
    double write = 0;
    double layout = 0;
    double clear = 0;
    qint64 bytes = 0;
};

// Works in two halves that share the factory and the graph: the first builds the composition from
// the string and times writing it to path, the second times reading that same file into a new
// scene. Each half clears the graph while its scene still exists.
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
        // This read only prepares the graph for the writer and is not timed. A failure is reported
        // on stderr and the measurement goes on.
        if (!reader.readString(text, false, false))
            std::fprintf(stderr, "generated composition not read\n");
        moxComposerWriter writer;
        writer.setScene(&scene);
        QElapsedTimer timer;
        timer.start();
        writer.write(path, type);
        f.write = timer.nsecsElapsed() / 1e9;
        f.bytes = QFileInfo(path).size();
        // Empties the graph so that the timed read below does not add to the nodes of the first
        // half.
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
        // Restarted so that the clear is not charged with the layout before it.
        timer.restart();
        graph.clear();
        f.clear = timer.nsecsElapsed() / 1e9;
    }
    return f;
}

// Hostile texts of about n units, each refused by the reader.
QString manyAttributes(int n)
{
    // Every name is different, a0 to a(n-1), so the text does not repeat an attribute. For n =
    // 10000 the attributes take 98890 characters, shown as 0.10 in the MB column.
    QString attributes;
    for (int i = 0; i < n; ++i)
        attributes += QStringLiteral(" a%1=\"1\"").arg(i);
    return QStringLiteral("<!DOCTYPE mox>\n<mox>\n<node id=\"0\" type=\"integer\"%1/>\n</mox>\n").arg(attributes);
}

QString entityDeclarations(int n)
{
    // The entities have distinct names and none is referenced in the document, whose body is an
    // empty element. The declarations alone make up the size.
    QString declarations;
    for (int i = 0; i < n; ++i)
        declarations += QStringLiteral("<!ENTITY e%1 \"v\">").arg(i);
    return QStringLiteral("<!DOCTYPE mox [%1]>\n<mox/>\n").arg(declarations);
}

QString attributeDefaults(int n)
{
    // All the declarations name the element node, so their defaults pile up on one element type,
    // and the body holds one such element for them to apply to.
    QString declarations;
    for (int i = 0; i < n; ++i)
        declarations += QStringLiteral("<!ATTLIST node a%1 CDATA \"d\">").arg(i);
    return QStringLiteral("<!DOCTYPE mox [%1]>\n<mox><node id=\"0\" type=\"integer\"/></mox>\n").arg(declarations);
}

// Integer leaves, the last with a value that does not parse: refused by the validation.
QString lastValueJunk(int n)
{
    QString text;
    // The bad value comes last, so n - 1 good leaves precede it: for n = 2000, node 1999 carries
    // 1x. The XML itself stays well formed.
    for (int i = 0; i < n; ++i)
        text += node(i, QStringLiteral("integer"), QStringLiteral("<value>%1</value>").arg(i == n - 1 ? QStringLiteral("1x") : QString::number(i)));
    return QStringLiteral("<!DOCTYPE mox>\n<mox>\n%1</mox>\n").arg(text);
}

// Integer leaves, the last with the id of the first.
QString lastIdTwice(int n)
{
    QString text;
    // For n = 2000 the node at index 1999 gets id 0, so the clash appears only at the end of the
    // text. It needs n of at least 2.
    for (int i = 0; i < n; ++i)
        text += node(i == n - 1 ? 0 : i, QStringLiteral("integer"));
    return QStringLiteral("<!DOCTYPE mox>\n<mox>\n%1</mox>\n").arg(text);
}

// Processor time of the whole process, so work on other threads counts too. Only the difference
// between two calls is of use.
double cpuSeconds()
{
    return double(std::clock()) / CLOCKS_PER_SEC;
}

void refusals()
{
    struct Hostile
    {
        const char *name;
        QString (*make)(int);
        int small;
    };
    const Hostile kinds[] = {{"attributes", manyAttributes, 10000},
                             {"entities", entityDeclarations, 4000},
                             {"attlist", attributeDefaults, 4000},
                             {"valueJunk", lastValueJunk, 2000},
                             {"idTwice", lastIdTwice, 2000}};
    std::printf("%-11s %8s %10s %10s %10s %8s\n", "refusal", "units", "text MB", "wall s", "cpu s", "exp");
    moxComposerFactory factory;
    moxComposerGraph graph;
    moxComposerScene scene;
    scene.setGraph(&graph);
    for (const Hostile &kind : kinds) {
        // Zero marks that no smaller size has been measured yet: the first row then prints a dash,
        // and a zero reading is not used as a divisor.
        double last = 0;
        // The sizes are a factor of ten apart, so log10 of the time ratio is the exponent: 0.02 s
        // then 0.2 s gives 1.00, 0.02 s then 2 s gives 2.00.
        for (int n : {kind.small, kind.small * 10}) {
            // The text is made before the clocks start, which leaves its cost out of the figures.
            const QString text = kind.make(n);
            moxComposerReader reader;
            reader.setFactory(&factory);
            reader.setScene(&scene);
            reader.setGraph(&graph);
            QElapsedTimer timer;
            timer.start();
            const double cpu = cpuSeconds();
            const bool read = reader.readString(text, false, false);
            const double cpuUsed = cpuSeconds() - cpu;
            const double wall = timer.nsecsElapsed() / 1e9;
            if (read)
                std::fprintf(stderr, "%s of %d was read\n", kind.name, n);
            std::printf("%-11s %8d %10.2f %10.4f %10.4f %8s\n", kind.name, n, text.size() / 1e6, wall, cpuUsed,
                        last > 0 ? qPrintable(QString::number(std::log10(cpuUsed / last), 'f', 2)) : "-");
            std::fflush(stdout);
            last = cpuUsed;
        }
    }
    // A compressed text declaring 1000 bytes that inflates to 10^7 and 10^8 bytes: refused at the
    // declared length, so the time does not grow with what the data would give.
    QTemporaryDir dir;
    for (int megabytes : {10, 100}) {
        // Two characters repeated 500000 times per megabyte: 10 gives 10^7 bytes before
        // compression.
        QByteArray block = qCompress(QByteArray("41").repeated(megabytes * 500000));
        // qCompress puts the uncompressed length in front of the data as four bytes, highest
        // first. They are overwritten with 0, 0, 3 and 232, which is 3 * 256 + 232 = 1000.
        block[0] = block[1] = char(0);
        block[2] = char(1000 >> 8);
        block[3] = char(1000 & 0xff);
        QByteArray bytes;
        QDataStream stream(&bytes, QIODevice::WriteOnly);
        // The stream operator writes the length of the block before its bytes.
        stream << block;
        const QString path = dir.filePath(QStringLiteral("bomb.mox"));
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
        file.close();
        moxComposerReader reader;
        reader.setFactory(&factory);
        reader.setScene(&scene);
        reader.setGraph(&graph);
        QElapsedTimer timer;
        timer.start();
        const double cpu = cpuSeconds();
        if (reader.read(path, false))
            std::fprintf(stderr, "bomb was read\n");
        // In this row the units column holds the inflated megabytes, while the text column holds
        // the size of the compressed file.
        std::printf("%-11s %8d %10.2f %10.4f %10.4f %8s\n", "inflate", megabytes, bytes.size() / 1e6,
                    timer.nsecsElapsed() / 1e9, cpuSeconds() - cpu, "-");
    }
    graph.clear();
}

} // namespace

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    moxComposerReader::setHeadless(true);
    if (argc > 1 && QLatin1String(argv[1]) == QLatin1String("refusals")) {
        moxLogger::instance()->setLevel(moxLog::Fatal);
        refusals();
        return 0;
    }
    // One file in a temporary directory serves all measurements, each overwriting the last; the
    // directory goes when main returns.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bench.mox"));
    struct Shape
    {
        const char *name;
        QString (*make)(int);
    };
    const Shape shapes[] = {{"chain", chain}, {"fan", fan}, {"nested", nested}, {"groups", groups}, {"loops", loops}};
    std::printf("%-7s %-10s %7s %10s %10s %12s %12s %8s %8s %9s %9s\n", "shape", "form", "nodes",
                "read s", "write s", "read nodes/s", "write MB/s", "read exp", "write exp", "layout s", "clear s");
    // An optional argument names the one shape to measure.
    const QString only = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    // A name that matches no shape skips them all, leaving just the header line.
    for (const Shape &shape : shapes) {
        if (!only.isEmpty() && only != QLatin1String(shape.name))
            continue;
        for (auto type : {moxComposerWriter::PlainText, moxComposerWriter::Compressed}) {
            // Starts afresh for each shape and form, so an exponent compares runs of the same kind
            // only.
            Figures last;
            for (int n : {100, 1000, 10000}) {
                const Figures f = measure(shape.make(n), type, path);
                QString readExp = QStringLiteral("-");
                QString writeExp = QStringLiteral("-");
                // At this point last holds the run of 1000 nodes. A read going from 0.05 s to 0.5
                // s gives 1.00; the run of 100 enters no exponent.
                if (n == 10000) {
                    readExp = QString::number(std::log10(f.read / last.read), 'f', 2);
                    writeExp = QString::number(std::log10(f.write / last.write), 'f', 2);
                }
                // Nodes per second uses the n asked for, slightly above the count built for nested
                // and loops. MB per second uses the file's size, so the compressed form counts
                // compressed bytes.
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
