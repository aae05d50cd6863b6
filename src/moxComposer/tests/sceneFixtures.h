/*
 * Test support for composer commands: a scene is filled by parsing text or by pushing creation
 * commands, and a further command then goes to roundTrip(). Snapshots turn the live state into
 * strings, sorted where they are lists, that name objects by title rather than by address, so two
 * states can match even if objects were remade between them. The non-static helpers share the one
 * factory, graph, stack and scene of the fixture, and a command gets all of these but the stack
 * before it is pushed. Mismatches are reported through QtTest.
 */
#ifndef SCENEFIXTURES_H
#define SCENEFIXTURES_H

// A composer's scene, graph, factory and stack wired as the composer widget does, and the round
// trip of a command: snapshot, push, snapshot; undo gives the first, redo the second, twice.

#include <moxComposer/moxComposerDocument>
#include <moxComposer/moxComposerFactory>
#include <moxComposer/moxComposerGraph>
#include <moxComposer/moxComposerGraphEdge>
#include <moxComposer/moxComposerGraphNode>
#include <moxComposer/moxComposerNode>
#include <moxComposer/moxComposerReader>
#include <moxComposer/moxComposerScene>
#include <moxComposer/moxComposerSceneEdge>
#include <moxComposer/moxComposerSceneNodeComposite>
#include <moxComposer/moxComposerSceneNodeControl>
#include <moxComposer/moxComposerSceneNodeLeaf>
#include <moxComposer/moxComposerSceneNote>
#include <moxComposer/moxComposerScenePort>
#include <moxComposer/moxComposerStack>
#include <moxComposer/moxComposerStackCommand>
#include <moxComposer/moxComposerStackCommandCreateEdge>
#include <moxComposer/moxComposerStackCommandCreateNode>
#include <moxComposer/moxComposerTransmitter>
#include <moxComposer/moxComposerWriter>

#include <QHash>
#include <QStringList>
#include <QTest>

// What a command must put back: the stable text, the graph's edges, every transmitter's links
// and the graphics scene's items with position and visibility.
struct tstSnapshot
{
    QString text;
    // One line per edge, with kind and title for both ends and then the edge id, so a redo that
    // brings an edge back under another id counts as a difference.
    QStringList graph;
    QStringList links;
    QStringList items;
    bool operator==(const tstSnapshot &o) const
    {
        return text == o.text && graph == o.graph && links == o.links && items == o.items;
    }
};

// QCOMPARE finds this overload when whole snapshots are compared, and frees the returned array
// itself. The four-argument arg() substitutes in one pass, so a percent sequence inside the text
// is not taken for a placeholder.
inline char *toString(const tstSnapshot &s)
{
    return QTest::toString(QStringLiteral("%1\n-- graph\n%2\n-- links\n%3\n-- items\n%4")
                               .arg(s.text, s.graph.join('\n'), s.links.join('\n'), s.items.join('\n')));
}

class tstScene
{
public:
    tstScene()
    {
        scene.setFactory(&factory);
        scene.setStack(stack);
        scene.setGraph(&graph);
    }
    // As the composer widget: the stack goes before the scene.
    ~tstScene()
    {
        delete stack;
        stack = nullptr;
    }

    // Takes only the elements inside the root and wraps them in the doctype and the mox element;
    // text that already has these belongs in readDocument().
    bool read(const QString &content, bool append = false, bool paste = false)
    {
        moxComposerReader reader;
        reader.setFactory(&factory);
        reader.setScene(&scene);
        reader.setGraph(&graph);
        return reader.readString(QStringLiteral("<!DOCTYPE mox>\n<mox>\n%1</mox>\n").arg(content), append, paste);
    }
    // A whole saved text, as File > Open reads it.
    bool readDocument(const QString &document)
    {
        moxComposerReader reader;
        reader.setFactory(&factory);
        reader.setScene(&scene);
        reader.setGraph(&graph);
        return reader.readString(document, false, false);
    }
    // Null means the scene's root, thus the whole scene; a composite limits the text to its own
    // subtree.
    QString text(moxComposerSceneNodeComposite *composite = nullptr)
    {
        moxComposerWriter writer;
        writer.setScene(&scene);
        return moxComposerDocumentText(writer.toXML(composite ? composite : scene.root(), false));
    }

