// Value, constant and logger nodes, and the generic data, process and view nodes with their
// implementations.

#include "nodeFixtures.h"

#include <moxComposer/moxComposerNodeBoolean>
#include <moxComposer/moxComposerNodeData>
#include <moxComposer/moxComposerNodeInteger>
#include <moxComposer/moxComposerNodeLogger>
#include <moxComposer/moxComposerNodePi>
#include <moxComposer/moxComposerNodeProcess>
#include <moxComposer/moxComposerNodeReal>
#include <moxComposer/moxComposerNodeString>
#include <moxComposer/moxComposerNodeStringList>
#include <moxComposer/moxComposerNodeView>

#include <QPointer>
#include <QtTest>

#include <functional>
#include <memory>

namespace {
// One source port holding one value, from a short spelling "<type>:<value>".
struct tstSource
{
    explicit tstSource(const QString &spelling)
    {
        const QString type = spelling.section(QLatin1Char(':'), 0, 0);
        const QString text = spelling.section(QLatin1Char(':'), 1);
        if (type == QLatin1String("bool")) {
            boolValue = text == QLatin1String("true");
            auto *e = new moxComposerTransmitterEmitter<bool>;
            // The emitter is given the address of a member, not a temporary, so a tstSource has to
            // stay where it was built for as long as its port is in use. The other typed branches
            // depend on the same rule.
            e->setData(&boolValue);
            port.reset(e);
        } else if (type == QLatin1String("longlong")) {
            integerValue = text.toLongLong();
            auto *e = new moxComposerTransmitterEmitter<long long>;
            e->setData(&integerValue);
            port.reset(e);
        } else if (type == QLatin1String("double")) {
            realValue = text.toDouble();
            auto *e = new moxComposerTransmitterEmitter<double>;
            e->setData(&realValue);
            port.reset(e);
        } else if (type == QLatin1String("string")) {
            textValue = text;
            auto *e = new moxComposerTransmitterEmitter<QString>;
            e->setData(&textValue);
            port.reset(e);
        } else if (type == QLatin1String("stringList")) {
            // A bar separates the entries: "a|b" gives two, and a text without a bar gives a list
            // of one.
            listValue = text.split(QLatin1Char('|'));
            auto *e = new moxComposerTransmitterEmitter<QStringList>;
            e->setData(&listValue);
            port.reset(e);
        } else {
            // Plain values of a variant: int, uint, ulonglong.
            auto *v = new moxComposerTransmitterVariant;
            // The type tells the three variant spellings apart. A spelling that matches none of
            // the tested names ends in the last branch and is read as ulonglong, so a mistyped
            // name does not fail here.
            if (type == QLatin1String("int"))
                v->setData(QVariant(text.toInt()));
            else if (type == QLatin1String("uint"))
                v->setData(QVariant(text.toUInt()));
            else
                v->setData(QVariant(text.toULongLong()));
            port.reset(v);
        }
    }
    std::unique_ptr<moxComposerTransmitter> port;
    bool boolValue = false;
    long long integerValue = 0;
    double realValue = 0;
    QString textValue;
    QStringList listValue;
};

// A type outside the first four names yields a string list node, never null.
std::unique_ptr<moxComposerNodeLeaf> valueNode(const QString &type)
{
    if (type == QLatin1String("boolean"))
        return std::make_unique<moxComposerNodeBoolean>();
    if (type == QLatin1String("integer"))
        return std::make_unique<moxComposerNodeInteger>();
    if (type == QLatin1String("real"))
        return std::make_unique<moxComposerNodeReal>();
    if (type == QLatin1String("string"))
        return std::make_unique<moxComposerNodeString>();
    return std::make_unique<moxComposerNodeStringList>();
}

// value() and the published value of a value node, as one text each.
QString valueText(moxComposerNodeLeaf *node, bool published)
{
    // The parameter hides the function template of the same name, so calls to the latter need the
    // leading "::". The node is identified by trying one cast after another, and the caller does
    // not have to pass its type.
    if (auto *n = dynamic_cast<moxComposerNodeBoolean *>(node)) {
        const bool v = published ? *::published<bool>(n, 0) : n->value();
        return v ? QStringLiteral("true") : QStringLiteral("false");
    }
    if (auto *n = dynamic_cast<moxComposerNodeInteger *>(node))
        return QString::number(published ? *::published<long long>(n, 0) : n->value());
    // QString::number writes a double with up to six significant digits and no trailing zeros, so
    // 2.5 reads "2.5" and 7.0 reads "7". The expected texts in the table are spelled that way.
    if (auto *n = dynamic_cast<moxComposerNodeReal *>(node))
        return QString::number(published ? *::published<double>(n, 0) : n->value());
    if (auto *n = dynamic_cast<moxComposerNodeString *>(node))
        return published ? *::published<QString>(n, 0) : n->value();
    // This last cast is not checked, so the function accepts only the five node kinds that
    // valueNode makes.
    auto *n = dynamic_cast<moxComposerNodeStringList *>(node);
    return (published ? *::published<QStringList>(n, 0) : n->value()).join(QLatin1Char(','));
}

// A leaf bound to a factory object, seen the same way whatever its kind.
struct tstBound
{
    // Owns the node, while the functions below capture a raw pointer to it. Moving a tstBound
    // leaves the node at its address and the captures valid, but they must not be called once the
    // node is gone.
    std::unique_ptr<moxComposerNodeLeaf> node;
    std::function<QObject *(const QString &)> create;
    std::function<QObject *()> current;
    std::function<bool()> changed;
    std::function<QString()> implementation;
    std::function<QStringList()> implementations;
};

// The three node classes name their methods differently (createData, createProcess, createView),
// so each branch wraps them in the same set of functions and the tests can take the kind as a data
// column. A kind other than "data" or "process" gives a view node.
tstBound bound(const QString &kind)
{
    tstBound b;
    if (kind == QLatin1String("data")) {
        auto *n = new moxComposerNodeData;
        b.node.reset(n);
        // The lambda captures the concrete pointer, because b.node is typed as the base leaf.
        b.create = [n](const QString &name) -> QObject * { return n->createData(name); };
        b.current = [n]() -> QObject * { return n->data(); };
        b.changed = [n] { return n->implementationHasChanged(); };
        b.implementation = [n] { return n->currentImplementation(); };
        b.implementations = [n] { return n->implementations(); };
    } else if (kind == QLatin1String("process")) {
        auto *n = new moxComposerNodeProcess;
        b.node.reset(n);
        b.create = [n](const QString &name) -> QObject * { return n->createProcess(name); };
        b.current = [n]() -> QObject * { return n->process(); };
        b.changed = [n] { return n->implementationHasChanged(); };
        b.implementation = [n] { return n->currentImplementation(); };
        b.implementations = [n] { return n->implementations(); };
    } else {
        auto *n = new moxComposerNodeView;
        b.node.reset(n);
        b.create = [n](const QString &name) -> QObject * { return n->createView(name); };
        b.current = [n]() -> QObject * { return n->view(); };
        b.changed = [n] { return n->implementationHasChanged(); };
        b.implementation = [n] { return n->currentImplementation(); };
        b.implementations = [n] { return n->implementations(); };
    }
    return b;
}

// Turns a kind into the ending of a recorder's class name: "data" becomes "Data", which gives
// "tstRecordData" and "tstOtherData". An empty kind stays empty.
QString capitalised(const QString &kind)
{
    return kind.left(1).toUpper() + kind.mid(1);
}
} // namespace

