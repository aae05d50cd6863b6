// Every operator node as the factory makes it: type, title hint, ports (kinds, accepted types) and
// labels inside the ports, one past the last and negative; the output before the first run.

#include "operatorFixtures.h"

#include <moxComposer/moxComposerNodeStringOperatorUnary>

#include <QtTest>

// Qt Test runs a slot named with the suffix _data first and then calls its partner once per row,
// so a further operator needs a row here rather than new test code. The last slot has no table
// because it builds its node itself.
class tst_operatorIdentities : public QObject
{
    Q_OBJECT

private slots:
    void identity_data();
    void identity();
    void numberOutputBeforeFirstRun_data();
    void numberOutputBeforeFirstRun();
    void familyBaseOfStringsHasItsPorts();
};

void tst_operatorIdentities::identity_data()
{
    // Columns are filled by position and fetched by name: their order has to match the stream in
    // add(), and their types have to match the QFETCH lines of identity().
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("inputs");
    QTest::addColumn<QStringList>("outputs");
    // Labels of ports -1, 0, ..., count.
    QTest::addColumn<QStringList>("inputLabels");
    // Both label lists hold two entries more than there are ports, since they also cover port -1
    // and the one past the last: a node with two inputs lists four input labels.
    QTest::addColumn<QStringList>("outputLabels");

    // Text expected for a number port, in or out; 4 and 6 are the values of QMetaType::LongLong
    // and QMetaType::Double.
    const QString number = QStringLiteral("Variant [4,6]");
    const QString v = QStringLiteral("value");
    // The type doubles as the row name, so a failure names its operator.
    auto add = [](const QString &type, const QString &title, const QStringList &inputs,
                  const QStringList &outputs, const QStringList &inputLabels,
                  const QStringList &outputLabels) {
        QTest::newRow(qPrintable(type)) << type << title << inputs << outputs << inputLabels << outputLabels;
    };

    // Type and title alternate in one flat list, and the loop steps by two: i = 2 gives "incr" and
    // "Incr". An entry without its partner would make unary[i + 1] read past the end.
    const QStringList unary{"abs",     "Abs",  "incr",  "Incr",  "decr",    "Decr",    "square",
                            "Square",  "sqrt", "Sqrt",  "opp",   "Opp",     "inv",     "Inv",
                            "ln",      "Ln",   "log10", "Log10", "exp",     "Exp",     "cos",
                            "Cos",     "sin",  "Sin",   "tan",   "Tan",     "acos",    "Acos",
                            "asin",    "Asin", "atan",  "Atan",  "deg2rad", "Deg2Rad", "rad2deg",
                            "Rad2Deg", "ceil", "Ceil",  "floor", "Floor",   "round",   "Round"};
    for (int i = 0; i < unary.count(); i += 2)
        add(unary[i], unary[i + 1], {number}, {number}, {v, v, v}, {v, v, v});

    const QStringList binary{"plus",  "Plus",  "minus",      "Minus",      "mult",   "Mult",
                             "ratio", "Ratio", "min",        "Min",        "max",    "Max",
                             "power", "Power", "posnthroot", "Posnthroot", "expn",   "Expn",
                             "logn",  "Logn",  "eucldiv",    "Eucldiv",    "modulo", "Modulo"};
    // Four labels for two inputs: -1 gives "value", 0 "lhs", 1 "rhs" and 2 "value" again.
    for (int i = 0; i < binary.count(); i += 2)
        add(binary[i], binary[i + 1], {number, number}, {number}, {v, "lhs", "rhs", v}, {v, v, v});

    const QStringList comparators{"equal", "Equal", "notequal", "Notequal", "gt",  "Gt",
                                  "lt",    "Lt",    "gte",      "Gte",      "lte", "Lte"};
    // Same inputs as the binary operators, but the result leaves through a bool emitter.
    for (int i = 0; i < comparators.count(); i += 2)
        add(comparators[i], comparators[i + 1], {number, number}, {"Emitter bool"}, {v, "lhs", "rhs", v},
            {v, v, v});

    // The tolerance is a third input port, so the labels run from -1 to 3.
    add("almosteq", "Almosteq", {number, number, number}, {"Emitter bool"}, {v, "lhs", "rhs", "eps", v},
        {v, v, v});
    add("notalmosteq", "Notalmosteq", {number, number, number}, {"Emitter bool"}, {v, "lhs", "rhs", "eps", v},
        {v, v, v});

    add("not", "Not", {"Receiver bool"}, {"Emitter bool"}, {v, v, v}, {v, v, v});
    const QStringList booleans{"and", "And", "or",   "Or",   "xor", "Xor", "nand", "Nand",
                               "nor", "Nor", "xnor", "Xnor", "imp", "Imp", "nimp", "Nimp"};
    for (int i = 0; i < booleans.count(); i += 2)
        add(booleans[i], booleans[i + 1], {"Receiver bool", "Receiver bool"}, {"Emitter bool"},
            {v, "lhs", "rhs", v}, {v, v, v});

    add("append", "Append", {"Receiver QString", "Receiver QString"}, {"Emitter QString"},
        {v, "lhs", "rhs", v}, {v, v, v});
    // The one row whose fallback label is not "value": inputs out of range give "port", and the
    // output gives "boolean" at all three indexes.
    add("string_equality", "String equality", {"Receiver QString", "Receiver QString"}, {"Emitter bool"},
        {"port", "lhs", "rhs", "port"}, {"boolean", "boolean", "boolean"});
}

