// Type strings, title hints and port labels of every node class, the ports and initial outputs
// of fresh nodes, the structure of the control nodes, and the node factory.

#include "nodeFixtures.h"

#include <moxComposer/moxComposerFactory>
#include <moxComposer/moxComposerNodeComposite>
#include <moxComposer/moxComposerNodeControl>
#include <moxComposer/moxComposerNodeLeaf>
#include <moxComposer/moxComposerNodeProxy>
#include <moxComposer/moxComposerNodeView>

#include <QtTest>

#include <memory>

namespace {
// Expected fallback label: rows use it where a node names no port at that index and nothing has
// been stored there.
const QString port = QStringLiteral("port");
const QString value = QStringLiteral("value");

// The factory's nodes, and the proxy node, which control nodes make themselves.
std::unique_ptr<moxComposerNode> make(const QString &type)
{
    // The factory refuses "proxy", which factoryUnknown() checks, so this one type has to be
    // constructed directly.
    if (type == QLatin1String("proxy"))
        return std::make_unique<moxComposerNodeProxy>();
    moxComposerFactory factory;
    // The caller owns the node, and the factory is destroyed on return, so the node outlives it.
    // An unknown type gives a null pointer, which callers check before use.
    return std::unique_ptr<moxComposerNode>(factory.create(type));
}

QString typeName(int type)
{
    // QMetaType returns a null name for an id it doesn't know, and fromLatin1() turns that into an
    // empty string, so such a port shows only its kind.
    return QString::fromLatin1(QMetaType::typeName(type));
}

// "<kind> <type>" of a port; a variant gives its accepted types.
QString portText(moxComposerTransmitter *t)
{
    // The kind has to be tested before the static_cast, which is valid only for a Variant
    // transmitter. The accepted ids are joined in the order the port returns them, so a reordered
    // list fails the comparison, and an empty list reads "Variant []".
    if (t->kind() == moxComposerTransmitter::Variant) {
        QStringList types;
        const QList<int> accepted = static_cast<moxComposerTransmitterVariant *>(t)->dataTypes();
        // Ids are written as numbers. In Qt's numbering 1 is bool, 2 int, 3 uint, 4 qlonglong, 5
        // qulonglong, 6 double, 10 QString and 11 QStringList.
        for (int type : accepted)
            types << QString::number(type);
        return QStringLiteral("Variant [%1]").arg(types.join(QLatin1Char(',')));
    }
    // A proxy is described by its kind alone, and returning here keeps dataType() from being asked
    // of it.
    if (t->kind() == moxComposerTransmitter::Proxy)
        return QStringLiteral("Proxy");
    return t->kindName() + QLatin1Char(' ') + typeName(t->dataType());
}

// What an output publishes, exactly; "none" for no value.
QString publishedText(moxComposerTransmitter *t)
{
    // Each type is tried in turn, and the first that yields a non-null pointer decides the form of
    // the text.
    const QVariant v = t->variant();
    // Sixteen significant digits are enough to tell the constants apart from shortened ones: pi
    // reads 3.141592653589793. The 'g' format drops trailing zeros, so 0.0 reads "0".
    if (double *p = moxComposerPointer<double>(v))
        return QString::number(*p, 'g', 16);
    if (qlonglong *p = moxComposerPointer<qlonglong>(v))
        return QString::number(*p);
    if (bool *p = moxComposerPointer<bool>(v))
        return *p ? QStringLiteral("true") : QStringLiteral("false");
    // The quotes keep an empty string, written as a pair of quotes, distinct from "none". The
    // brackets below do the same for an empty list.
    if (QString *p = moxComposerPointer<QString>(v))
        return QLatin1Char('"') + *p + QLatin1Char('"');
    if (QStringList *p = moxComposerPointer<QStringList>(v))
        return QLatin1Char('[') + p->join(QLatin1Char(',')) + QLatin1Char(']');
    // A value of a type not tried above also ends here, so "none" on a moxAbstractData port
    // doesn't by itself prove that the port is empty.
    return QStringLiteral("none");
}

// Keeps port order, so the position in the result is the port index.
QStringList portsText(const QList<moxComposerTransmitter *> &ports)
{
    QStringList result;
    for (moxComposerTransmitter *t : ports)
        result << portText(t);
    return result;
}

// The count comes from the caller's expected list, not from the node's ports. Surplus ports
// therefore go unnoticed here; freshNodes() compares the full port lists for the types it covers.
QStringList labels(moxComposerNode *node, int count, bool inputs)
{
    QStringList result;
    for (int i = 0; i < count; ++i)
        result << (inputs ? node->inputLabelHint(i) : node->outputLabelHint(i));
    return result;
}

// Header, footer and blocks of a control node, port by port.
QStringList structure(moxComposerNodeControl *control)
{
    // Lines are written in a fixed order: header, footer, blocks by index, twins. The rows of
    // controlStructure_data() must follow the same order, and port lines start with a space to set
    // them below their owner.
    QStringList lines;
    moxComposerNodeLeaf *header = control->header();
    moxComposerNodeLeaf *footer = control->footer();
    // The two flags print as 1 or 0, so "header 10" means isHeader() is true and isFooter() is
    // false, and a proper footer reads "footer 01".
    lines << QStringLiteral("header %1%2").arg(header->isHeader()).arg(header->isFooter());
    const QList<moxComposerTransmitter *> in = header->receivers();
    // Passing both texts to one arg() call replaces the two markers together, so a percent sign in
    // a label can't be taken for a marker.
    for (int i = 0; i < in.count(); ++i)
        lines << QStringLiteral(" in %1 %2").arg(header->inputLabelHint(i), portText(in.at(i)));
    // No row expects an output under the header or an input under the footer. These loops are
    // there so that such a port would add a line and fail the comparison.
    for (moxComposerTransmitter *t : header->emitters())
        lines << QStringLiteral(" out ") + portText(t);
    lines << QStringLiteral("footer %1%2").arg(footer->isHeader()).arg(footer->isFooter());
    for (moxComposerTransmitter *t : footer->receivers())
        lines << QStringLiteral(" in ") + portText(t);
    const QList<moxComposerTransmitter *> out = footer->emitters();
    for (int i = 0; i < out.count(); ++i)
        lines << QStringLiteral(" out %1 %2").arg(footer->outputLabelHint(i), portText(out.at(i)));
    // Blocks appear in index order, which the rows thereby fix: "do while" has Body at 0 and
    // Conditional at 1, while "while" has them the other way round.
    for (int b = 0; b < control->blockCount(); ++b) {
        moxComposerNodeComposite *block = control->block(b);
        lines << QStringLiteral("block ") + block->titleHint();
        const QList<moxComposerTransmitter *> bin = block->receivers();
        for (int i = 0; i < bin.count(); ++i)
            lines << QStringLiteral(" in %1 %2").arg(block->inputLabelHint(i), portText(bin.at(i)));
        // The list a transmitter is in gives its side of the block, and its kind tells what it
        // does there. The two can look reversed: the "cond" output of a Conditional block is a
        // Receiver, and the "size" input of a foreach body is an Emitter.
        const QList<moxComposerTransmitter *> bout = block->emitters();
        for (int i = 0; i < bout.count(); ++i)
            lines << QStringLiteral(" out %1 %2").arg(block->outputLabelHint(i), portText(bout.at(i)));
    }
    // Only the numbers of twins are recorded, not which transmitters they are.
    lines << QStringLiteral("twins %1 %2")
                 .arg(control->inputTwins().count())
                 .arg(control->outputTwins().count());
    return lines;
}
} // namespace

