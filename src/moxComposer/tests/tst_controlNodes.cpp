// The control nodes driven by hand in the evaluation's call order, with small leaves inside their
// blocks: branch choice and activation of If and Case, Case's blocks, and the five loops.

#include "nodeFixtures.h"

#include <moxComposer/moxComposerNodeComposite>
#include <moxComposer/moxComposerNodeControlCase>
#include <moxComposer/moxComposerNodeControlDoWhile>
#include <moxComposer/moxComposerNodeControlFor>
#include <moxComposer/moxComposerNodeControlForEach>
#include <moxComposer/moxComposerNodeControlIf>
#include <moxComposer/moxComposerNodeControlMap>
#include <moxComposer/moxComposerNodeControlWhile>
#include <moxComposer/moxComposerNodeLeaf>
#include <moxComposer/moxComposerTransmitterEmitterVector>
#include <moxComposer/moxComposerTransmitterReceiverVector>
#include <moxContainer/moxContainerVector>

#include <QtTest>

#include <memory>

namespace {
// value < limit.
class tstLess : public moxComposerNodeLeaf
{
public:
    // Both ports are registered by address, so they have to be members that live as long as the
    // node.
    explicit tstLess(double limit) : limit(limit)
    {
        appendReceiver(&in);
        appendEmitter(&out);
        // The emitter gets the address of result once. run() only overwrites that member, and the
        // readers downstream find the new value through the same address.
        out.setData(&result);
    }
    QString type() override { return QStringLiteral("tstLess"); }
    void run() override
    {
        double *v = in.data();
        // A null input pointer counts as false, so a loop whose condition has no readable value
        // stops instead of dereferencing null.
        result = v && *v < limit;
    }
    moxComposerTransmitterReceiver<double> in;
    moxComposerTransmitterEmitter<bool> out;
    double limit;
    bool result = false;
};

// value + 1.
class tstIncrement : public moxComposerNodeLeaf
{
public:
    tstIncrement()
    {
        appendReceiver(&in);
        appendEmitter(&out);
        out.setData(&result);
    }
    QString type() override { return QStringLiteral("tstIncrement"); }
    void run() override
    {
        // With a null input the last result stays in place, which is 0 before the first successful
        // run.
        if (long long *v = in.data())
            result = *v + 1;
    }
    moxComposerTransmitterReceiver<long long> in;
    moxComposerTransmitterEmitter<long long> out;
    long long result = 0;
};

// value * 2.
class tstDouble : public moxComposerNodeLeaf
{
public:
    tstDouble()
    {
        appendReceiver(&in);
        appendEmitter(&out);
        out.setData(&result);
    }
    QString type() override { return QStringLiteral("tstDouble"); }
    void run() override
    {
        if (double *v = in.data())
            result = *v * 2;
    }
    moxComposerTransmitterReceiver<double> in;
    moxComposerTransmitterEmitter<double> out;
    double result = 0;
};

// The input's items halved, into a vector of its own that every run fills again.
class tstHalves : public moxComposerNodeLeaf
{
public:
    tstHalves()
    {
        appendReceiver(&in);
        appendEmitter(&out);
        // NoCopy applies to this input alone; the other leaves keep the default transmission. In
        // loopPortFrozenInPass this node sits between a port's input and output, so the vector it
        // reads can descend from the one it wrote in the pass before.
        in.setDataTransmission(moxComposerTransmitter::NoCopy);
        out.setData(&result);
    }
    QString type() override { return QStringLiteral("tstHalves"); }
    void run() override
    {
        moxContainerVector<double> *v = in.data();
        if (!v)
            return;
        // The items are collected in a local vector and assigned only at the end. Writing into
        // result directly could change the source while it is still being read, should v lead back
        // to result through a loop.
        moxContainerVector<double> halves;
        for (long long i = 0; i < v->count(); ++i)
            halves.append(v->at(i) / 2);
        result = halves;
    }
    moxComposerTransmitterReceiverVector<double> in;
    moxComposerTransmitterEmitterVector<double> out;
    moxContainerVector<double> result;
};

// Writes what its inputs (of any type) read as reals, one line per run.
class tstRecorder : public moxComposerNodeLeaf
{
public:
    tstRecorder()
    {
        appendReceiver(&first);
        appendReceiver(&second);
        appendReceiver(&third);
    }
    QString type() override { return QStringLiteral("tstRecorder"); }
    void run() override
    {
        QStringList parts;
        // The list order fixes the column order of a line. An empty variant adds no column, while
        // one that holds something unreadable as a real adds "none", so the two cases can be told
        // apart in the expected text.
        for (moxComposerTransmitterVariant *r : {&first, &second, &third}) {
            if (!r->isEmpty())
                parts << (r->data<double>() ? QString::number(*r->data<double>()) : QStringLiteral("none"));
        }
        // The line is added even when no part was written, so the number of lines equals the
        // number of runs.
        lines << parts.join(QLatin1Char(' '));
    }
    moxComposerTransmitterVariant first;
    moxComposerTransmitterVariant second;
    moxComposerTransmitterVariant third;
    QStringList lines;
};

// A loop port as the node editor adds it: variants on the body, and for the loops with a
// condition block a proxy there that reads the input variant.
struct tstLoopPort
{
    // Pass a null condition for a control without a condition block; the proxy then stays unused.
    // The struct owns all three transmitters and hands out only their addresses, so a port must
    // outlive every use of the node that evaluates it.
    tstLoopPort(moxComposerNodeControl *control, moxComposerNodeComposite *body,
                moxComposerNodeComposite *condition)
    {
        body->appendReceiver(&in);
        body->appendEmitter(&out);
        if (condition) {
            // The proxy goes behind the receivers the condition block already has, which is why
            // loopPortCarried looks it up at the last index. The link is made by hand in both
            // directions, since link() is not used here.
            condition->appendReceiver(&conditionProxy);
            in.appendNext(&conditionProxy);
            conditionProxy.appendPrevious(&in);
        }
        // The twin pairs the output with the input it feeds: what the body leaves on out in one
        // pass is what in answers with in the next. The control gets both halves too, as it is the
        // one that moves the value.
        out.setTwin(&in);
        control->appendInputTwin(&in);
        control->appendOutputTwin(&out);
    }
    moxComposerTransmitterVariant in;
    moxComposerTransmitterVariant out;
    moxComposerTransmitterProxy conditionProxy;
};

// Finds a block by its title, so that a test shared by several loops need not know their block
// order. The first match wins, and nullptr comes back when no title matches exactly.
moxComposerNodeComposite *blockTitled(moxComposerNodeControl *control, const QString &title)
{
    for (int i = 0; i < control->blockCount(); ++i) {
        if (control->block(i)->titleHint() == title)
            return control->block(i);
    }
    return nullptr;
}

QStringList titles(moxComposerNodeControl *control)
{
    QStringList result;
    for (int i = 0; i < control->blockCount(); ++i)
        result << control->block(i)->titleHint();
    return result;
}

// One output port per block, fed by an emitter inside: the activations show on the emitters.
struct tstBranches
{
    // The ports are made for the blocks that exist at this moment. Blocks added later get none, so
    // caseBranch adds all its cases before it builds this object.
    explicit tstBranches(moxComposerNodeControl *control)
    {
        for (int i = 0; i < control->blockCount(); ++i) {
            // Each transmitter is allocated on its own because the blocks and links keep raw
            // pointers. Growing the two vectors moves only the owning pointers, not the
            // transmitters.
            auto proxy = std::make_unique<moxComposerTransmitterProxy>();
            auto emitter = std::make_unique<moxComposerTransmitterEmitter<double>>();
            control->block(i)->appendEmitter(proxy.get());
            emitter->appendNext(proxy.get());
            proxy->appendPrevious(emitter.get());
            proxies.push_back(std::move(proxy));
            emitters.push_back(std::move(emitter));
        }
    }
    // Gives one character per block in block order: "0010" means that of four blocks only block 2
    // is active.
    QString active() const
    {
        QString flags;
        for (const auto &e : emitters)
            flags += e->active() ? QLatin1Char('1') : QLatin1Char('0');
        return flags;
    }
    // Tests call this with false before a selection, so that a 1 afterwards can only come from the
    // node, and all zeros show that the node left the activations alone.
    void setAll(bool active)
    {
        for (const auto &e : emitters)
            e->setActive(active);
    }
    std::vector<std::unique_ptr<moxComposerTransmitterEmitter<double>>> emitters;
    std::vector<std::unique_ptr<moxComposerTransmitterProxy>> proxies;
};

// The caller owns the returned vector; both callers put it into a unique_ptr at once.
moxContainerVector<double> *doubles(const QList<double> &items)
{
    auto *vector = new moxContainerVector<double>;
    for (double item : items)
        vector->append(item);
    return vector;
}

// A null container gives an empty list, just as an empty one does. A test that must tell them
// apart has to check the pointer itself, as forEachAndMap does.
QList<double> itemsOf(moxAbstractContainerWrapper *container)
{
    QList<double> items;
    for (qlonglong i = 0; container && i < container->count(); ++i)
        items << container->at(i).toDouble();
    return items;
}
} // namespace