// Qt Test runs the private slots in order of declaration, and a slot ending in "_data" supplies
// the rows for the slot it is named after. As the class is declared in a source file, its
// meta-object code comes from the .moc include at the end.
class tst_leafNodes : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before all tests. The recorders have to be registered by then, because the nodes
    // create them by class name.
    void initTestCase()
    {
        moxComposerRegisterMetaTypes();
        registerRecorders();
    }
    // Runs before every test function and again before every data row, so the calls and deletions
    // counted in one row cannot leak into the next.
    void init() { tstRecord::clear(); }

    void valueNodes_data();
    void valueNodes();
    void valueNodeKeepsTypedValue();
    void constantRunChangesNothing();
    void logger_data();
    void logger();
    void loggerSources();
    void implementations_data();
    void implementations();
    void implementationReleasedOnce_data();
    void implementationReleasedOnce();
    void outputReleasedWithImplementation_data();
    void outputReleasedWithImplementation();
    void processCalls();
    void processLow32_data();
    void processLow32();
    void processOutputs_data();
    void processOutputs();
    void noImplementation_data();
    void noImplementation();
    void dataCalls();
    void viewCalls_data();
    void viewCalls();
};

void tst_leafNodes::valueNodes_data()
{
    QTest::addColumn<QString>("node");
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("expected");

    // Each list alternates a source spelling with the text expected from the node. Some pairs pin
    // down the conversion: double 2.9 into an integer gives 2, so the fraction is dropped rather
    // than rounded, and a bool read as a string gives "1", not "true".
    const QList<QPair<QString, QStringList>> table{
        {"boolean",
         {"bool:true", "true", "longlong:7", "true", "longlong:0", "false", "double:2.5", "true", "string:12",
          "true", "int:3", "true", "uint:0", "false", "ulonglong:5", "true"}},
        {"integer",
         {"bool:true", "1", "longlong:7", "7", "double:2.9", "2", "string:12", "12", "int:-3", "-3", "uint:4",
          "4", "ulonglong:5", "5"}},
        {"real",
         {"bool:true", "1", "longlong:7", "7", "double:2.5", "2.5", "string:12.25", "12.25", "int:3", "3",
          "uint:4", "4", "ulonglong:5", "5"}},
        {"string",
         {"bool:true", "1", "longlong:7", "7", "double:2.5", "2.5", "string:text", "text", "int:3", "3",
          "uint:4", "4", "ulonglong:5", "5"}},
        {"stringList",
         {"stringList:a|b", "a,b", "string:text", "text", "longlong:7", "7", "double:2.5", "2.5", "bool:true",
          "1", "int:3", "3"}},
    };
    for (const auto &entry : table) {
        // Steps through the list in pairs. The i + 1 bound keeps the second access inside the list
        // even if an entry is left without its partner. The row name joins both parts, as in
        // "integer from double:2.9".
        for (int i = 0; i + 1 < entry.second.count(); i += 2)
            QTest::addRow("%s from %s", qPrintable(entry.first), qPrintable(entry.second.at(i)))
                << entry.first << entry.second.at(i) << entry.second.at(i + 1);
    }
}