    // Returns the same pointer with its own type, so the caller can go on to the setters of the
    // concrete command before pushing it.
    template <typename C>
    C *command(C *c)
    {
        c->setFactory(&factory);
        c->setScene(&scene);
        c->setGraph(&graph);
        return c;
    }

    // A node made by a pushed create-node command.
    moxComposerSceneNode *create(const QString &type, moxComposerSceneNodeComposite *parent = nullptr,
                                 const QPointF &position = QPointF(), const QString &title = QString())
    {
        auto *c = command(new moxComposerStackCommandCreateNode);
        c->setParent(parent ? parent : scene.root());
        c->setType(type);
        c->setName(type);
        c->setPosition(position);
        // The node is read from the command after this push, so the command has to run here and
        // stay alive on the stack.
        stack->push(c);
        if (c->node() && !title.isEmpty())
            c->node()->setTitle(title);
        return c->node();
    }
    moxComposerSceneEdge *connect(moxComposerScenePort *from, moxComposerScenePort *to)
    {
        auto *c = command(new moxComposerStackCommandCreateEdge);
        c->setSource(from);
        c->setDestination(to);
        stack->push(c);
        return c->edge();
    }
    // value() gives null for an index past the end, so a missing port shows up as a null pointer
    // instead of an assertion.
    static moxComposerScenePort *out(moxComposerSceneNode *n, int i = 0) { return n->outputPorts().value(i); }
    static moxComposerScenePort *in(moxComposerSceneNode *n, int i = 0) { return n->inputPorts().value(i); }

    // Titles are the only identity used here: two nodes with the same title give the same names,
    // so tests tell more when titles differ.
    tstSnapshot snapshot()
    {
        tstSnapshot s;
        s.text = text();
        auto graphName = [this](moxComposerGraphNode *n) {
            moxComposerSceneNode *item = graph.sceneNode(n);
            return QStringLiteral("%1:%2").arg(n->kind()).arg(item ? item->title() : QStringLiteral("?"));
        };
        for (moxComposerGraphEdge *edge : graph.edges())
            s.graph << QStringLiteral("%1 -> %2 #%3")
                           .arg(graphName(edge->source()), graphName(edge->destination()))
                           .arg(edge->id());
        s.graph.sort();
        // Names each transmitter by node title, direction and index: the second receiver of a node
        // titled A is "A/in1". Insert replaces, so a transmitter listed as both receiver and
        // emitter of a node keeps the "out" name.
        QHash<moxComposerTransmitter *, QString> names;
        QList<moxComposerSceneNode *> nodes;
        collect(scene.root(), nodes);
        for (moxComposerSceneNode *node : qAsConst(nodes)) {
            if (!node->wrapee())
                continue;
            const QList<moxComposerTransmitter *> receivers = node->wrapee()->receivers();
            for (int i = 0; i < receivers.count(); ++i)
                names.insert(receivers.at(i), QStringLiteral("%1/in%2").arg(node->title()).arg(i));
            const QList<moxComposerTransmitter *> emitters = node->wrapee()->emitters();
            for (int i = 0; i < emitters.count(); ++i)
                names.insert(emitters.at(i), QStringLiteral("%1/out%2").arg(node->title()).arg(i));
        }
        // A link to a transmitter that no collected node lists is written as "?", which keeps a
        // dangling or foreign link visible in the comparison.
        auto nameList = [&names](const QList<moxComposerTransmitter *> &list) {
            QStringList result;
            for (moxComposerTransmitter *t : list)
                result << names.value(t, QStringLiteral("?"));
            result.sort();
            return result.join(',');
        };
        for (auto it = names.cbegin(); it != names.cend(); ++it)
            s.links << QStringLiteral("%1 next[%2] previous[%3] receivers[%4]")
                           .arg(it.value(), nameList(it.key()->next()), nameList(it.key()->previous()),
                                nameList(it.key()->receivers()));
        // The hash is keyed by pointer and has no fixed order, so without sorting equal states
        // could give different lists.
        s.links.sort();
        // Hidden ports are left out, while hidden nodes, edges and notes stay in and are marked
        // "hidden". Items of other types are skipped.
        for (QGraphicsItem *item : scene.items()) {
            QString what;
            if (auto *n = dynamic_cast<moxComposerSceneNode *>(item))
                what = QStringLiteral("node ") + n->title();
            else if (auto *p = dynamic_cast<moxComposerScenePort *>(item); p && !p->isVisible())
                continue;
            else if (p)
                what = QStringLiteral("port %1 of %2").arg(p->label(), p->node() ? p->node()->title() : QString());
            else if (auto *e = dynamic_cast<moxComposerSceneEdge *>(item))
                what = QStringLiteral("edge %1 %2").arg(e->valid()).arg(e->invalid());
            else if (dynamic_cast<moxComposerSceneNote *>(item))
                what = QStringLiteral("note");
            else
                continue;
            const QPointF p = item->scenePos();
            // Two decimals absorb rounding noise: an x of 10.001 is written as 10.00.
            s.items << QStringLiteral("%1 at %2,%3 %4")
                           .arg(what)
                           .arg(p.x(), 0, 'f', 2)
                           .arg(p.y(), 0, 'f', 2)
                           .arg(item->isVisible() ? "shown" : "hidden");
        }
        s.items.sort();
        return s;
    }