// Qt Test runs the private slots in the order they are declared. A slot named like a test with
// _data behind it fills the table, and the test then runs once per row.
class tst_controlNodes : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this once before the other slots, so the meta types are registered before a
    // node or variant is built.
    void initTestCase() { moxComposerRegisterMetaTypes(); }

    void ifBranch_data();
    void ifBranch();
    void ifRefusesDouble();
    void caseBranch_data();
    void caseBranch();
    void caseBlocks();
    void forLoop_data();
    void forLoop();
    void whileLoops_data();
    void whileLoops();
    void loopPortCarried_data();
    void loopPortCarried();
    void loopPortFrozenInPass();
    void forEachAndMap_data();
    void forEachAndMap();
    void mapReplacesResult();
    void noDefaultDebugLines();
};

void tst_controlNodes::ifBranch_data()
{
    QTest::addColumn<QString>("condition");
    QTest::addColumn<int>("branch");
    QTest::addColumn<QString>("active");
    QTest::addColumn<QStringList>("warnings");

    QTest::newRow("true") << "bool:true" << 0 << "10" << QStringList();
    QTest::newRow("false") << "bool:false" << 1 << "01" << QStringList();
    // Nothing connected: the Then block, activations unchanged.
    QTest::newRow("empty") << "<none>" << 0 << "00" << QStringList();
    // Here a variant without data is connected, unlike the row above with no connection at all.
    // That counts as a condition that failed to read: Else is taken, activated and reported. The
    // message is compared whole, including its trailing space.
    QTest::newRow("unreadable") << "variant:" << 1 << "01"
                                << QStringList{
                                       "WARN  - The condition of the If node cannot be read as a boolean; "
                                       "taking the Else branch "};
}

