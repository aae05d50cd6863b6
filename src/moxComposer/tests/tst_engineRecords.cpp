// The private records of the composition engine as their owners leave them once built: the
// composer widget, graph, layouter, evaluator, select-branch node, reader and writer.

// Every library header that the records pull in is included before the records are opened.
#include <QtConcurrent>
#include <QtTest>
#include <QtWidgets>
#include <QtXml>

#include <deque>
#include <initializer_list>
#include <list>
#include <memory>

// The records sit behind private pointers; this test reads them as their owners do.
#define private public
#include <moxComposer/moxComposer>
#include <moxComposer/moxComposerCompass>
#include <moxComposer/moxComposerEvaluator>
#include <moxComposer/moxComposerFactory>
#include <moxComposer/moxComposerGraph>
#include <moxComposer/moxComposerGraphLayouter>
#include <moxComposer/moxComposerGraphNodeSelectBranch>
#include <moxComposer/moxComposerMachine>
#include <moxComposer/moxComposerNodeControlIf>
#include <moxComposer/moxComposerNodeInteger>
#include <moxComposer/moxComposerReader>
#include <moxComposer/moxComposerScene>
#include <moxComposer/moxComposerStack>
#include <moxComposer/moxComposerView>
#include <moxComposer/moxComposerWriter>

#include <moxComposer/graph/moxComposerEvaluator_p.h>
#include <moxComposer/graph/moxComposerGraphLayouter_p.h>
#include <moxComposer/graph/moxComposerGraphNodeSelectBranch_p.h>
#include <moxComposer/graph/moxComposerGraph_p.h>
#include <moxComposer/files/moxComposerReader_p.h>
#include <moxComposer/files/moxComposerWriter_p.h>
#include <moxComposer/widgets/moxComposer_p.h>
#undef private

// The test slots construct an object on the stack and read the state behind its d pointer, so a
// changed default or a lost link between parts shows before anything has run. composer() checks
// how the parts are wired to one another, evaluator() also fills and empties the queue, and
// selectBranch() runs once per row of selectBranch_data(). No slot leaves state for another, so
// their order does not matter. The private/public define above has to surround the project headers
// alone, as it changes the access of whatever is included under it.
class tst_engineRecords : public QObject
{
    Q_OBJECT

private slots:
    // Compares pointers rather than contents: scene, evaluator and accessors must refer to the
    // very objects held in the record. A second graph or stack would pass a plain null check yet
    // not see the edits made to the first.
    void composer()
    {
        moxComposer composer;
        moxComposerPrivate *d = composer.d;
        QVERIFY(d->compass && d->evaluator && d->factory && d->graph && d->machine && d->scene && d->stack &&
                d->view);
        // The compass has no parent and follows the view; the view is the layout's only widget.
        QVERIFY(!d->compass->parent());
        QCOMPARE(d->compass->view(), d->view);
        QCOMPARE(d->view->parentWidget(), &composer);
        QVERIFY(composer.layout());
        QCOMPARE(composer.layout()->count(), 1);
        QCOMPARE(composer.layout()->itemAt(0)->widget(), static_cast<QWidget *>(d->view));
        QCOMPARE(d->evaluator->graph(), d->graph);
        QCOMPARE(d->scene->factory(), d->factory);
        QCOMPARE(d->scene->machine(), d->machine);
        QCOMPARE(d->scene->stack(), d->stack);
        QCOMPARE(d->scene->graph(), d->graph);
        QVERIFY(d->fileName.isEmpty());
        QVERIFY(d->downloadedFile.isEmpty());
        QVERIFY(!d->downloadFinished);
        QVERIFY(!d->worker.isRunning());
        // The accessors hand out the record's objects.
        QCOMPARE(composer.factory(), d->factory);
        QCOMPARE(composer.graph(), d->graph);
        QCOMPARE(composer.stack(), d->stack);
        QCOMPARE(composer.view(), d->view);
        QCOMPARE(composer.compass(), d->compass);
        QCOMPARE(composer.machine(), d->machine);
    }

    void graph()
    {
        moxComposerGraph graph;
        QCOMPARE(graph.d->graph, &graph);
        QVERIFY(graph.d->edges.values().isEmpty());
        QVERIFY(graph.d->nodes.values().isEmpty());
        QVERIFY(graph.d->dummyEdges.values().isEmpty());
        // The edges at a node are kept in the node: none without nodes.
        QVERIFY(graph.d->pairs.isEmpty());
        QVERIFY(graph.d->pending.isEmpty() && graph.d->pendingEdges.isEmpty());
    }