// Qt Test pairs each slot with the slot of the same name ending in _data and runs it once per row.
// Nodes are made anew inside each run, so rows share no node state.
class tst_nodeIdentities : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this once before the first test function, so the registration comes before any
    // node is made.
    void initTestCase() { moxComposerRegisterMetaTypes(); }

    void identities_data();
    void identities();
    void freshNodes_data();
    void freshNodes();
    void controlStructure_data();
    void controlStructure();
    void nodeModel();
    void controlHooks();
    void factory_data();
    void factory();
    void factoryUnknown_data();
    void factoryUnknown();
};

// Values are streamed into a row in the order the columns are added, and their types must match
// both the column and the QFETCH that reads it.
void tst_nodeIdentities::identities_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("titleFixed");
    QTest::addColumn<QStringList>("inputs");
    QTest::addColumn<QStringList>("outputs");
    // Labels at port 99 (beyond), -1 (below) and 9 after storing "stored" there.
    QTest::addColumn<QString>("inBeyond");
    QTest::addColumn<QString>("outBeyond");
    QTest::addColumn<QString>("inStored");
    QTest::addColumn<QString>("outStored");

    const QString stored = QStringLiteral("stored");
    QTest::newRow("composite") << "composite"
                               << "Node" << false << QStringList() << QStringList() << port << port << stored
                               << stored;
    // Constant nodes answer "value" for every output index asked, even after another label is
    // stored at 9. Their inputs, which they don't name, use the ordinary lookup: "port" first,
    // then "stored".
    for (const auto &row : {std::make_pair("pi", "Pi"), std::make_pair("e", "E"),
                            std::make_pair("ControllerRunRank", "CONTROLLER_RUN_RANK"),
                            std::make_pair("AnyTag", "ANY_TAG"), std::make_pair("AnySource", "ANY_SOURCE")})
        QTest::newRow(row.first) << row.first << row.second << true << QStringList() << QStringList{value}
                                 << port << value << stored << value;
    // Here both sides have a fixed label, so neither the index nor a stored hint makes a
    // difference.
    for (const auto &row : {std::make_pair("boolean", "Boolean"), std::make_pair("integer", "Integer"),
                            std::make_pair("real", "Real"), std::make_pair("stringList", "List of strings")})
        QTest::newRow(row.first) << row.first << row.second << true << QStringList{value}
                                 << QStringList{value} << value << value << value << value;
    // Only input 0 is fixed as "string". Other inputs fall back to "port" and accept a stored
    // label, while the output side always answers "value".
    QTest::newRow("string") << "string"
                            << "String" << true << QStringList{"string"} << QStringList{value} << port
                            << value << stored << value;
    QTest::newRow("proxy") << "proxy"
                           << "Proxy" << true << QStringList{port} << QStringList{port} << port << port
                           << stored << stored;
    // Inputs 1 and 2 have their own names and the other indexes tried give "value", so a label
    // stored at input 9 isn't seen. The output side keeps the ordinary lookup although the node
    // has no outputs.
    QTest::newRow("logger") << "logger"
                            << "Logger" << true << QStringList{value, "header", "level"} << QStringList()
                            << value << port << value << stored;
    QTest::newRow("file") << "file"
                          << "File" << true << QStringList{"name"} << QStringList{"file"} << port << port
                          << stored << stored;
    QTest::newRow("data") << "data"
                          << "Data" << true << QStringList{"string", "data", "vector"} << QStringList{"data"}
                          << port << port << stored << stored;
    // Labels needn't be unique: inputs 1 and 2 are both "integer", so a port can be identified
    // only by its index.
    QTest::newRow("process") << "process"
                             << "Process" << true
                             << QStringList{"string", "integer", "integer", "real", "data", "lhs", "rhs"}
                             << QStringList{"integer", "real", "data"} << port << port << stored << stored;
    QTest::newRow("view") << "view"
                          << "View" << true
                          << QStringList{"type",
                                         "fullscreen",
                                         "head position",
                                         "head orientation",
                                         "screen upper left",
                                         "screen lower left",
                                         "screen lower right",
                                         "data"}
                          << QStringList() << port << port << stored << stored;
    // Control nodes name no ports of their own. The labels belong to the header, footer and
    // blocks, which controlStructure() checks.
    for (const auto &row :
         {std::make_pair("if", "If"), std::make_pair("case", "Case"), std::make_pair("for", "For"),
          std::make_pair("while", "While"), std::make_pair("do while", "Do While"),
          std::make_pair("foreach", "For Each"), std::make_pair("map", "Map")})
        QTest::newRow(row.first) << row.first << row.second << true << QStringList() << QStringList() << port
                                 << port << stored << stored;
}