void tst_controlNodes::ifBranch()
{
    QFETCH(QString, condition);
    QFETCH(int, branch);
    QFETCH(QString, active);
    QFETCH(QStringList, warnings);

    moxComposerNodeControlIf node;
    tstBranches branches(&node);
    branches.setAll(false);
    bool value = condition == QLatin1String("bool:true");
    moxComposerTransmitterEmitter<bool> emitter;
    emitter.setData(&value);
    moxComposerTransmitterVariant anything;
    if (condition.startsWith(QLatin1String("bool")))
        QVERIFY(link(&emitter, input(node.header(), 0)));
    else if (condition == QLatin1String("variant:"))
        QVERIFY(link(&anything, input(node.header(), 0)));

    // The capture starts after the links are made, so only messages from the evaluation calls
    // below are compared.
    tstLogCapture log(moxLog::Warn);
    node.begin();
    QCOMPARE(node.selectBranch(), branch);
    node.setInputs();
    node.setOutputs();
    node.end();
    QCOMPARE(branches.active(), active);
    QCOMPARE(log.messages(), warnings);

    // A receiver on the footer's "cond" reads the condition.
    if (condition.startsWith(QLatin1String("bool"))) {
        // The footer is read after end(), so the condition must still be passed through once the
        // node has finished.
        moxComposerTransmitterReceiver<bool> after;
        QVERIFY(link(output(node.footer(), 0), &after));
        QCOMPARE(*after.data(), value);
    }
}

void tst_controlNodes::ifRefusesDouble()
{
    moxComposerNodeControlIf node;
    double value = 1;
    moxComposerTransmitterEmitter<double> emitter;
    emitter.setData(&value);
    // The mismatch is refused when the link is made, so no evaluation is needed. ifBranch shows
    // the other side: a bool emitter and an empty variant are both accepted.
    QVERIFY(!link(&emitter, input(node.header(), 0)));
}