void tst_operatorIdentities::identity()
{
    QFETCH(QString, type);
    QFETCH(QString, title);
    QFETCH(QStringList, inputs);
    QFETCH(QStringList, outputs);
    QFETCH(QStringList, inputLabels);
    QFETCH(QStringList, outputLabels);

    std::unique_ptr<moxComposerNodeLeaf> node = createLeaf(type);
    // QVERIFY leaves the function on failure, so a type that the factory does not make fails its
    // row before the pointer is used.
    QVERIFY(node);
    QCOMPARE(node->type(), type);
    QCOMPARE(node->titleHint(), title);
    QCOMPARE(portsText(node->receivers()), inputs);
    QCOMPARE(portsText(node->emitters()), outputs);
    // The counts come from the expected lists, which the two comparisons above have already
    // matched to the real ports.
    QCOMPARE(labels(node.get(), inputs.count(), true), inputLabels);
    QCOMPARE(labels(node.get(), outputs.count(), false), outputLabels);
    // The cast gives both sides the same pointer type, which QCOMPARE needs.
    for (moxComposerTransmitter *t : node->receivers() + node->emitters())
        QCOMPARE(t->parentNode(), static_cast<moxComposerNode *>(node.get()));
}

void tst_operatorIdentities::numberOutputBeforeFirstRun_data()
{
    QTest::addColumn<QString>("type");
    for (const char *type : {"incr", "opp", "ceil", "plus", "eucldiv"})
        QTest::newRow(type) << QString::fromLatin1(type);
}

void tst_operatorIdentities::numberOutputBeforeFirstRun()
{
    QFETCH(QString, type);
    std::unique_ptr<moxComposerNodeLeaf> node = createLeaf(type);
    // Nothing runs the node before this read, so the value is the one set up at construction.
    const tstNumber before = published(node->emitters()[0]);
    QVERIFY2(sameNumber(before, real(0.0)), qPrintable(numberText(before)));
    // The type is checked apart from the value: the output has to start as a double.
    QCOMPARE(node->emitters()[0]->dataType(), int(QMetaType::Double));
}

void tst_operatorIdentities::familyBaseOfStringsHasItsPorts()
{
    // The unary string family has no member; a member of a test gives it a type.
    class member : public moxComposerNodeStringOperatorUnary
    {
    public:
        QString type() override { return QStringLiteral("test"); }
    };
    member node;
    QCOMPARE(portsText(node.receivers()), QStringList{"Receiver QString"});
    QCOMPARE(portsText(node.emitters()), QStringList{"Emitter QString"});
    QCOMPARE(labels(&node, 1, true), (QStringList{"value", "value", "value"}));
    QCOMPARE(labels(&node, 1, false), (QStringList{"value", "value", "value"}));
    // The variant has to hold a real, empty string before any run; a null pointer here would mean
    // no string at all.
    QString *result = moxComposerPointer<QString>(node.emitters()[0]->variant());
    QVERIFY(result);
    QVERIFY(result->isEmpty());
}

// Runs the slots under a QCoreApplication, without a display. The moc include below is needed
// because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(tst_operatorIdentities)
#include "tst_operatorIdentities.moc"