void tst_nodeIdentities::identities()
{
    QFETCH(QString, type);
    QFETCH(QString, title);
    QFETCH(bool, titleFixed);
    QFETCH(QStringList, inputs);
    QFETCH(QStringList, outputs);
    QFETCH(QString, inBeyond);
    QFETCH(QString, outBeyond);
    QFETCH(QString, inStored);
    QFETCH(QString, outStored);

    std::unique_ptr<moxComposerNode> node = make(type);
    QVERIFY(node);
    // The string used to create a node must come back unchanged from type().
    QCOMPARE(node->type(), type);
    QCOMPARE(node->titleHint(), title);
    QCOMPARE(labels(node.get(), inputs.count(), true), inputs);
    QCOMPARE(labels(node.get(), outputs.count(), false), outputs);
    // Indexes out of range are asked before anything is stored, so these answers come from the
    // node's own rules. A negative index must give the same fallback as one that is too large.
    QCOMPARE(node->inputLabelHint(99), inBeyond);
    QCOMPARE(node->outputLabelHint(99), outBeyond);
    QCOMPARE(node->inputLabelHint(-1), inBeyond);
    QCOMPARE(node->outputLabelHint(-1), outBeyond);

    node->setTitleHint(QStringLiteral("Renamed"));
    // A node with a fixed title ignores the setter; among these rows only the composite takes the
    // new title.
    QCOMPARE(node->titleHint(), titleFixed ? title : QStringLiteral("Renamed"));
    // Index 9 lies past the longest expected list, the eight inputs of "view" at 0 to 7, so no
    // named port is overwritten.
    node->setInputLabelHint(QStringLiteral("stored"), 9);
    node->setOutputLabelHint(QStringLiteral("stored"), 9);
    QCOMPARE(node->inputLabelHint(9), inStored);
    QCOMPARE(node->outputLabelHint(9), outStored);
    // Storing at 9 must not fill the gap before it. Index 8 is the closest one that no row names,
    // so it still gives the fallback.
    QCOMPARE(node->inputLabelHint(8), inBeyond);
}