void tst_leafNodes::valueNodes()
{
    QFETCH(QString, node);
    QFETCH(QString, source);
    QFETCH(QString, expected);

    std::unique_ptr<moxComposerNodeLeaf> n = valueNode(node);
    tstSource s(source);
    QVERIFY(link(s.port.get(), input(n.get(), 0)));
    n->run();
    // The node's own value and the one on its output port are checked separately, since run has to
    // update both.
    QCOMPARE(valueText(n.get(), false), expected);
    QCOMPARE(valueText(n.get(), true), expected);

    // Disconnected, the node keeps and publishes the last value it received.
    QVERIFY(unlink(s.port.get(), input(n.get(), 0)));
    n->run();
    QCOMPARE(valueText(n.get(), false), expected);
    QCOMPARE(valueText(n.get(), true), expected);
}

void tst_leafNodes::valueNodeKeepsTypedValue()
{
    moxComposerNodeBoolean boolean;
    // A new boolean node starts as false, so the true published below can only come from setValue.
    QCOMPARE(boolean.value(), false);
    boolean.setValue(true);
    boolean.run();
    // Nothing is connected here, so run publishes the value that was set by hand.
    QCOMPARE(*published<bool>(&boolean, 0), true);

    // A source of a type outside the list is refused.
    moxComposerNodeInteger integer;
    tstSource list(QStringLiteral("stringList:a"));
    // The refused link must leave the input unconnected. Otherwise the run below could replace the
    // 4 that is set by hand.
    QVERIFY(!link(list.port.get(), input(&integer, 0)));
    integer.setValue(4);
    integer.run();
    QCOMPARE(*published<long long>(&integer, 0), 4LL);
}

void tst_leafNodes::constantRunChangesNothing()
{
    moxComposerNodePi pi;
    double *before = published<double>(&pi, 0);
    pi.run();
    // Compares addresses, not numbers: the run must leave the output pointing at the same storage.
    // The number is then read through the pointer taken before the run.
    QCOMPARE(published<double>(&pi, 0), before);
    QCOMPARE(*before, 3.141592653589793);
}