void tst_controlNodes::caseBranch_data()
{
    QTest::addColumn<QString>("switchValue");
    QTest::addColumn<QStringList>("cases");
    QTest::addColumn<int>("branch");
    QTest::addColumn<QString>("active");

    // Branch numbers are block indexes, and block 0 is the default, so the case at list position n
    // is block n + 1. Here "b" is first found at position 1, giving branch 2 and "0010"; the
    // second "b" at block 3 stays inactive.
    QTest::newRow("first match wins")
        << "string:b" << QStringList{"string:a", "string:b", "string:b"} << 2 << "0010";
    QTest::newRow("no match, default") << "string:z" << QStringList{"string:a", "string:b"} << 0 << "100";
    // Matching crosses types: the integer 3 equals the real 3.0, and in the next row a true
    // boolean equals the text "1".
    QTest::newRow("integer 3 and real 3.0")
        << "longlong:3" << QStringList{"string:x", "double:3"} << 2 << "001";
    QTest::newRow("boolean emitter and text 1") << "bool:true" << QStringList{"string:1"} << 1 << "01";
    // A case with no source is passed over, not treated as a match or as the end of the search, so
    // the second case is still reached.
    QTest::newRow("case without source") << "string:a" << QStringList{"<none>", "string:a"} << 2 << "001";
    // With no switch value the default is returned as well, but nothing is activated. That
    // separates it from the "no match" row, where the default block is switched on.
    QTest::newRow("empty switch") << "<none>" << QStringList{"string:a"} << 0 << "00";
}

void tst_controlNodes::caseBranch()
{
    QFETCH(QString, switchValue);
    QFETCH(QStringList, cases);
    QFETCH(int, branch);
    QFETCH(QString, active);

    moxComposerNodeControlCase node;
    std::vector<std::unique_ptr<moxComposerTransmitter>> sources;
    bool truth = true;
    // Turns a "type:text" spelling into a transmitter. Only the first colon separates, so the text
    // may contain more. Ownership stays in sources, which must outlive the evaluation. A bool
    // source points at truth and is therefore true whatever its text says, and an unlisted type is
    // read as a real.
    auto source = [&sources, &truth](const QString &spelling) -> moxComposerTransmitter * {
        const QString type = spelling.section(QLatin1Char(':'), 0, 0);
        const QString text = spelling.section(QLatin1Char(':'), 1);
        if (type == QLatin1String("bool")) {
            auto *e = new moxComposerTransmitterEmitter<bool>;
            e->setData(&truth);
            sources.emplace_back(e);
            return e;
        }
        auto *v = new moxComposerTransmitterVariant;
        if (type == QLatin1String("string"))
            v->setData(QVariant(text));
        else if (type == QLatin1String("longlong"))
            v->setData(QVariant(text.toLongLong()));
        else
            v->setData(QVariant(text.toDouble()));
        sources.emplace_back(v);
        return v;
    };
    for (const QString &c : cases) {
        node.addBlock();
        if (c != QLatin1String("<none>"))
            QVERIFY(link(source(c), input(node.block(node.blockCount() - 1), 0)));
    }
    tstBranches branches(&node);
    branches.setAll(false);
    if (switchValue != QLatin1String("<none>"))
        QVERIFY(link(source(switchValue), input(node.header(), 0)));

    // The activations are compared straight after selectBranch(), without setInputs() or
    // setOutputs(), so they must already be in place when the choice returns.
    node.begin();
    QCOMPARE(node.selectBranch(), branch);
    QCOMPARE(branches.active(), active);
}

void tst_controlNodes::caseBlocks()
{
    moxComposerNodeControlCase node;
    QCOMPARE(titles(&node), QStringList{"Case#default"});
    QVERIFY(node.block(0)->receivers().isEmpty());
    node.addBlock();
    node.addBlock();
    QCOMPARE(titles(&node), (QStringList{"Case#default", "Case#1", "Case#2"}));
    QCOMPARE(node.block(1)->inputLabelHint(0), QStringLiteral("case#1"));
    QCOMPARE(node.block(2)->inputLabelHint(0), QStringLiteral("case#2"));
    QCOMPARE(node.block(2)->receivers().value(0)->kind(), int(moxComposerTransmitter::Variant));

    // Neither call may change anything: index 0 is the default block, which cannot be removed, and
    // index 7 lies beyond the three blocks.
    node.removeBlock(0);
    node.removeBlock(7);
    QCOMPARE(node.blockCount(), 3);

    // removeBlock() takes the block out of the node without deleting it, so the test holds it from
    // here on. Once it has been added again the node owns it, and the pointer is released at the
    // end to keep it from being deleted twice.
    std::unique_ptr<moxComposerNodeComposite> removed(node.block(1));
    moxComposerTransmitter *removedCase = removed->receivers().value(0);
    node.removeBlock(1);
    QCOMPARE(titles(&node), (QStringList{"Case#default", "Case#1"}));
    // Titles follow the position but input labels are kept: the former Case#2 is now titled Case#1
    // and still has the label "case#2". The block added next takes its label from its own
    // position, so that label then appears twice.
    QCOMPARE(node.block(1)->inputLabelHint(0), QStringLiteral("case#2"));
    node.addBlock();
    QCOMPARE(titles(&node), (QStringList{"Case#default", "Case#1", "Case#2"}));
    QCOMPARE(node.block(2)->inputLabelHint(0), QStringLiteral("case#2"));

    // Put back, the block is the node's again; its case variant matches from there.
    node.addBlock(removed.get());
    QCOMPARE(node.blockCount(), 4);
    QCOMPARE(node.block(3), removed.get());
    auto *value = static_cast<moxComposerTransmitterVariant *>(removedCase);
    value->setData(QVariant(QStringLiteral("x")));
    moxComposerTransmitterVariant switchSource;
    switchSource.setData(QVariant(QStringLiteral("x")));
    QVERIFY(link(&switchSource, input(node.header(), 0)));
    moxComposerTransmitterVariant caseSource;
    caseSource.setData(QVariant(QStringLiteral("x")));
    QVERIFY(link(&caseSource, removedCase));
    // Blocks 1 and 2 have no case source and are passed over, so only the restored block at index
    // 3 can match "x".
    QCOMPARE(node.selectBranch(), 3);
    (void)removed.release();
}