void tst_nodeIdentities::freshNodes_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QStringList>("inputs");
    QTest::addColumn<QStringList>("outputs");
    QTest::addColumn<QStringList>("published");

    // Template for the inputs that list accepted types. arg() returns a new string, so the
    // template can be reused by each row.
    const QString scalars = QStringLiteral("Variant [%1]");
    QTest::newRow("pi") << "pi" << QStringList() << QStringList{"Emitter double"}
                        << QStringList{"3.141592653589793"};
    QTest::newRow("e") << "e" << QStringList() << QStringList{"Emitter double"}
                       << QStringList{"2.718281828459045"};
    QTest::newRow("ControllerRunRank")
        << "ControllerRunRank" << QStringList() << QStringList{"Emitter qlonglong"} << QStringList{"-3"};
    QTest::newRow("AnyTag") << "AnyTag" << QStringList() << QStringList{"Emitter qlonglong"}
                            << QStringList{"-1"};
    QTest::newRow("AnySource") << "AnySource" << QStringList() << QStringList{"Emitter qlonglong"}
                               << QStringList{"-1"};
    // The order of the ids counts as well as the set: "real" ends in 10,1 where "integer" ends in
    // 1,10, and "boolean" starts with 1.
    QTest::newRow("real") << "real" << QStringList{scalars.arg("2,3,4,5,6,10,1")}
                          << QStringList{"Emitter double"} << QStringList{"0"};
    QTest::newRow("integer") << "integer" << QStringList{scalars.arg("2,3,4,5,6,1,10")}
                             << QStringList{"Emitter qlonglong"} << QStringList{"0"};
    QTest::newRow("boolean") << "boolean" << QStringList{scalars.arg("1,2,3,4,5,6,10")}
                             << QStringList{"Emitter bool"} << QStringList{"false"};
    QTest::newRow("string") << "string" << QStringList{scalars.arg("2,3,4,5,6,10,1")}
                            << QStringList{"Emitter QString"} << QStringList{"\"\""};
    // Accepts the same seven types as the scalar nodes, plus 11, a string list.
    QTest::newRow("stringList") << "stringList" << QStringList{scalars.arg("2,3,4,5,6,10,1,11")}
                                << QStringList{"Emitter QStringList"} << QStringList{"[]"};
    // A proxy has no value of its own, so a fresh one publishes nothing.
    QTest::newRow("proxy") << "proxy" << QStringList{"Proxy"} << QStringList{"Proxy"} << QStringList{"none"};
    QTest::newRow("logger") << "logger" << QStringList{"Variant []", "Receiver QString", "Receiver QString"}
                            << QStringList() << QStringList();
    QTest::newRow("file") << "file" << QStringList{"Receiver QString"} << QStringList{"Emitter QString"}
                          << QStringList{"\"\""};
    QTest::newRow("data") << "data"
                          << QStringList{"Receiver QString", "Receiver moxAbstractData",
                                         "Receiver moxVectorReal"}
                          << QStringList{"Emitter moxAbstractData"} << QStringList{"none"};
    // The published texts match the outputs by position: -1 for the qlonglong, 0 for the double
    // and "none" for the data port.
    QTest::newRow("process") << "process"
                             << QStringList{"Receiver QString",         "Receiver qlonglong",
                                            "Receiver qlonglong",       "Receiver double",
                                            "Receiver moxAbstractData", "Receiver moxAbstractData",
                                            "Receiver moxAbstractData"}
                             << QStringList{"Emitter qlonglong", "Emitter double", "Emitter moxAbstractData"}
                             << QStringList{"-1", "0", "none"};
    QTest::newRow("view") << "view" << QStringList{"Receiver QString",         "Receiver bool",
                                                   "Receiver moxVector3DReal", "Receiver moxQuaternionReal",
                                                   "Receiver moxVector3DReal", "Receiver moxVector3DReal",
                                                   "Receiver moxVector3DReal", "Receiver moxAbstractData"}
                          << QStringList() << QStringList();
    QTest::newRow("composite") << "composite" << QStringList() << QStringList() << QStringList();
}

