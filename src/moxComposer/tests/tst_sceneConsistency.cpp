// What an edit leaves must be what its saved text gives: the live evaluation graph equals the one
// the file builds, undo gives the saved text and the items back, and display commands (enter,
// leave, flatten) leave the saved positions as they found them.

#include "sceneFixtures.h"

#include <moxComposer/moxComposerEvaluator>
#include <moxComposer/moxComposerTransmitterEmitter>
#include <moxComposer/moxComposerNodeReal>
#include <moxComposer/moxComposerStackCommandCreateBlock>
#include <moxComposer/moxComposerStackCommandCreateEdge>
#include <moxComposer/moxComposerStackCommandCreateGroup>
#include <moxComposer/moxComposerStackCommandCreateNote>
#include <moxComposer/moxComposerStackCommandCreatePort>
#include <moxComposer/moxComposerStackCommandDestroyBlock>
#include <moxComposer/moxComposerStackCommandDestroyEdge>
#include <moxComposer/moxComposerStackCommandDestroyGroup>
#include <moxComposer/moxComposerStackCommandDestroyNote>
#include <moxComposer/moxComposerStackCommandEnterGroup>
#include <moxComposer/moxComposerStackCommandFlattenGroup>
#include <moxComposer/moxComposerStackCommandLeaveGroup>
#include <moxComposer/moxComposerStackCommandReparentNode>
#include <moxComposer/moxComposerStackCommandUnflattenGroup>
#include <moxComposer/moxComposerTransmitter>

#include <QKeyEvent>
#include <QtTest>

namespace {

// The graph a fresh scene builds from the saved text.
QStringList fileGraph(tstScene &f)
{
    tstScene g;
    if (!g.readDocument(f.text()))
        return {QStringLiteral("unreadable")};
    return g.snapshot().graph;
}

void destroyEdge(tstScene &f, moxComposerSceneEdge *edge)
{
    auto *c = f.command(new moxComposerStackCommandDestroyEdge);
    c->setEdge(edge);
    f.stack->push(c);
}

void enter(tstScene &f, moxComposerSceneNodeComposite *composite)
{
    auto *c = f.command(new moxComposerStackCommandEnterGroup);
    c->setNode(composite);
    c->setFormer(f.scene.current());
    f.stack->push(c);
}

void leave(tstScene &f)
{
    auto *c = f.command(new moxComposerStackCommandLeaveGroup);
    c->setNode(f.scene.current());
    f.stack->push(c);
}

moxComposerSceneNodeComposite *group(tstScene &f, const QPointF &at, moxComposerSceneNodeComposite *parent = nullptr,
                                     const QString &title = QStringLiteral("G"))
{
    return dynamic_cast<moxComposerSceneNodeComposite *>(f.create(QStringLiteral("composite"), parent, at, title));
}

moxComposerSceneNodeControl *control(tstScene &f, const QString &type, const QPointF &at = QPointF())
{
    return dynamic_cast<moxComposerSceneNodeControl *>(f.create(type, nullptr, at, QStringLiteral("C")));
}

// The first output of the node titled title after one run, else -1.
double runValue(tstScene &f, const QString &title)
{
    moxComposerEvaluator evaluator;
    evaluator.setNotify(false);
    evaluator.setGraph(&f.graph);
    evaluator.run();
    QList<moxComposerSceneNode *> all;
    tstScene::collect(f.scene.root(), all);
    for (moxComposerSceneNode *node : qAsConst(all)) {
        if (node->title() != title || !node->wrapee())
            continue;
        if (double *value = moxComposerPointer<double>(node->wrapee()->emitters().value(0)->variant()))
            return *value;
    }
    return -1;
}

} // namespace