void tst_controlNodes::forLoop_data()
{
    QTest::addColumn<qlonglong>("begin");
    QTest::addColumn<double>("limit");
    QTest::addColumn<QStringList>("bodyRuns");
    QTest::addColumn<int>("conditions");

    // The condition is evaluated once more than the body. From 0 with limit 3 the checks on 0, 1
    // and 2 pass and the one on 3 fails: three body runs, four conditions.
    QTest::newRow("0 to 3") << 0LL << 3.0 << QStringList{"0", "1", "2"} << 4;
    QTest::newRow("2 to 5") << 2LL << 5.0 << QStringList{"2", "3", "4"} << 4;
    QTest::newRow("false at once") << 5LL << 3.0 << QStringList() << 1;
}

void tst_controlNodes::forLoop()
{
    QFETCH(qlonglong, begin);
    QFETCH(double, limit);
    QFETCH(QStringList, bodyRuns);
    QFETCH(int, conditions);

    moxComposerNodeControlFor node;
    long long start = begin;
    moxComposerTransmitterEmitter<long long> beginPort;
    beginPort.setData(&start);
    QVERIFY(link(&beginPort, input(node.header(), 0)));

    moxComposerNodeComposite *condition = node.block(0);
    moxComposerNodeComposite *body = node.block(1);
    moxComposerNodeComposite *increment = node.block(2);
    tstLess less(limit);
    // The loop index is an integer and less reads a real, so this link also relies on the index
    // being converted on the way.
    QVERIFY(link(input(condition, 0), &less.in));
    QVERIFY(link(&less.out, output(condition, 0)));
    tstRecorder recorder;
    QVERIFY(link(input(body, 0), &recorder.first));
    tstIncrement step;
    QVERIFY(link(input(increment, 0), &step.in));
    QVERIFY(link(&step.out, output(increment, 0)));
    moxComposerTransmitterReceiver<long long> end;
    QVERIFY(link(output(node.footer(), 0), &end));

    int conditionRuns = 0;
    node.begin();
    node.setInputs();
    // The order within a pass matters: the condition runs before selectBranch() asks for it, the
    // body sees the current index, and setVariables() takes over the stepped index only after the
    // increment has run. The guard turns a loop that fails to stop into a failed comparison
    // instead of a hang.
    for (int guard = 0; guard < 100; ++guard) {
        less.run();
        ++conditionRuns;
        // In the loops 0 means another pass and 1 means the end. This is not a block index: the
        // body is block 1 here.
        if (node.selectBranch() == 1)
            break;
        recorder.run();
        node.setOutputs();
        step.run();
        node.setVariables();
    }
    node.end();
    QCOMPARE(recorder.lines, bodyRuns);
    QCOMPARE(conditionRuns, conditions);
    // The footer gives the index that ended the loop, which equals the limit because the steps are
    // 1 and the limits are whole: 2, 3, 4, then 5. If the body never ran it gives 0, not the begin
    // value 5.
    if (!bodyRuns.isEmpty())
        QCOMPARE(*end.data(), qlonglong(limit));
    else
        QCOMPARE(*end.data(), 0LL);
}