    void layouter()
    {
        moxComposerGraphLayouter layouter;
        QVERIFY(layouter.d->nodes.isEmpty());
        QVERIFY(layouter.d->edges.isEmpty());
        QVERIFY(layouter.d->keptEdges.isEmpty());
        QVERIFY(layouter.d->reversedEdges.isEmpty());
        QVERIFY(layouter.d->layers.isEmpty());
    }

    void evaluator()
    {
        moxComposerEvaluator evaluator;
        // The idle state. loadAcquire() reads the atomic, and the int() gives QCOMPARE two
        // operands of the same type.
        QVERIFY(!evaluator.d->graph);
        QVERIFY(evaluator.d->queue.isEmpty());
        QVERIFY(!evaluator.d->current);
        QCOMPARE(int(evaluator.d->stop.loadAcquire()), 0);
        QVERIFY(evaluator.d->notify);
        QVERIFY(!evaluator.d->stoppedInCont);
        // The queue grows past the Part's 1024 entries rather than dropping nodes, in order.
        std::vector<std::unique_ptr<moxComposerGraphNodeSelectBranch>> nodes;
        // 1500 entries are 476 more than 1024. The queue is given raw pointers while the
        // unique_ptrs keep ownership, so the nodes must stay alive as long as the queue may refer
        // to them.
        for (int i = 0; i < 1500; ++i) {
            nodes.emplace_back(new moxComposerGraphNodeSelectBranch(nullptr, QString::number(i)));
            evaluator.d->queue.append(nodes.back().get());
        }
        QCOMPARE(evaluator.d->queue.count(), 1500);
        QCOMPARE(evaluator.d->queue.takeFirst().node, nodes.front().get());
        // reset() empties it.
        evaluator.reset();
        QVERIFY(evaluator.d->queue.isEmpty());
        // nodes is declared after evaluator and therefore destroyed first, so the queue has to be
        // empty by then.
        QVERIFY(!evaluator.d->queue.contains(nodes.back().get()));
    }

    void selectBranch_data()
    {
        QTest::addColumn<bool>("control");
        QTest::newRow("control") << true;
        QTest::newRow("leaf") << false;
    }

    void selectBranch()
    {
        QFETCH(bool, control);
        moxComposerNodeControlIf ifNode;
        moxComposerNodeInteger integer;
        // The cast gives both branches a common type, since pointers to two sibling classes do not
        // convert to each other. Both nodes are declared before the graph node that wraps them and
        // so outlive it.
        moxComposerNode *wrapped = control ? static_cast<moxComposerNode *>(&ifNode) : &integer;
        moxComposerGraphNodeSelectBranch node(wrapped, QStringLiteral("Select Branch"));
        // The control row expects the address of ifNode seen as its moxComposerNodeControl base;
        // the leaf row expects null.
        QCOMPARE(node.d->control, control ? static_cast<moxComposerNodeControl *>(&ifNode) : nullptr);
        QCOMPARE(node.d->successors.size(), 16);
        for (moxComposerGraphNode *successor : node.d->successors)
            QVERIFY(!successor);
        QCOMPARE(node.d->result, -1);
    }

    void reader()
    {
        moxComposerReader reader;
        QVERIFY(!reader.d->factory);
        QVERIFY(!reader.d->scene);
        QVERIFY(!reader.d->graph);
        QVERIFY(reader.d->ids.isEmpty());
        QVERIFY(!reader.d->root);
        QVERIFY(!reader.d->current);
        QVERIFY(!reader.d->control);
        QVERIFY(reader.d->missing.isEmpty());
        QVERIFY(reader.d->marks.isEmpty());
    }

    void writer()
    {
        moxComposerWriter writer;
        QVERIFY(!writer.d->scene);
        QVERIFY(writer.d->ids.isEmpty());
        QVERIFY(writer.d->idOf.isEmpty());
        // nextId starts at 0 together with empty id tables, so numbering and tables agree before
        // the first write.
        QCOMPARE(writer.d->nextId, 0);
    }
};

// QTEST_MAIN creates the application object before it runs the slots; composer() builds a QWidget,
// which cannot exist without one.
QTEST_MAIN(tst_engineRecords)
#include "tst_engineRecords.moc"