class tst_sceneConsistency : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { moxComposerReader::setHeadless(true); }

    // Two scene edges that stand for one graph link (two inputs of one node fed by one output, or
    // a node feeding a control's header and one of its blocks): the link stays while either does.
    void linkStaysWhileAnEdgeStands_data()
    {
        QTest::addColumn<QString>("shape");
        QTest::addColumn<int>("deleted");
        QTest::newRow("two inputs, first deleted") << "inputs" << 0;
        QTest::newRow("two inputs, second deleted") << "inputs" << 1;
        QTest::newRow("header and block, header edge deleted") << "control" << 0;
        QTest::newRow("header and block, block edge deleted") << "control" << 1;
    }
    void linkStaysWhileAnEdgeStands()
    {
        QFETCH(QString, shape);
        QFETCH(int, deleted);
        tstScene f;
        moxComposerSceneNode *p = f.create(QStringLiteral("real"), nullptr, QPointF(0, 0), QStringLiteral("P"));
        QList<moxComposerSceneEdge *> edges;
        if (shape == QLatin1String("inputs")) {
            moxComposerSceneNode *x = f.create(QStringLiteral("plus"), nullptr, QPointF(300, 0), QStringLiteral("X"));
            edges << f.connect(f.out(p), f.in(x, 0)) << f.connect(f.out(p), f.in(x, 1));
        } else {
            moxComposerSceneNodeControl *c = control(f, QStringLiteral("if"), QPointF(300, 0));
            moxComposerSceneNodeComposite *then = c->blocks().value(0);
            auto *port = f.command(new moxComposerStackCommandCreatePort);
            port->setNode(then);
            port->setType(0);
            f.stack->push(port);
            QVERIFY(moxComposerScene::allowed(f.out(p), f.in(c->header())));
            QVERIFY(moxComposerScene::allowed(f.out(p), port->port()));
            edges << f.connect(f.out(p), f.in(c->header())) << f.connect(f.out(p), port->port());
        }
        QVERIFY(edges.at(0) && edges.at(1));
        QCOMPARE(f.snapshot().graph, fileGraph(f));
        const QStringList both = f.snapshot().graph;
        destroyEdge(f, edges.at(deleted));
        QCOMPARE(f.snapshot().graph, fileGraph(f));
        QCOMPARE(f.snapshot().graph, both);
        for (int i = 0; i < 2; ++i) {
            f.stack->undo();
            QCOMPARE(f.snapshot().graph, both);
            f.stack->redo();
            QCOMPARE(f.snapshot().graph, fileGraph(f));
        }
        // The last edge of the pair takes the link with it.
        destroyEdge(f, edges.at(1 - deleted));
        QCOMPARE(f.snapshot().graph, fileGraph(f));
        QVERIFY(f.snapshot().graph != both);
        f.stack->undo();
        QCOMPARE(f.snapshot().graph, both);
    }

    // An edge's valid or invalid mark comes from the last link made or broken along its path (a
    // link broken marks the path invalid, though it may carry another): undo of an edge made or
    // destroyed gives every mark back as it was.
    void undoGivesTheMarksBack_data()
    {
        QTest::addColumn<QString>("gesture");
        QTest::newRow("edge made inside a group") << "made";
        QTest::newRow("edge destroyed inside a group") << "destroyed";
    }
    void undoGivesTheMarksBack()
    {
        QFETCH(QString, gesture);
        tstScene f;
        moxComposerSceneNode *p = f.create(QStringLiteral("real"), nullptr, QPointF(0, 0), QStringLiteral("P"));
        moxComposerSceneNodeComposite *g = group(f, QPointF(300, 0));
        auto *port = f.command(new moxComposerStackCommandCreatePort);
        port->setNode(g);
        port->setType(0);
        f.stack->push(port);
        QVERIFY(f.connect(f.out(p), port->port()));
        moxComposerSceneNode *a = f.create(QStringLiteral("logger"), g, QPointF(400, 0), QStringLiteral("A"));
        moxComposerSceneNode *b = f.create(QStringLiteral("logger"), g, QPointF(400, 100), QStringLiteral("B"));
        moxComposerSceneNode *c = f.create(QStringLiteral("logger"), g, QPointF(400, 200), QStringLiteral("C"));
        QVERIFY(f.connect(port->port(), f.in(a)));
        moxComposerStackCommand *command = nullptr;
        if (gesture == QLatin1String("made")) {
            auto *edge = f.command(new moxComposerStackCommandCreateEdge);
            edge->setSource(port->port());
            edge->setDestination(f.in(b));
            command = edge;
        } else {
            moxComposerSceneEdge *edge = f.connect(port->port(), f.in(b));
            // Breaking C's link marks P's edge invalid, though it still feeds A and B.
            destroyEdge(f, f.connect(port->port(), f.in(c)));
            auto *minus = f.command(new moxComposerStackCommandDestroyEdge);
            minus->setEdge(edge);
            command = minus;
        }
        f.roundTrip(command);
    }

    // P feeds a group's two inputs, both drawn inside to one control header input: the header's
    // input still reads P while either path stands, as the saved composition gives.
    void receiverStaysWhileAPathStands_data()
    {
        QTest::addColumn<int>("deleted");
        QTest::newRow("outer edge of the second input deleted") << 0;
        QTest::newRow("inner edge of the second input deleted") << 1;
    }
    void receiverStaysWhileAPathStands()
    {
        QFETCH(int, deleted);
        tstScene f;
        moxComposerSceneNode *p = f.create(QStringLiteral("real"), nullptr, QPointF(0, 0), QStringLiteral("P"));
        moxComposerSceneNodeComposite *g = group(f, QPointF(300, 0));
        for (int i = 0; i < 2; ++i) {
            auto *port = f.command(new moxComposerStackCommandCreatePort);
            port->setNode(g);
            port->setType(0);
            f.stack->push(port);
        }
        auto *c = dynamic_cast<moxComposerSceneNodeControl *>(
            f.create(QStringLiteral("foreach"), g, QPointF(100, 100), QStringLiteral("C")));
        QVERIFY(c && g->inputPorts().count() == 2);
        QList<moxComposerSceneEdge *> second;
        f.connect(f.out(p), f.in(g, 0));
        second << f.connect(f.out(p), f.in(g, 1));
        f.connect(f.in(g, 0), f.in(c->header()));
        second << f.connect(f.in(g, 1), f.in(c->header()));
        QVERIFY(second.at(0) && second.at(1));
        const tstSnapshot both = f.snapshot();
        tstScene read;
        QVERIFY(read.readDocument(f.text()));
        QCOMPARE(both.links, read.snapshot().links);
        destroyEdge(f, second.at(deleted));
        QVERIFY(read.readDocument(f.text()));
        QCOMPARE(f.snapshot().links, read.snapshot().links);
        QCOMPARE(f.snapshot().graph, read.snapshot().graph);
        f.stack->undo();
        QCOMPARE(f.snapshot().links, both.links);
    }

    // P = c + c feeds X by two edges; X's first input rewired to d: X = d + P = 7, as the saved
    // composition gives.
    void rewiredInputRunsAsTheFile()
    {
        tstScene f;
        moxComposerSceneNode *d = f.create(QStringLiteral("real"), nullptr, QPointF(0, 200), QStringLiteral("d"));
        moxComposerSceneNode *c = f.create(QStringLiteral("real"), nullptr, QPointF(0, 0), QStringLiteral("c"));
        moxComposerSceneNode *p = f.create(QStringLiteral("plus"), nullptr, QPointF(300, 0), QStringLiteral("P"));
        moxComposerSceneNode *x = f.create(QStringLiteral("plus"), nullptr, QPointF(600, 0), QStringLiteral("X"));
        dynamic_cast<moxComposerNodeReal *>(d->wrapee())->setValue(1);
        dynamic_cast<moxComposerNodeReal *>(c->wrapee())->setValue(3);
        f.connect(f.out(c), f.in(p, 0));
        f.connect(f.out(c), f.in(p, 1));
        moxComposerSceneEdge *first = f.connect(f.out(p), f.in(x, 0));
        f.connect(f.out(p), f.in(x, 1));
        destroyEdge(f, first);
        f.connect(f.out(d), f.in(x, 0));
        QCOMPARE(f.snapshot().graph, fileGraph(f));
        QCOMPARE(runValue(f, QStringLiteral("X")), 7.0);
    }

    // A node created beside a two-node cycle (or part of a cycle grouped) and undone: the
    // composite holding the cycle gets no Begin -> End link.
    void undoBesideACycleAddsNoEmptyLink_data()
    {
        QTest::addColumn<QString>("gesture");
        QTest::newRow("node created at the root") << "create";
        QTest::newRow("both grouped in a group") << "group both";
        QTest::newRow("one grouped in a group") << "group one";
    }
    void undoBesideACycleAddsNoEmptyLink()
    {
        QFETCH(QString, gesture);
        tstScene f;
        moxComposerSceneNodeComposite *parent = gesture == QLatin1String("create") ? f.scene.root()
                                                                                    : group(f, QPointF(100, 0), nullptr,
                                                                                            QStringLiteral("P"));
        moxComposerSceneNode *a = f.create(QStringLiteral("real"), parent, QPointF(150, 50), QStringLiteral("a"));
        moxComposerSceneNode *b = f.create(QStringLiteral("real"), parent, QPointF(250, 150), QStringLiteral("b"));
        f.connect(f.out(a), f.in(b));
        f.connect(f.out(b), f.in(a));
        const tstSnapshot before = f.snapshot();
        QCOMPARE(before.graph, fileGraph(f));
        if (gesture == QLatin1String("create")) {
            f.create(QStringLiteral("logger"), nullptr, QPointF(0, 300), QStringLiteral("c"));
        } else {
            auto *c = f.command(new moxComposerStackCommandCreateGroup);
            c->setNodes(gesture == QLatin1String("group both") ? moxComposerSceneNodeList{a, b}
                                                                : moxComposerSceneNodeList{a});
            f.stack->push(c);
        }
        QCOMPARE(f.snapshot().graph, fileGraph(f));
        f.stack->undo();
        tstScene::same(f.snapshot(), before);
        QCOMPARE(f.snapshot().graph, fileGraph(f));
    }

    // Control+U inside an entered group, a note made or deleted in a block (or in a flattened
    // group of an entered block): the parent is laid out as create-group does, so undo gives the
    // saved text and the items back after any later edit.
    void ungroupAndNotesLayTheParentOut_data()
    {
        QTest::addColumn<QString>("gesture");
        QTest::newRow("ungroup in an entered group") << "ungroup";
        QTest::newRow("note made in a block") << "note";
        QTest::newRow("note deleted in a block") << "note deleted";
        QTest::newRow("ungroup a flattened group in a block") << "flattened";
        QTest::newRow("note made in a flattened group in an entered block") << "flattened note";
    }
    void ungroupAndNotesLayTheParentOut()
    {
        QFETCH(QString, gesture);
        tstScene f;
        moxComposerSceneNodeComposite *parent = nullptr;
        moxComposerStackCommand *command = nullptr;
        if (gesture == QLatin1String("ungroup")) {
            parent = group(f, QPointF(300, 300), nullptr, QStringLiteral("P"));
            f.create(QStringLiteral("real"), parent, QPointF(400, 320), QStringLiteral("A"));
            moxComposerSceneNodeComposite *empty = group(f, QPointF(100, 250), parent, QStringLiteral("E"));
            enter(f, parent);
            auto *c = f.command(new moxComposerStackCommandDestroyGroup);
            c->setNode(empty);
            command = c;
        } else if (gesture == QLatin1String("flattened")) {
            // Flattened, the group spans its content and sticks out of the block, which hides it.
            parent = control(f, QStringLiteral("for"))->block(QStringLiteral("Body"));
            moxComposerSceneNodeComposite *inner = group(f, parent->scenePos() + QPointF(5, 5), parent);
            f.create(QStringLiteral("real"), inner, parent->scenePos() + QPointF(10, 10), QStringLiteral("A"));
            auto *flatten = f.command(new moxComposerStackCommandFlattenGroup);
            flatten->setNode(inner);
            f.stack->push(flatten);
            QCOMPARE(parent->obfuscated(), true);
            auto *c = f.command(new moxComposerStackCommandDestroyGroup);
            c->setNode(inner);
            command = c;
        } else if (gesture == QLatin1String("flattened note")) {
            // The note lies beyond the nodes the group's frame spans; the group shows it all the
            // same, as the entered block around it does.
            parent = control(f, QStringLiteral("for"))->block(QStringLiteral("Body"));
            enter(f, parent);
            moxComposerSceneNodeComposite *inner = group(f, parent->scenePos() + QPointF(5, 5), parent);
            f.create(QStringLiteral("real"), inner, parent->scenePos() + QPointF(10, 10), QStringLiteral("A"));
            auto *flatten = f.command(new moxComposerStackCommandFlattenGroup);
            flatten->setNode(inner);
            f.stack->push(flatten);
            auto *note = f.command(new moxComposerStackCommandCreateNote);
            note->setParent(inner);
            note->setPosition(parent->scenePos() + QPointF(-150, 10));
            command = note;
        } else {
            moxComposerSceneNodeControl *loop = control(f, QStringLiteral("for"));
            parent = loop->block(QStringLiteral("Body"));
            auto *note = f.command(new moxComposerStackCommandCreateNote);
            note->setParent(parent);
            note->setPosition(parent->scenePos() + QPointF(5, 5));
            if (gesture == QLatin1String("note")) {
                command = note;
            } else {
                f.stack->push(note);
                auto *c = f.command(new moxComposerStackCommandDestroyNote);
                c->setNote(note->note());
                command = c;
            }
        }
        const tstSnapshot before = f.snapshot();
        f.stack->push(command);
        // As the file shows it.
        tstScene g;
        QVERIFY(g.readDocument(f.text()));
        QCOMPARE(g.text(), f.text());
        if (gesture == QLatin1String("note"))
            QCOMPARE(parent->obfuscated(), true);
        const tstSnapshot after = f.snapshot();
        f.create(QStringLiteral("logger"), parent, parent->scenePos() + QPointF(10, 10), QStringLiteral("B"));
        f.stack->undo();
        tstScene::same(f.snapshot(), after);
        for (int i = 0; i < 2; ++i) {
            f.stack->undo();
            tstScene::same(f.snapshot(), before);
            f.stack->redo();
            tstScene::same(f.snapshot(), after);
        }
    }

    // Entering and leaving (by command or by undo), flattening and unflattening: display steps
    // that give the positions back as they found them and do not mark the composition modified;
    // content deleted while shown and brought back after an unflatten and its undo goes back too.
    void displayStepsKeepThePositions_data()
    {
        QTest::addColumn<QString>("steps");
        QTest::newRow("enter, leave") << "enter leave";
        QTest::newRow("enter, undo") << "enter undo";
        QTest::newRow("enter, leave, undo, undo") << "enter leave undo undo";
        QTest::newRow("flatten, undo") << "flatten undo";
        QTest::newRow("flatten, enter, undo, undo") << "flatten enter undo undo";
        QTest::newRow("flatten, group, enter, undo") << "flatten group enter undo check undo undo";
        QTest::newRow("flatten, enter, undo") << "flatten enter undo check undo";
        QTest::newRow("enter, move out, leave, undo all") << "enter out leave undo undo undo";
        QTest::newRow("enter a block, leave") << "block";
        QTest::newRow("enter a block, move into a group, leave, undo all") << "else enter into leave undo undo undo";
        QTest::newRow("enter a block, create in it, leave, block -, undo") << "block real leave mark minus undo check undo undo undo";
        QTest::newRow("flatten, delete the content, unflatten, undo all") << "flatten delete unflatten undo undo undo undo";
    }
    void displayStepsKeepThePositions()
    {
        QFETCH(QString, steps);
        tstScene f;
        moxComposerSceneNodeComposite *target = nullptr;
        if (steps.startsWith(QLatin1String("block"))) {
            moxComposerSceneNodeControl *c = control(f, QStringLiteral("case"), QPointF(7, 3));
            for (int i = 0; i < 2; ++i) {
                auto *plus = f.command(new moxComposerStackCommandCreateBlock);
                plus->setNode(c);
                f.stack->push(plus);
            }
            target = c->blocks().value(1);
            // Partly outside the block: the frame moves around it while entered.
            f.create(QStringLiteral("real"), target, target->scenePos() + QPointF(-30.3, 10.1), QStringLiteral("X"));
        } else if (steps.startsWith(QLatin1String("else"))) {
            target = control(f, QStringLiteral("if"), QPointF(250, 244))->blocks().value(1);
            f.create(QStringLiteral("real"), target, QPointF(586, 351), QStringLiteral("X"));
            group(f, QPointF(11, 281), target, QStringLiteral("H"));
        } else {
            target = group(f, QPointF(150, 350));
            f.create(QStringLiteral("real"), target, QPointF(160, 380), QStringLiteral("X"));
            f.create(QStringLiteral("logger"), target, QPointF(360.7, 380.2), QStringLiteral("Y"));
            moxComposerSceneNodeComposite *inner = group(f, QPointF(240, 520), target, QStringLiteral("H"));
            f.create(QStringLiteral("foreach"), inner, QPointF(260, 540), QStringLiteral("E"));
            f.create(QStringLiteral("for"), target, QPointF(420, 560), QStringLiteral("F"));
            auto *note = f.command(new moxComposerStackCommandCreateNote);
            note->setParent(target);
            note->setPosition(QPointF(170, 600));
            f.stack->push(note);
        }
        f.stack->clear();
        const tstSnapshot before = f.snapshot();
        QSignalSpy modified(&f.scene, &moxComposerScene::modified);
        QString stepped;
        for (const QString &step : steps.split(QLatin1Char(' '))) {
            if (step == QLatin1String("enter") || step == QLatin1String("block")) {
                if (stepped.isEmpty())
                    stepped = f.snapshot().text;
                enter(f, target);
            } else if (step == QLatin1String("flatten")) {
                auto *c = f.command(new moxComposerStackCommandFlattenGroup);
                c->setNode(target);
                f.stack->push(c);
            } else if (step == QLatin1String("group")) {
                auto *c = f.command(new moxComposerStackCommandCreateGroup);
                c->setNodes({target->nodes().value(0)});
                f.stack->push(c);
                stepped = f.snapshot().text;
            } else if (step == QLatin1String("out")) {
                moxComposerSceneNode *node = target->nodes().value(0);
                auto *c = f.command(new moxComposerStackCommandReparentNode);
                c->setOriginNode(node);
                c->setTargetNode(f.scene.root());
                c->setOriginPosition(node->pos());
                c->setTargetPosition(node->pos() + QPointF(7, 7));
                f.stack->push(c);
            } else if (step == QLatin1String("into")) {
                // Absent from the block at the next enter (the undo of the leave), back at the leave.
                moxComposerSceneNode *node = target->nodes().value(0);
                auto *c = f.command(new moxComposerStackCommandReparentNode);
                c->setOriginNode(node);
                c->setTargetNode(dynamic_cast<moxComposerSceneNodeComposite *>(target->nodes().value(1)));
                c->setOriginPosition(node->pos());
                c->setTargetPosition(node->pos() + QPointF(7, 7));
                f.stack->push(c);
            } else if (step == QLatin1String("real")) {
                // Made while the block is entered: the leave takes it along with the frame.
                f.create(QStringLiteral("real"), target, target->scenePos() + QPointF(60.5, 20.5), QStringLiteral("Y"));
            } else if (step == QLatin1String("minus")) {
                auto *c = f.command(new moxComposerStackCommandDestroyBlock);
                c->setNode(target);
                c->setId(dynamic_cast<moxComposerSceneNodeControl *>(target->parent())->blocks().indexOf(target));
                f.stack->push(c);
            } else if (step == QLatin1String("mark")) {
                stepped = f.snapshot().text;
            } else if (step == QLatin1String("unflatten")) {
                auto *c = f.command(new moxComposerStackCommandUnflattenGroup);
                c->setNode(target);
                f.stack->push(c);
            } else if (step == QLatin1String("delete")) {
                f.scene.clearSelection();
                for (moxComposerSceneNode *node : target->nodes())
                    node->setSelected(true);
                for (moxComposerSceneNote *note : target->notes())
                    note->setSelected(true);
                QKeyEvent press(QEvent::KeyPress, Qt::Key_Delete, Qt::ControlModifier);
                QCoreApplication::sendEvent(&f.scene, &press);
                // The nodes go by one command, the notes by another.
                QVERIFY(target->nodes().isEmpty() && target->notes().isEmpty());
            } else if (step == QLatin1String("else")) {
                continue;
            } else if (step == QLatin1String("check")) {
                QCOMPARE(f.snapshot().text, stepped);
            } else if (step == QLatin1String("leave")) {
                leave(f);
            } else {
                f.stack->undo();
            }
        }
        if (steps == QLatin1String("block"))
            leave(f);
        QCOMPARE(f.scene.current(), f.scene.root());
        QCOMPARE(f.snapshot().text, before.text);
        if (!steps.contains(QLatin1String("group")) && !steps.contains(QLatin1String("out")) &&
            !steps.contains(QLatin1String("into")) && !steps.contains(QLatin1String("minus")) &&
            !steps.contains(QLatin1String("delete")))
            QCOMPARE(modified.count(), 0);
        // And back again: redo enters where the first enter did.
        while (f.stack->canUndo())
            f.stack->undo();
        QCOMPARE(f.snapshot().text, before.text);
    }

    // A flattened group inside a group lies where its content is: entering the outer group and
    // leaving it (by command or by undo) leaves it there, and undo gives each state back.
    void enterKeepsAFlattenedGroupInPlace_data()
    {
        QTest::addColumn<QString>("steps");
        QTest::newRow("enter, undo") << "enter undo";
        QTest::newRow("enter, leave") << "enter leave";
        QTest::newRow("enter, create in a block, undo both") << "enter logger undo undo";
    }
    void enterKeepsAFlattenedGroupInPlace()
    {
        QFETCH(QString, steps);
        tstScene f;
        moxComposerSceneNode *n = f.create(QStringLiteral("foreach"), nullptr, QPointF(300, 240), QStringLiteral("E"));
        moxComposerSceneNode *l = f.create(QStringLiteral("for"), nullptr, QPointF(600, 240), QStringLiteral("F"));
        auto *grouping = f.command(new moxComposerStackCommandCreateGroup);
        grouping->setNodes({n});
        f.stack->push(grouping);
        auto *inner = dynamic_cast<moxComposerSceneNodeComposite *>(n->parent());
        QVERIFY(inner && inner != f.scene.root());
        auto *flatten = f.command(new moxComposerStackCommandFlattenGroup);
        flatten->setNode(inner);
        f.stack->push(flatten);
        grouping = f.command(new moxComposerStackCommandCreateGroup);
        grouping->setNodes(moxComposerSceneNodeList{inner, l});
        f.stack->push(grouping);
        auto *outer = dynamic_cast<moxComposerSceneNodeComposite *>(inner->parent());
        QVERIFY(inner->flattened() && outer && outer != f.scene.root());
        QMap<int, tstSnapshot> seen;
        seen.insert(f.stack->index(), f.snapshot());
        for (const QString &step : steps.split(QLatin1Char(' '))) {
            if (step == QLatin1String("enter")) {
                enter(f, outer);
            } else if (step == QLatin1String("leave")) {
                leave(f);
            } else if (step == QLatin1String("logger")) {
                moxComposerSceneNodeComposite *block = dynamic_cast<moxComposerSceneNodeControl *>(l)->blocks().value(0);
                f.create(QStringLiteral("logger"), block, block->scenePos() + QPointF(5, 5), QStringLiteral("L"));
            } else {
                f.stack->undo();
                QVERIFY(seen.contains(f.stack->index()));
                tstScene::same(f.snapshot(), seen.value(f.stack->index()));
            }
            seen.insert(f.stack->index(), f.snapshot());
        }
        QCOMPARE(f.scene.current(), f.scene.root());
        QCOMPARE(f.snapshot().text, seen.first().text);
    }

    // A block "-" takes along the edges at the block's ports from outside it, which the saved text
    // could not hold without the block; undo gives them back.
    void blockMinusTakesItsOuterEdges()
    {
        tstScene f;
        moxComposerSceneNodeControl *c = control(f, QStringLiteral("case"), QPointF(300, 0));
        auto *plus = f.command(new moxComposerStackCommandCreateBlock);
        plus->setNode(c);
        f.stack->push(plus);
        moxComposerSceneNodeComposite *block = c->blocks().value(1);
        auto *port = f.command(new moxComposerStackCommandCreatePort);
        port->setNode(block);
        port->setType(0);
        f.stack->push(port);
        moxComposerSceneNode *p = f.create(QStringLiteral("real"), nullptr, QPointF(0, 0), QStringLiteral("P"));
        QVERIFY(moxComposerScene::allowed(f.out(p), port->port()));
        QVERIFY(f.connect(f.out(p), port->port()));
        auto *minus = f.command(new moxComposerStackCommandDestroyBlock);
        minus->setNode(block);
        minus->setId(1);
        f.roundTrip(minus);
        tstScene g;
        QVERIFY(g.readDocument(f.text()));
        QCOMPARE(g.text(), f.text());
        QCOMPARE(f.snapshot().graph, fileGraph(f));
        QVERIFY(f.scene.root()->edges().isEmpty());
        f.stack->undo();
        QCOMPARE(f.scene.root()->edges().count(), 1);
        QCOMPARE(f.snapshot().graph, fileGraph(f));
    }

    // The block the user is in (or one holding the composite entered) stays on its control.
    void enteredBlockStays_data()
    {
        QTest::addColumn<bool>("deeper");
        QTest::newRow("block entered") << false;
        QTest::newRow("group in the block entered") << true;
    }
    void enteredBlockStays()
    {
        QFETCH(bool, deeper);
        tstScene f;
        moxComposerSceneNodeControl *c = control(f, QStringLiteral("case"));
        auto *plus = f.command(new moxComposerStackCommandCreateBlock);
        plus->setNode(c);
        f.stack->push(plus);
        moxComposerSceneNodeComposite *block = c->blocks().value(1);
        moxComposerSceneNodeComposite *inner = group(f, block->scenePos() + QPointF(10, 10), block);
        enter(f, block);
        if (deeper)
            enter(f, inner);
        moxComposerSceneNodeComposite *current = f.scene.current();
        const tstSnapshot before = f.snapshot();
        auto *minus = f.command(new moxComposerStackCommandDestroyBlock);
        minus->setNode(block);
        minus->setId(1);
        f.stack->push(minus);
        QCOMPARE(c->blocks().value(1), block);
        QCOMPARE(f.scene.current(), current);
        tstScene::same(f.snapshot(), before);
        f.stack->undo();
        tstScene::same(f.snapshot(), before);
    }

    // A block "+" or "-" moves the entered block's place on its control: the frame it shows is laid
    // around its new place, which the leave goes back to, so that undoing the leave (after any
    // edit that lays the control out) shows the same frame.
    void enteredBlockFollowsItsPlace_data()
    {
        QTest::addColumn<bool>("plus");
        QTest::newRow("block + while a block is entered") << true;
        QTest::newRow("block - of an earlier block while a later one is entered") << false;
    }
    void enteredBlockFollowsItsPlace()
    {
        QFETCH(bool, plus);
        tstScene f;
        moxComposerSceneNodeControl *c = control(f, QStringLiteral("case"), QPointF(40, 60));
        for (int k = 0; k < 2; ++k) {
            auto *block = f.command(new moxComposerStackCommandCreateBlock);
            block->setNode(c);
            f.stack->push(block);
        }
        moxComposerSceneNodeComposite *target = c->blocks().value(2);
        f.create(QStringLiteral("real"), target, target->scenePos() + QPointF(10, 5), QStringLiteral("X"));
        enter(f, target);
        if (plus) {
            auto *block = f.command(new moxComposerStackCommandCreateBlock);
            block->setNode(c);
            f.stack->push(block);
        } else {
            auto *minus = f.command(new moxComposerStackCommandDestroyBlock);
            minus->setNode(c->blocks().value(1));
            minus->setId(1);
            f.stack->push(minus);
        }
        const tstSnapshot entered = f.snapshot();
        leave(f);
        QCOMPARE(target->scenePos(), c->mapToScene(c->blockRect(target).topLeft()));
        f.create(QStringLiteral("logger"), c->blocks().value(0), c->scenePos() + QPointF(20, 40), QStringLiteral("L"));
        f.stack->undo();
        f.stack->undo();
        tstScene::same(f.snapshot(), entered);
    }

    // A block "-" of a Case takes the block's content out of the graph; undone while a later block
    // is entered, the user stays inside the entered block, which stays on the canvas, and the
    // graph, marks and items come back.
    void caseBlockUndoKeepsTheEnteredBlock()
    {
        tstScene f;
        moxComposerSceneNodeControl *c = control(f, QStringLiteral("case"));
        for (int k = 0; k < 2; ++k) {
            auto *plus = f.command(new moxComposerStackCommandCreateBlock);
            plus->setNode(c);
            f.stack->push(plus);
        }
        moxComposerSceneNodeComposite *third = c->blocks().value(2);
        f.create(QStringLiteral("real"), third, third->scenePos() + QPointF(10, 10), QStringLiteral("r"));
        // The removed block holds a control and an edge: they leave the graph with it.
        moxComposerSceneNodeComposite *second = c->blocks().value(1);
        moxComposerSceneNode *a = f.create(QStringLiteral("real"), second, second->scenePos() + QPointF(5, 5), QStringLiteral("a"));
        auto *inner = dynamic_cast<moxComposerSceneNodeControl *>(
            f.create(QStringLiteral("if"), second, second->scenePos() + QPointF(40, 5), QStringLiteral("I")));
        QVERIFY(a && inner);
        QVERIFY(f.connect(f.out(a), f.in(inner->header())));
        QCOMPARE(f.snapshot().graph, fileGraph(f));
        enter(f, third);
        QCOMPARE(third->scene(), &f.scene);
        const tstSnapshot before = f.snapshot();
        auto *minus = f.command(new moxComposerStackCommandDestroyBlock);
        minus->setNode(c->blocks().value(1));
        minus->setId(1);
        f.stack->push(minus);
        QCOMPARE(f.snapshot().graph, fileGraph(f));
        const tstSnapshot after = f.snapshot();
        for (int i = 0; i < 2; ++i) {
            f.stack->undo();
            QCOMPARE(third->scene(), &f.scene);
            QCOMPARE(f.scene.current(), third);
            tstScene::same(f.snapshot(), before);
            QCOMPARE(f.snapshot().graph, fileGraph(f));
            f.stack->redo();
            tstScene::same(f.snapshot(), after);
        }
    }
};

QTEST_MAIN(tst_sceneConsistency)
#include "tst_sceneConsistency.moc"