void tst_leafNodes::logger_data()
{
    QTest::addColumn<QString>("header");
    QTest::addColumn<QString>("level");
    QTest::addColumn<int>("loggerLevel");
    QTest::addColumn<QStringList>("lines");

    // Marks an input that is to stay unconnected, which is a different case from connecting an
    // empty string.
    const QString none = QStringLiteral("<none>");
    // The quotes and the trailing space belong to the captured line, and the comparison is exact.
    // The level prefixes are padded to five characters for the same reason, as in "INFO  - ".
    const QString body = QStringLiteral("\"double: 2.5\" ");
    const QString headed = QStringLiteral("\"head double: 2.5\" ");
    QTest::newRow("no level, no header")
        << none << none << int(moxLog::Trace) << QStringList{"INFO  - " + body};
    QTest::newRow("header") << "head" << none << int(moxLog::Trace) << QStringList{"INFO  - " + headed};
    QTest::newRow("trace") << none << "trace" << int(moxLog::Trace) << QStringList{"TRACE - " + body};
    QTest::newRow("debug") << none << "debug" << int(moxLog::Trace) << QStringList{"DEBUG - " + body};
    QTest::newRow("info") << none << "info" << int(moxLog::Trace) << QStringList{"INFO  - " + body};
    QTest::newRow("warn with header") << "head"
                                      << "warn" << int(moxLog::Trace) << QStringList{"WARN  - " + headed};
    QTest::newRow("error") << none << "error" << int(moxLog::Trace) << QStringList{"ERROR - " + body};
    QTest::newRow("fatal") << none << "fatal" << int(moxLog::Trace) << QStringList{"FATAL - " + body};
    // Level words are case-sensitive: "Warn" is not taken for "warn" and gives an INFO line, just
    // as when no level is connected.
    QTest::newRow("unknown word") << none << "Warn" << int(moxLog::Trace) << QStringList{"INFO  - " + body};
    // The node's level is still subject to the logger's threshold: a warning under a threshold of
    // Error leaves no line at all.
    QTest::newRow("below the logger's level") << none << "warn" << int(moxLog::Error) << QStringList();
    // With the threshold one step above Fatal, a fatal line still comes through, so the threshold
    // does not hold it back.
    QTest::newRow("fatal above the logger's level")
        << none << "fatal" << int(moxLog::Fatal) + 1 << QStringList{"FATAL - " + body};
}

void tst_leafNodes::logger()
{
    QFETCH(QString, header);
    QFETCH(QString, level);
    QFETCH(int, loggerLevel);
    QFETCH(QStringList, lines);

    moxComposerNodeLogger node;
    tstSource value(QStringLiteral("double:2.5"));
    tstSource headerText(QStringLiteral("string:") + header);
    tstSource levelText(QStringLiteral("string:") + level);
    QVERIFY(link(value.port.get(), input(&node, 0)));
    if (header != QLatin1String("<none>"))
        QVERIFY(link(headerText.port.get(), input(&node, 1)));
    if (level != QLatin1String("<none>"))
        QVERIFY(link(levelText.port.get(), input(&node, 2)));

    // Capturing starts only after the links are made, so the list holds what the run logs. The
    // whole list is compared, and one extra line would fail the row.
    tstLogCapture log(static_cast<moxLog::Level>(loggerLevel));
    node.run();
    QCOMPARE(log.messages(), lines);
}

void tst_leafNodes::loggerSources()
{
    moxComposerNodeLogger node;
    tstSource level(QStringLiteral("string:warn"));
    // Only the level is connected, with no value on input 0. A level alone must not produce a
    // line.
    QVERIFY(link(level.port.get(), input(&node, 2)));
    {
        // The inner block ends this capture before the second one is created further down.
        tstLogCapture log(moxLog::Trace);
        node.run();
        QCOMPARE(log.messages(), QStringList());
    }
    // One line per active source, in source order.
    tstSource real(QStringLiteral("double:2.5"));
    tstSource text(QStringLiteral("string:x"));
    QVERIFY(link(real.port.get(), input(&node, 0)));
    QVERIFY(link(text.port.get(), input(&node, 0)));
    tstLogCapture log(moxLog::Trace);
    node.run();
    // Input 0 takes both links at once. Each line starts with the type name of its source, and the
    // single level applies to both.
    QCOMPARE(log.messages(), (QStringList{"WARN  - \"double: 2.5\" ", "WARN  - \"QString: x\" "}));
}