void tst_controlNodes::whileLoops_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("condition");
    QTest::addColumn<int>("bodyRuns");

    QTest::newRow("while, false") << "while"
                                  << "false" << 0;
    // An unconnected condition counts as false: while then skips its body, and do while still runs
    // it once, as the check comes after it.
    QTest::newRow("while, empty") << "while"
                                  << "<none>" << 0;
    QTest::newRow("do while, false") << "do while"
                                     << "false" << 1;
    QTest::newRow("do while, empty") << "do while"
                                     << "<none>" << 1;
}

void tst_controlNodes::whileLoops()
{
    QFETCH(QString, type);
    QFETCH(QString, condition);
    QFETCH(int, bodyRuns);

    std::unique_ptr<moxComposerNodeControl> node;
    if (type == QLatin1String("while"))
        node = std::make_unique<moxComposerNodeControlWhile>();
    else
        node = std::make_unique<moxComposerNodeControlDoWhile>();
    bool value = false;
    moxComposerTransmitterEmitter<bool> conditionSource;
    conditionSource.setData(&value);
    if (condition != QLatin1String("<none>"))
        QVERIFY(link(&conditionSource, output(blockTitled(node.get(), "Conditional"), 0)));

    int runs = 0;
    node->begin();
    node->setInputs();
    if (type == QLatin1String("while")) {
        // The cap of 10 is above every expected count, so a condition wrongly read as true shows
        // up as 10 runs rather than an endless loop.
        while (node->selectBranch() == 0 && runs < 10) {
            ++runs;
            node->setOutputs();
        }
    } else {
        do {
            ++runs;
            node->setOutputs();
        } while (node->selectBranch() == 0 && runs < 10);
    }
    node->end();
    QCOMPARE(runs, bodyRuns);
}

void tst_controlNodes::loopPortCarried_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<int>("iterations");
    QTest::newRow("while") << "while" << 3;
    QTest::newRow("do while") << "do while" << 3;
    QTest::newRow("for") << "for" << 3;
}

// A double doubled by the body until it reaches 10: 1.5, 3, 6, 12.
void tst_controlNodes::loopPortCarried()
{
    QFETCH(QString, type);
    QFETCH(int, iterations);

    std::unique_ptr<moxComposerNodeControl> node;
    if (type == QLatin1String("while"))
        node = std::make_unique<moxComposerNodeControlWhile>();
    else if (type == QLatin1String("do while"))
        node = std::make_unique<moxComposerNodeControlDoWhile>();
    else
        node = std::make_unique<moxComposerNodeControlFor>();
    moxComposerNodeComposite *body = blockTitled(node.get(), "Body");
    moxComposerNodeComposite *condition = blockTitled(node.get(), "Conditional");
    tstLoopPort port(node.get(), body, condition);
    // The port's proxy was appended last, so this index finds it whether or not the block has
    // receivers of its own, such as the index of the for loop.
    const int last = condition->receivers().count() - 1;

    double initial = 1.5;
    moxComposerTransmitterEmitter<double> outside;
    outside.setData(&initial);
    QVERIFY(link(&outside, &port.in));
    tstDouble twice;
    QVERIFY(link(&port.in, &twice.in));
    QVERIFY(link(&twice.out, &port.out));
    tstLess less(10);
    QVERIFY(link(input(condition, last), &less.in));
    QVERIFY(link(&less.out, output(condition, 0)));

    int runs = 0;
    node->begin();
    node->setInputs();
    // The port is an untyped variant until setInputs() lets it take the type of its source.
    QCOMPARE(port.in.dataType(), int(QMetaType::Double));
    // The frozen input answers from the value it took, whatever the outside source does now.
    initial = 1.5;
    auto bodyRun = [&] {
        ++runs;
        twice.run();
        node->setOutputs();
    };
    if (type == QLatin1String("do while")) {
        do {
            bodyRun();
            // The condition must see the value just carried over by setOutputs(). It then checks
            // 3, 6 and 12 and stops after three runs; if it saw the value from before the pass, a
            // fourth run would follow.
            less.run();
        } while (node->selectBranch() == 0 && runs < 10);
    } else {
        // Here the checks come first and see 1.5, 3, 6 and 12, which again makes three runs. less
        // runs before every selectBranch(), since the node only reads the result and does not
        // evaluate the leaf.
        for (less.run(); node->selectBranch() == 0 && runs < 10; less.run()) {
            bodyRun();
            node->setVariables();
        }
    }
    node->end();
    QCOMPARE(runs, iterations);
    // The carried value stays readable on the input after end(). Three doublings make 8 times the
    // start, 8 * 1.5 = 12.
    QCOMPARE(*port.in.data<double>(), 12.0);
    QCOMPARE(*port.in.data<double>(), 8 * initial);
}