    // Snapshot, push, snapshot; undo and redo twice against them.
    void roundTrip(moxComposerStackCommand *c)
    {
        const tstSnapshot before = snapshot();
        stack->push(c);
        const tstSnapshot after = snapshot();
        // The second pass undoes what redo built, not what the first push built, so it catches a
        // redo that leaves the command unable to undo again.
        for (int i = 0; i < 2; ++i) {
            stack->undo();
            same(snapshot(), before);
            stack->redo();
            same(snapshot(), after);
        }
    }

    // Field by field, so that a failure shows where.
    static void same(const tstSnapshot &a, const tstSnapshot &b)
    {
        QCOMPARE(a.text, b.text);
        // QCOMPARE shows just the first differing entry of a list, so both lists are printed whole
        // beforehand.
        if (a.graph != b.graph)
            qInfo().noquote() << a.graph.join('\n') << "\n----\n" << b.graph.join('\n');
        QCOMPARE(a.graph, b.graph);
        QCOMPARE(a.links, b.links);
        if (a.items != b.items)
            qInfo().noquote() << a.items.join('\n') << "\n----\n" << b.items.join('\n');
        QCOMPARE(a.items, b.items);
    }

    // Appends the composite itself first, then its contents depth first. A control's header,
    // footer and blocks are reached through its own accessors, and header and footer may be null.
    static void collect(moxComposerSceneNodeComposite *composite, QList<moxComposerSceneNode *> &out)
    {
        out.append(composite);
        for (moxComposerSceneNode *node : composite->nodes()) {
            if (auto *c = dynamic_cast<moxComposerSceneNodeComposite *>(node)) {
                collect(c, out);
            } else if (auto *control = dynamic_cast<moxComposerSceneNodeControl *>(node)) {
                out.append(control);
                if (control->header())
                    out.append(control->header());
                if (control->footer())
                    out.append(control->footer());
                for (moxComposerSceneNodeComposite *block : control->blocks())
                    collect(block, out);
            } else {
                out.append(node);
            }
        }
    }

    // Members are destroyed in reverse order, so the scene goes before the graph and factory it
    // was given; keep it declared last.
    moxComposerFactory factory;
    moxComposerGraph graph;
    // A pointer, so that the destructor can delete it while the scene still exists; a plain member
    // in this place would outlive the scene.
    moxComposerStack *stack = new moxComposerStack;
    moxComposerScene scene;
};

#endif // SCENEFIXTURES_H