void tst_leafNodes::implementations_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("name");
    // "null", "same" (the first object) or "new".
    QTest::addColumn<QString>("result");
    QTest::addColumn<bool>("changed");
    QTest::addColumn<int>("firstDeleted");
    QTest::addColumn<QString>("current");

    // Five rows for each kind, all starting from the same state: the first recorder already
    // created. The columns describe what a second create call with the given name does.
    for (const QString kind : {"data", "process", "view"}) {
        const QString first = QStringLiteral("tstRecord") + capitalised(kind);
        const QString other = QStringLiteral("tstOther") + capitalised(kind);
        const QByteArray k = kind.toLatin1();
        QTest::addRow("%s, empty name", k.data()) << kind << ""
                                                  << "null" << false << 0 << first;
        // The placeholder text counts as no choice, like the empty name: the call answers null,
        // but the first object stays in place.
        QTest::addRow("%s, placeholder", k.data()) << kind << "Choose implementation"
                                                   << "null" << false << 0 << first;
        QTest::addRow("%s, current name", k.data()) << kind << first << "same" << false << 0 << first;
        QTest::addRow("%s, other name", k.data()) << kind << other << "new" << true << 1 << other;
        // An unknown name differs from an empty one. The call also answers null, but the first
        // object is deleted and nothing takes its place, so the current name becomes empty.
        QTest::addRow("%s, unknown name", k.data()) << kind << "tstNothing"
                                                    << "null" << true << 1 << "";
    }
}

void tst_leafNodes::implementations()
{
    QFETCH(QString, kind);
    QFETCH(QString, name);
    QFETCH(QString, result);
    QFETCH(bool, changed);
    QFETCH(int, firstDeleted);
    QFETCH(QString, current);

    const QString first = QStringLiteral("tstRecord") + capitalised(kind);
    tstBound b = bound(kind);
    QVERIFY(b.implementations().contains(first));
    QVERIFY(b.implementations().contains(QStringLiteral("tstOther") + capitalised(kind)));
    // Until something is created the node has neither an object nor an implementation name.
    QVERIFY(!b.current());
    QCOMPARE(b.implementation(), QString());

    QObject *made = b.create(first);
    QVERIFY(made);
    QVERIFY(b.changed());
    // Guarded: a freed first object's address may be handed to the next one.
    const QPointer<QObject> firstMade(made);

    QObject *answer = b.create(name);
    if (result == QLatin1String("null"))
        QCOMPARE(answer, nullptr);
    else if (result == QLatin1String("same"))
        QCOMPARE(answer, firstMade.data());
    else
        QVERIFY(answer && answer != firstMade.data());
    // The flag was true after the first create, so a row that expects false shows that it does not
    // carry over to a second call that changes nothing.
    QCOMPARE(b.changed(), changed);
    // A name without an entry gives 0, so rows that expect no deletion need no special case.
    QCOMPARE(tstRecord::deleted().value(first), firstDeleted);
    QCOMPARE(b.implementation(), current);
    // A null answer says nothing about the current object, which may still be the first one or may
    // be gone. For those rows the name and the deletion count above tell the two apart.
    if (result != QLatin1String("null"))
        QCOMPARE(b.current(), answer);
}

void tst_leafNodes::implementationReleasedOnce_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("data") << "data";
    QTest::newRow("process") << "process";
    QTest::newRow("view") << "view";
}

void tst_leafNodes::implementationReleasedOnce()
{
    QFETCH(QString, kind);
    const QString name = QStringLiteral("tstRecord") + capitalised(kind);
    {
        // The node lives only in this block. Leaving it destroys the node, so the checks after the
        // block also see what its destructor deletes.
        tstBound b = bound(kind);
        QObject *made = b.create(name);
        QVERIFY(made);
        b.node->run();
        // A placeholder choice after a change leaves the object, and the next run still uses it.
        QVERIFY(b.create(QStringLiteral("tstOther") + capitalised(kind)));
        QVERIFY(!b.create(QString()));
        b.node->run();
        // The first object is deleted at the change, while the node is still alive.
        QCOMPARE(tstRecord::deleted().value(name), 1);
    }
    // Still 1 after the node is destroyed, so the replaced object was not deleted a second time.
    // The second object was still held at that point and goes exactly once, with the node.
    QCOMPARE(tstRecord::deleted().value(name), 1);
    QCOMPARE(tstRecord::deleted().value(QStringLiteral("tstOther") + capitalised(kind)), 1);
    // The factory keeps a list of views, and a deleted view must not remain in it.
    if (kind == QLatin1String("view"))
        QVERIFY(moxAbstractViewFactory::instance()->views().isEmpty());
}

void tst_leafNodes::outputReleasedWithImplementation_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("port");
    // The port is the index of the output that carries a moxAbstractData pointer: 0 on a data
    // node, 2 on a process node.
    QTest::newRow("data") << "data" << 0;
    QTest::newRow("process") << "process" << 2;
}