void tst_nodeIdentities::freshNodes()
{
    QFETCH(QString, type);
    QFETCH(QStringList, inputs);
    QFETCH(QStringList, outputs);
    QFETCH(QStringList, published);

    std::unique_ptr<moxComposerNode> node = make(type);
    QVERIFY(node);
    QCOMPARE(portsText(node->receivers()), inputs);
    QCOMPARE(portsText(node->emitters()), outputs);
    // One text is added per emitter, so a published list of the wrong length fails as surely as a
    // wrong value.
    QStringList values;
    for (moxComposerTransmitter *t : node->emitters())
        values << publishedText(t);
    QCOMPARE(values, published);
    // Every port, on either side, must already point back to its node when the node is fresh.
    for (moxComposerTransmitter *t : node->receivers() + node->emitters())
        QCOMPARE(t->parentNode(), node.get());
}

void tst_nodeIdentities::controlStructure_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<int>("blocks");
    QTest::addColumn<QStringList>("lines");

    // The expected lines use the format of structure(). Both branches exist from the start, and
    // the condition passes through as a proxy on header and footer.
    QTest::newRow("if") << "if" << 2
                        << QStringList{"header 10",  " in cond Proxy", "footer 01", " out cond Proxy",
                                       "block Then", "block Else",     "twins 0 0"};
    // A fresh "case" has just one block, the default branch.
    QTest::newRow("case") << "case" << 1
                          << QStringList{"header 10",         " in switch Proxy",   "footer 01",
                                         " out switch Proxy", "block Case#default", "twins 0 0"};
    // The only row with twins, one on each side. Input "i" is a Proxy in Conditional and Increment
    // but a Variant in Body, and Increment gives "i_next" as a Variant.
    QTest::newRow("for") << "for" << 3 << QStringList{"header 10",
                                                      " in i_begin Proxy",
                                                      "footer 01",
                                                      " out i_end Proxy",
                                                      "block Conditional",
                                                      " in i Proxy",
                                                      " out cond Receiver bool",
                                                      "block Body",
                                                      " in i Variant []",
                                                      "block Increment",
                                                      " in i Proxy",
                                                      " out i_next Variant []",
                                                      "twins 1 1"};
    QTest::newRow("while") << "while" << 2 << QStringList{"header 10",         "footer 01",
                                                          "block Conditional", " out cond Receiver bool",
                                                          "block Body",        "twins 0 0"};
    QTest::newRow("do while") << "do while" << 2 << QStringList{"header 10",
                                                                "footer 01",
                                                                "block Body",
                                                                "block Conditional",
                                                                " out cond Receiver bool",
                                                                "twins 0 0"};
    // The body inputs are the same for "foreach" and "map", so both rows share them. The container
    // is a Variant on the header but a Proxy inside the body.
    const QStringList bodyInputs{" in container Proxy", " in size Emitter qlonglong",
                                 " in index Emitter qlonglong", " in item Variant []"};
    QTest::newRow("foreach") << "foreach" << 1
                             << (QStringList{"header 10", " in container Variant []", "footer 01",
                                             "block Body"} +
                                 bodyInputs + QStringList{"twins 0 0"});
    // Differs from "foreach" by two outputs: "newitem" on the body and "container" on the footer.
    QTest::newRow("map") << "map" << 1
                         << (QStringList{"header 10", " in container Variant []", "footer 01",
                                         " out container Variant []", "block Body"} +
                             bodyInputs + QStringList{" out newitem Variant []", "twins 0 0"});
}