// A vector port read once before and once after the node that made its value writes its vector
// again: both reads in a pass give the value the pass began with.
void tst_controlNodes::loopPortFrozenInPass()
{
    moxComposerNodeControlWhile node;
    tstLoopPort port(&node, blockTitled(&node, "Body"), blockTitled(&node, "Conditional"));
    moxContainerVector<double> initial;
    initial.append(8);
    initial.append(4);
    moxComposerTransmitterEmitterVector<double> outside;
    outside.setData(&initial);
    QVERIFY(link(&outside, &port.in));
    tstHalves halves;
    moxComposerTransmitterReceiverVector<double> later;
    QVERIFY(link(&port.in, &halves.in));
    QVERIFY(link(&port.in, &later));
    QVERIFY(link(&halves.out, &port.out));

    node.begin();
    node.setInputs();
    QList<QList<double>> before;
    QList<QList<double>> after;
    auto items = [](moxContainerVector<double> *v) {
        QList<double> list;
        for (long long i = 0; v && i < v->count(); ++i)
            list << v->at(i);
        return list;
    };
    // In the second pass the port holds {4, 2}, made by halves, and halves.run() then writes {2,
    // 1} into that same result vector. The second read must still give {4, 2}; the new items may
    // appear only after setOutputs(). The condition is left out, as the passes are stepped by
    // hand.
    for (int pass = 0; pass < 3; ++pass) {
        before << items(later.data());
        halves.run();
        after << items(later.data());
        node.setOutputs();
    }
    node.end();
    const QList<QList<double>> expected = {{8, 4}, {4, 2}, {2, 1}};
    QCOMPARE(before, expected);
    QCOMPARE(after, expected);
}

void tst_controlNodes::forEachAndMap_data()
{
    QTest::addColumn<QString>("type");
    // "<none>": nothing connected; "<scalar>": a source without a container.
    QTest::addColumn<QString>("input");
    QTest::addColumn<QStringList>("bodyRuns");
    QTest::addColumn<QString>("result");

    // Each line holds the index, the item count and the item, in the order the recorder is wired
    // in forEachAndMap: "1 3 2" is item 2 at index 1 of 3.
    const QStringList three{"0 3 1.5", "1 3 2", "2 3 4"};
    QTest::newRow("foreach, three doubles") << "foreach"
                                            << "1.5,2,4" << three << "";
    QTest::newRow("foreach, empty") << "foreach"
                                    << "" << QStringList() << "";
    QTest::newRow("foreach, nothing connected") << "foreach"
                                                << "<none>" << QStringList() << "";
    QTest::newRow("foreach, no container") << "foreach"
                                           << "<scalar>" << QStringList() << "";
    QTest::newRow("map, three doubles") << "map"
                                        << "1.5,2,4" << three << "3,4,8";
    // An empty container still gives a result container with no items, whereas a missing or
    // unusable input in the rows below gives no container at all.
    QTest::newRow("map, empty") << "map"
                                << "" << QStringList() << "";
    QTest::newRow("map, nothing connected") << "map"
                                            << "<none>" << QStringList() << "<no container>";
    QTest::newRow("map, no container") << "map"
                                       << "<scalar>" << QStringList() << "<no container>";
}