// An output that pointed into the former implementation publishes nothing once it is gone.
void tst_leafNodes::outputReleasedWithImplementation()
{
    QFETCH(QString, kind);
    QFETCH(int, port);
    tstBound b = bound(kind);
    QObject *made = b.create(QStringLiteral("tstRecord") + capitalised(kind));
    // Created and deleted by this test, and kept until after the last check. For the data kind the
    // cast below gives null and this object is never attached, as that node publishes its own
    // implementation.
    auto *out = new tstRecordData(QStringLiteral("tstOutput"));
    if (auto *process = qobject_cast<tstRecordProcess *>(made))
        process->out = out;
    b.node->run();
    // Confirms that a pointer was published first, so that the null at the end proves a change.
    QVERIFY(published<moxAbstractData>(b.node.get(), port));
    QVERIFY(!b.create(QStringLiteral("tstNothing")));
    tstLogCapture log(moxLog::Error);
    b.node->run();
    QCOMPARE(published<moxAbstractData>(b.node.get(), port), nullptr);
    delete out;
}

void tst_leafNodes::processCalls()
{
    moxComposerNodeProcess node;
    // The static cast relies on the name selecting a tstRecordProcess.
    auto *process = static_cast<tstRecordProcess *>(node.createProcess(QStringLiteral("tstRecordProcess")));
    tstRecordData out;
    process->out = &out;

    tstSource file(QStringLiteral("string:input.csv"));
    // This is 2^32 + 5. The process takes an int, and the low 32 bits leave 5, which is the value
    // in the expected calls.
    tstSource first(QStringLiteral("longlong:4294967301"));
    tstSource second(QStringLiteral("longlong:-2"));
    tstSource real(QStringLiteral("double:1.5"));
    tstRecordData data;
    tstRecordData lhs;
    tstRecordData rhs;
    // The recorder writes object names into its call list, which is how "setInput lhs 0" can be
    // told from "setInput rhs 1".
    data.setObjectName(QStringLiteral("data"));
    lhs.setObjectName(QStringLiteral("lhs"));
    rhs.setObjectName(QStringLiteral("rhs"));
    moxComposerTransmitterEmitter<moxAbstractData> dataPort;
    moxComposerTransmitterEmitter<moxAbstractData> lhsPort;
    moxComposerTransmitterEmitter<moxAbstractData> rhsPort;
    dataPort.setData(&data);
    lhsPort.setData(&lhs);
    rhsPort.setData(&rhs);
    QVERIFY(link(file.port.get(), input(&node, 0)));
    QVERIFY(link(first.port.get(), input(&node, 1)));
    QVERIFY(link(second.port.get(), input(&node, 2)));
    QVERIFY(link(real.port.get(), input(&node, 3)));
    QVERIFY(link(&dataPort, input(&node, 4)));
    QVERIFY(link(&lhsPort, input(&node, 5)));
    QVERIFY(link(&rhsPort, input(&node, 6)));

    node.run();
    // The order matters as much as the calls: the file is read first, then parameters and inputs
    // are set, then update runs, and only afterwards are the outputs fetched. Inputs 1 and 2
    // become parameters 0 and 1, inputs 5 and 6 become inputs 0 and 1.
    QCOMPARE(tstRecord::calls(),
             (QStringList{"read input.csv", "setParameter(int,int) 5 0", "setParameter(int,int) -2 1",
                          "setParameter(double) 1.5", "setInput data", "setInput lhs 0", "setInput rhs 1",
                          "update()", "data(0)", "output()"}));
    QCOMPARE(*published<long long>(&node, 0), 0LL);
    QCOMPARE(*published<double>(&node, 1), 2.5);
    QCOMPARE(published<moxAbstractData>(&node, 2), &out);
}

void tst_leafNodes::processLow32_data()
{
    QTest::addColumn<qlonglong>("value");
    QTest::addColumn<int>("parameter");
    QTest::newRow("small") << 5LL << 5;
    // Each row keeps the low 32 bits and reads them as a signed int. Here (2^32 + 5) gives 5,
    // 0x80000000 below gives -2147483648, and 0xffffffff gives -1.
    QTest::newRow("beyond int") << (1LL << 32) + 5 << 5;
    QTest::newRow("high bit") << 0x80000000LL << int(0x80000000u);
    QTest::newRow("all ones") << 0xffffffffLL << -1;
    QTest::newRow("negative") << -7LL << -7;
}