void tst_nodeIdentities::controlStructure()
{
    QFETCH(QString, type);
    QFETCH(int, blocks);
    QFETCH(QStringList, lines);

    std::unique_ptr<moxComposerNode> node = make(type);
    // The cast gives null if the type isn't a control node, so it is checked before use. The
    // pointer is borrowed; node keeps ownership.
    auto *control = dynamic_cast<moxComposerNodeControl *>(node.get());
    QVERIFY(control);
    QCOMPARE(control->blockCount(), blocks);
    QCOMPARE(structure(control), lines);
    // Valid block indexes run from 0 to blockCount() - 1. For "if", with two blocks, block(2) and
    // block(-1) must both be null.
    QVERIFY(!control->block(blocks));
    QVERIFY(!control->block(-1));
    // The control node itself has no ports; its connections go through the header, footer and
    // blocks.
    QVERIFY(control->emitters().isEmpty());
    QVERIFY(control->receivers().isEmpty());
    QCOMPARE(control->header()->type(), QStringLiteral("proxy"));
}

void tst_nodeIdentities::nodeModel()
{
    // The nodes and transmitters are all on the stack. Both port lists of node are empty again
    // before the function ends.
    moxComposerNodeComposite node;
    moxComposerNodeComposite other;
    moxComposerTransmitterProxy a;
    moxComposerTransmitterProxy b;

    node.appendEmitter(&a);
    QCOMPARE(a.parentNode(), &node);
    // Appending it again changes neither the list nor its parent.
    a.setParentNode(&other);
    node.appendEmitter(&a);
    QCOMPARE(node.emitters(), QList<moxComposerTransmitter *>{&a});
    QCOMPARE(a.parentNode(), &other);

    node.appendEmitter(&b);
    // An index outside the list returns null and removes nothing, which the count of 2 confirms.
    QCOMPARE(node.removeEmitter(5), nullptr);
    QCOMPARE(node.removeEmitter(-1), nullptr);
    QCOMPARE(node.emitters().count(), 2);
    // A literal 0 is an int, so this selects the overload taking an index, not the one taking a
    // pointer. It hands back the removed transmitter, and the rest move down.
    QCOMPARE(node.removeEmitter(0), &a);
    QCOMPARE(node.emitters(), QList<moxComposerTransmitter *>{&b});
    node.removeEmitter(&b);
    QVERIFY(node.emitters().isEmpty());
    // Removal takes the port off the list but leaves its parent as it was, so parentNode() alone
    // doesn't prove that a port is still attached.
    QCOMPARE(b.parentNode(), &node);

    // Receivers follow the same rule as emitters: the second append of a is ignored and the order
    // stays a, b. Index 2 is then one past the end.
    node.appendReceiver(&a);
    node.appendReceiver(&b);
    node.appendReceiver(&a);
    QCOMPARE(node.receivers(), (QList<moxComposerTransmitter *>{&a, &b}));
    QCOMPARE(node.removeReceiver(2), nullptr);
    QCOMPARE(node.removeReceiver(1), &b);
    node.removeReceiver(&a);
    QVERIFY(node.receivers().isEmpty());

    // Input and output hints are stored apart, so a label at input 3 leaves output 3 at the
    // fallback. Storing again at the same index replaces the label.
    node.setInputLabelHint(QStringLiteral("three"), 3);
    QCOMPARE(node.inputLabelHint(3), QStringLiteral("three"));
    QCOMPARE(node.outputLabelHint(3), port);
    node.setInputLabelHint(QStringLiteral("again"), 3);
    QCOMPARE(node.inputLabelHint(3), QStringLiteral("again"));

    // Begin and end of a plain composite change nothing.
    node.begin();
    node.end();
    QCOMPARE(node.titleHint(), QStringLiteral("Node"));

    // The default leaf hooks write their Debug line only at Debug or lower.
    moxComposerNodeProxy proxy;
    {
        // The inner scope ends this capture before the Debug one below begins, so the two never
        // overlap.
        tstLogCapture log(moxLog::Info);
        proxy.run();
        proxy.setInputs();
        QVERIFY(log.messages().isEmpty());
    }
    tstLogCapture log(moxLog::Debug);
    proxy.setInputs();
    proxy.run();
    // The lines follow the order of the calls. They name moxComposerNodeLeaf although the object
    // is a proxy, which shows that the proxy inherits both hooks. The trailing space is part of
    // the message.
    QCOMPARE(
        log.messages(),
        (QStringList{"DEBUG - Using default implementation of virtual void moxComposerNodeLeaf::setInputs() ",
                     "DEBUG - Using default implementation of virtual void moxComposerNodeLeaf::run() "}));
}