void tst_controlNodes::forEachAndMap()
{
    QFETCH(QString, type);
    QFETCH(QString, input);
    QFETCH(QStringList, bodyRuns);
    QFETCH(QString, result);

    std::unique_ptr<moxComposerNodeControl> node;
    if (type == QLatin1String("foreach"))
        node = std::make_unique<moxComposerNodeControlForEach>();
    else
        node = std::make_unique<moxComposerNodeControlMap>();
    moxComposerNodeComposite *body = node->block(0);

    QList<double> items;
    // Skipping empty parts makes "" a container with no items. The two marker texts turn into a
    // single 0, but their rows never link this vector.
    for (const QString &item : input.split(QLatin1Char(','), Qt::SkipEmptyParts))
        items << item.toDouble();
    std::unique_ptr<moxContainerVector<double>> vector(doubles(items));
    moxComposerTransmitterEmitterVector<double> containerPort;
    containerPort.setData(vector.get());
    moxComposerTransmitterVariant scalar;
    scalar.setData(QVariant(2.0));
    // The fetched column input hides the helper function of the same name, so the helper needs the
    // :: in front.
    if (input == QLatin1String("<scalar>"))
        QVERIFY(link(&scalar, ::input(node->header(), 0)));
    else if (input != QLatin1String("<none>"))
        QVERIFY(link(&containerPort, ::input(node->header(), 0)));

    tstRecorder recorder;
    QVERIFY(link(::input(body, 2), &recorder.first));
    QVERIFY(link(::input(body, 1), &recorder.second));
    QVERIFY(link(::input(body, 3), &recorder.third));
    tstDouble twice;
    if (type == QLatin1String("map")) {
        QVERIFY(link(::input(body, 3), &twice.in));
        QVERIFY(link(&twice.out, output(body, 0)));
    }

    int selections = 0;
    node->begin();
    node->setInputs();
    for (; selections < 10;) {
        ++selections;
        if (node->selectBranch() == 1)
            break;
        // Unlike in the for loop, setVariables() comes before the body here: it loads the index
        // and item of the pass that selectBranch() has just granted.
        node->setVariables();
        recorder.run();
        twice.run();
        node->setOutputs();
    }
    node->end();
    QCOMPARE(recorder.lines, bodyRuns);
    // The extra selection is the one that ends the loop, so an empty or missing container still
    // takes exactly one.
    QCOMPARE(selections, bodyRuns.count() + 1);
    if (type == QLatin1String("map")) {
        moxAbstractContainerWrapper *container = output(node->footer(), 0)->container();
        if (result == QLatin1String("<no container>")) {
            QVERIFY(!container);
        } else {
            QVERIFY(container);
            QStringList texts;
            for (double item : itemsOf(container))
                texts << QString::number(item);
            QCOMPARE(texts.join(QLatin1Char(',')), result);
        }
    }
}

void tst_controlNodes::mapReplacesResult()
{
    moxComposerNodeControlMap node;
    std::unique_ptr<moxContainerVector<double>> vector(doubles({1, 2}));
    moxComposerTransmitterEmitterVector<double> containerPort;
    containerPort.setData(vector.get());
    QVERIFY(link(&containerPort, input(node.header(), 0)));
    tstDouble twice;
    QVERIFY(link(input(node.block(0), 3), &twice.in));
    QVERIFY(link(&twice.out, output(node.block(0), 0)));

    // The node is run twice without begin() or end() in between, so setInputs() alone has to start
    // a fresh result. itemsOf() copies the items, which keeps the first list independent of the
    // second run.
    auto runOnce = [&] {
        node.setInputs();
        while (node.selectBranch() == 0) {
            node.setVariables();
            twice.run();
            node.setOutputs();
        }
        return itemsOf(output(node.footer(), 0)->container());
    };
    QCOMPARE(runOnce(), (QList<double>{2, 4}));
    vector->append(5);
    // The item appended to the source is picked up without linking again. A result that was
    // continued instead of replaced would read 2, 4, 2, 4, 10.
    QCOMPARE(runOnce(), (QList<double>{2, 4, 10}));
}

void tst_controlNodes::noDefaultDebugLines()
{
    std::vector<std::unique_ptr<moxComposerNodeControl>> nodes;
    nodes.push_back(std::make_unique<moxComposerNodeControlIf>());
    nodes.push_back(std::make_unique<moxComposerNodeControlCase>());
    nodes.push_back(std::make_unique<moxComposerNodeControlFor>());
    nodes.push_back(std::make_unique<moxComposerNodeControlWhile>());
    nodes.push_back(std::make_unique<moxComposerNodeControlDoWhile>());
    nodes.push_back(std::make_unique<moxComposerNodeControlForEach>());
    nodes.push_back(std::make_unique<moxComposerNodeControlMap>());
    // The capture begins after the nodes are built, so only the evaluation calls count. Every node
    // goes through all of them with nothing connected, including setVariables() on If and Case,
    // and must stay silent even at Trace level.
    tstLogCapture log(moxLog::Trace);
    for (const auto &node : nodes) {
        node->begin();
        node->setInputs();
        node->selectBranch();
        node->setVariables();
        node->setOutputs();
        node->end();
    }
    QCOMPARE(log.messages(), QStringList());
}

// The class with Q_OBJECT is defined in this source file, so the generated moc code has to be
// included below it.
QTEST_MAIN(tst_controlNodes)
#include "tst_controlNodes.moc"