void tst_leafNodes::processLow32()
{
    QFETCH(qlonglong, value);
    QFETCH(int, parameter);
    moxComposerNodeProcess node;
    QVERIFY(node.createProcess(QStringLiteral("tstRecordProcess")));
    tstSource source(QStringLiteral("longlong:%1").arg(value));
    QVERIFY(link(source.port.get(), input(&node, 1)));
    node.run();
    // With no file connected, setting the parameter is the first call. Using value(0) returns an
    // empty string if nothing was recorded, so the comparison fails instead of reading past the
    // end.
    QCOMPARE(tstRecord::calls().value(0), QStringLiteral("setParameter(int,int) %1 0").arg(parameter));
}

void tst_leafNodes::processOutputs_data()
{
    QTest::addColumn<int>("result");
    QTest::addColumn<bool>("hasReal");
    QTest::addColumn<bool>("hasOutput");
    QTest::addColumn<double>("real");

    QTest::newRow("success") << 0 << true << true << 2.5;
    QTest::newRow("success, no real") << 0 << false << false << 0.0;
    // A non-zero result does not suppress the other outputs: the status 3 is published together
    // with the 2.5 and the object.
    QTest::newRow("failure with outputs") << 3 << true << true << 2.5;
    QTest::newRow("failure without outputs") << 1 << false << false << 0.0;
}

void tst_leafNodes::processOutputs()
{
    QFETCH(int, result);
    QFETCH(bool, hasReal);
    QFETCH(bool, hasOutput);
    QFETCH(double, real);

    moxComposerNodeProcess node;
    auto *process = static_cast<tstRecordProcess *>(node.createProcess(QStringLiteral("tstRecordProcess")));
    tstRecordData out;
    // The recorder is configured before the run, because the node asks for status, real value and
    // output during it.
    process->result = result;
    process->hasReal = hasReal;
    process->out = hasOutput ? &out : nullptr;
    node.run();
    QCOMPARE(*published<long long>(&node, 0), qlonglong(result));
    QCOMPARE(*published<double>(&node, 1), real);
    QCOMPARE(published<moxAbstractData>(&node, 2), hasOutput ? &out : nullptr);

    // A later run without a real value keeps the previous one.
    process->hasReal = false;
    // The 9 must not appear on the port: with hasReal false the node keeps what it had, 2.5 or the
    // initial 0.0 depending on the row.
    process->real = 9;
    node.run();
    QCOMPARE(*published<double>(&node, 1), real);
}

void tst_leafNodes::noImplementation_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("chosen");
    QTest::newRow("data, none chosen") << "data"
                                       << "";
    QTest::newRow("process, none chosen") << "process"
                                          << "";
    QTest::newRow("view, none chosen") << "view"
                                       << "";
    QTest::newRow("process, unknown") << "process"
                                      << "tstNothing";
}

void tst_leafNodes::noImplementation()
{
    QFETCH(QString, kind);
    QFETCH(QString, chosen);
    tstBound b = bound(kind);
    // The answer is ignored, since both an empty and an unknown name give null.
    b.create(chosen);
    // Created after the choice, so only messages from the run are compared.
    tstLogCapture log(moxLog::Warn);
    b.node->run();
    QCOMPARE(log.messages(), QStringList{QStringLiteral("WARN  - no %1, abort  \"\" ").arg(kind)});
    QVERIFY(tstRecord::calls().isEmpty());
    if (kind == QLatin1String("process")) {
        // A process node without a process reports -1, which cannot be mistaken for the 0 of a
        // successful run.
        QCOMPARE(*published<long long>(b.node.get(), 0), -1LL);
        QCOMPARE(*published<double>(b.node.get(), 1), 0.0);
        QCOMPARE(published<moxAbstractData>(b.node.get(), 2), nullptr);
    }
    if (kind == QLatin1String("data"))
        QCOMPARE(published<moxAbstractData>(b.node.get(), 0), nullptr);
}

void tst_leafNodes::dataCalls()
{
    moxComposerNodeData node;
    moxAbstractData *object = node.createData(QStringLiteral("tstRecordData"));
    tstSource text(QStringLiteral("string:abc"));
    moxVectorReal vector(2);
    vector[0] = 1;
    vector[1] = 2;
    moxComposerTransmitterEmitter<moxVectorReal> vectorPort;
    vectorPort.setData(&vector);
    tstRecordData ignored;
    moxComposerTransmitterEmitter<moxAbstractData> ignoredPort;
    ignoredPort.setData(&ignored);
    QVERIFY(link(text.port.get(), input(&node, 0)));
    // Input 1 accepts the link, yet the expected calls below contain nothing for it.
    QVERIFY(link(&ignoredPort, input(&node, 1)));
    QVERIFY(link(&vectorPort, input(&node, 2)));

    node.run();
    QCOMPARE(tstRecord::calls(),
             (QStringList{"setParameter(QString) abc", "setParameter(moxVector) 1,2", "update()"}));
    // The node publishes the implementation object itself.
    QCOMPARE(published<moxAbstractData>(&node, 0), object);

    // Unconnected inputs leave the object's settings alone.
    QVERIFY(unlink(text.port.get(), input(&node, 0)));
    QVERIFY(unlink(&vectorPort, input(&node, 2)));
    // Drops the calls of the first run. The second one must still call update, even though no
    // setting is passed on.
    tstRecord::clear();
    node.run();
    QCOMPARE(tstRecord::calls(), QStringList{"update()"});
}