namespace {
// Overrides only what the base leaves pure.
class tstBareControl : public moxComposerNodeControl
{
public:
    QString type() override { return QStringLiteral("bare"); }
    int blockCount() override { return 0; }
    // Header and footer are members, so the returned pointers are valid only as long as the
    // control node lives.
    moxComposerNodeLeaf *header() override { return &m_header; }
    moxComposerNodeLeaf *footer() override { return &m_footer; }
    // Null for every index, in keeping with a blockCount() of 0.
    moxComposerNodeComposite *block(int) override { return nullptr; }

private:
    moxComposerNodeProxy m_header;
    moxComposerNodeProxy m_footer;
};
} // namespace

void tst_nodeIdentities::controlHooks()
{
    tstBareControl control;
    moxComposerTransmitterVariant a;
    moxComposerTransmitterVariant b;
    // Twins are kept in the order they were added, without duplicates: a, b, a leaves a, b.
    // Removal reports whether the twin was present, so the second removal of a gives false.
    control.appendInputTwin(&a);
    control.appendInputTwin(&b);
    control.appendInputTwin(&a);
    QCOMPARE(control.inputTwins(), (QList<moxComposerTransmitterVariant *>{&a, &b}));
    QVERIFY(control.removeInputTwin(&a));
    QVERIFY(!control.removeInputTwin(&a));
    // The output list is separate from the input list. Transmitter a was never an output twin, so
    // removing it there fails and leaves b in place.
    control.appendOutputTwin(&b);
    QVERIFY(!control.removeOutputTwin(&a));
    QCOMPARE(control.outputTwins(), QList<moxComposerTransmitterVariant *>{&b});

    tstLogCapture log(moxLog::Debug);
    control.begin();
    control.setInputs();
    control.setVariables();
    control.setOutputs();
    control.end();
    // The default answer is -1, which can't be a block index. The capture is still active and the
    // expected list has only the five hook lines, so this call must log nothing.
    QCOMPARE(control.selectBranch(), -1);
    const QString line =
        QStringLiteral("DEBUG - Using default implementation of virtual void moxComposerNodeControl::%1() ");
    QCOMPARE(log.messages(), (QStringList{line.arg("begin"), line.arg("setInputs"), line.arg("setVariables"),
                                          line.arg("setOutputs"), line.arg("end")}));
}