void tst_leafNodes::viewCalls_data()
{
    QTest::addColumn<QString>("fullscreen");
    QTest::newRow("fullscreen not connected") << "<none>";
    QTest::newRow("fullscreen false") << "bool:false";
    QTest::newRow("fullscreen true") << "bool:true";
}

void tst_leafNodes::viewCalls()
{
    QFETCH(QString, fullscreen);

    moxComposerNodeView node;
    // The view queries are made through the base class, so they go by that interface rather than
    // by the concrete node type.
    moxComposerNodeLeafView *leaf = &node;
    QVERIFY(leaf->isAbstractView());
    QCOMPARE(leaf->abstractViewType(), QStringLiteral("moxAbstractView"));
    moxAbstractView *view = node.createView(QStringLiteral("tstRecordView"));
    QVERIFY(view && view->widget());

    // Declared outside the condition so that the port is still alive when the node runs. It stays
    // null in the row without a connection.
    std::unique_ptr<tstSource> flag;
    if (fullscreen != QLatin1String("<none>")) {
        flag = std::make_unique<tstSource>(fullscreen);
        QVERIFY(link(flag->port.get(), input(&node, 1)));
    }
    // The first components run from 1 to 5 without repeats, so the number in a recorded call shows
    // which input reached it. A swapped pair of corners would show up as swapped numbers.
    moxVector3DReal head(1, 0, 0), upper(2, 0, 0), lower(3, 0, 0), right(4, 0, 0);
    moxQuaternionReal orientation(5, 0, 0, 0);
    moxComposerTransmitterEmitter<moxVector3DReal> headPort, upperPort, lowerPort, rightPort;
    moxComposerTransmitterEmitter<moxQuaternionReal> orientationPort;
    headPort.setData(&head);
    upperPort.setData(&upper);
    lowerPort.setData(&lower);
    rightPort.setData(&right);
    orientationPort.setData(&orientation);
    // Connected in another order than the calls.
    QVERIFY(link(&rightPort, input(&node, 6)));
    QVERIFY(link(&headPort, input(&node, 2)));
    QVERIFY(link(&lowerPort, input(&node, 5)));
    QVERIFY(link(&orientationPort, input(&node, 3)));
    QVERIFY(link(&upperPort, input(&node, 4)));
    tstRecordData first, second;
    first.setObjectName(QStringLiteral("first"));
    second.setObjectName(QStringLiteral("second"));
    moxComposerTransmitterEmitter<moxAbstractData> firstPort, secondPort;
    firstPort.setData(&first);
    secondPort.setData(&second);
    QVERIFY(link(&firstPort, input(&node, 7)));
    QVERIFY(link(&secondPort, input(&node, 7)));

    node.run();
    // The calls follow the input index from 2 to 7, whatever the order of linking. The two data
    // sources share input 7 and arrive in the order they were linked.
    QCOMPARE(tstRecord::calls(),
             (QStringList{"setHeadPosition 1", "setHeadOrientation 5", "setUpperLeft 2", "setLowerLeft 3",
                          "setLowerRight 4", "setData first", "setData second"}));
    QWidget *widget = view->widget();
    // Nothing in the test shows the widget, so the run has to do it.
    QVERIFY(widget->isVisible());
    // An unconnected flag and a false one lead to the same result: a window of 1024 by 1024.
    if (fullscreen == QLatin1String("bool:true"))
        QVERIFY(widget->windowState() & Qt::WindowFullScreen);
    else
        QCOMPARE(widget->size(), QSize(1024, 1024));
}

// Provides main and creates the application object before any test runs, which the widgets of the
// view tests need.
QTEST_MAIN(tst_leafNodes)
#include "tst_leafNodes.moc"