// The type strings the factory must be able to build. "proxy" is left out on purpose of the
// contract: it is expected to fail in factoryUnknown_data().
void tst_nodeIdentities::factory_data()
{
    QTest::addColumn<QString>("type");
    for (const char *type : {"composite", "pi",        "e",       "ControllerRunRank",
                             "AnyTag",    "AnySource", "boolean", "integer",
                             "real",      "string",    "file",    "stringList",
                             "case",      "do while",  "if",      "for",
                             "foreach",   "map",       "while",   "logger",
                             "data",      "process",   "view"})
        QTest::newRow(type) << QString::fromLatin1(type);
}

void tst_nodeIdentities::factory()
{
    QFETCH(QString, type);
    moxComposerFactory factory;
    QVERIFY(!factory.parent());
    // create() hands over a node that the caller must delete, so it goes straight into a
    // unique_ptr.
    std::unique_ptr<moxComposerNode> node(factory.create(type));
    QVERIFY(node);
    QCOMPARE(node->type(), type);
}

void tst_nodeIdentities::factoryUnknown_data()
{
    QTest::addColumn<QString>("type");
    // Near misses show that the match is exact: titles such as "Pi" or "For Each", changed case as
    // in "IF", a missing space in "dowhile" and a leading one in " pi" are all refused.
    for (const char *type : {"world", "", "Pi", "Boolean", "For Each", "List of strings", "IF", "dowhile",
                             "proxy", " pi"})
        QTest::newRow(type) << QString::fromLatin1(type);
}

void tst_nodeIdentities::factoryUnknown()
{
    QFETCH(QString, type);
    moxComposerFactory factory;
    // An unknown type gives null instead of a fallback node, so callers have to test the result.
    QCOMPARE(factory.create(type), nullptr);
}

// Defines main(), which sets up the application object and runs the slots. The moc output is
// included after it because the Q_OBJECT class is declared in a source file, not in a header.
QTEST_MAIN(tst_nodeIdentities)
#include "tst_nodeIdentities.moc"
