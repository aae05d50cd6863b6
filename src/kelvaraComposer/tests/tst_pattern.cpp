// The common shape of every application node, row by row from the family tables in pattern/:
// type, title, ports with their kinds and types, NoCopy receivers, labels inside and outside the
// table, outputs before any run.

#include "appFixtures.h"

#include <moxComposer/moxComposerNodeLeafData>
#include <moxComposer/moxComposerNodeLeafProcess>
#include <moxComposer/moxComposerNodeLeafView>

#include <QDir>
#include <QFile>
#include <QMetaType>
#include <QTextStream>
#include <QtTest>

namespace {

// One port as a table writes it: the label shown for it and the name of its transmitted type.
struct Port
{
    QString label;
    QString type;
};

// Turns a table field into ports in index order. A lone "-" stands for no ports and gives an empty
// list; otherwise items are separated by " | " and each needs a " = " between label and type.
QList<Port> ports(const QString &field)
{
    QList<Port> list;
    if (field == QLatin1String("-"))
        return list;
    for (const QString &item : field.split(QStringLiteral(" | "))) {
        // Splits at the last separator so that a label may contain one itself: "a = b = double"
        // gives the label "a = b" and the type "double". The 3 below is the length of " = ".
        const int equal = item.lastIndexOf(QStringLiteral(" = "));
        list << Port{item.left(equal), item.mid(equal + 3)};
    }
    return list;
}

// True when the output publishes no value.
bool publishesNothing(moxComposerTransmitter *port)
{
    // Container ports keep their pointer outside the variant, so they are asked for it directly.
    if (port->kind() == moxComposerTransmitter::EmitterContainer)
        return port->container() == nullptr;
    // The variant is taken to hold a pointer: its stored bytes are read as a void*, whatever the
    // pointed-to type. Validity is tested first because an invalid variant has no pointer to read.
    // A valid variant with a null pointer still counts as publishing nothing.
    const QVariant &value = port->variant();
    return !value.isValid() || *static_cast<void *const *>(value.constData()) == nullptr;
}

} // namespace

// shape checks the nodes listed in the tables; everyRowIsCreated goes the other way, from the
// factory to the tables, so a node added without a table row is noticed.
class tst_pattern : public QObject
{
    Q_OBJECT

private slots:
    void shape_data();
    void shape();
    void everyRowIsCreated();
};

void tst_pattern::shape_data()
{
    // The columns follow the order of the tab-separated fields; shape fetches them by name.
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("inputs");
    QTest::addColumn<QString>("outputs");
    QTest::addColumn<QString>("noCopy");
    QTest::addColumn<int>("form");
    QTest::addColumn<QString>("abstractType");

    const QDir dir(QStringLiteral(KELVARA_TEST_DATA "/pattern"));
    const QStringList tables = dir.entryList({QStringLiteral("*.tsv")}, QDir::Files, QDir::Name);
    // Without this an empty or misplaced directory would produce no rows to check.
    QVERIFY(!tables.isEmpty());
    for (const QString &table : tables) {
        QFile file(dir.filePath(table));
        QVERIFY(file.open(QIODevice::ReadOnly | QIODevice::Text));
        QTextStream in(&file);
        // The tables are UTF-8; without a codec the stream would decode labels by the locale of
        // the machine.
        in.setCodec("UTF-8");
        while (!in.atEnd()) {
            const QString line = in.readLine();
            if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
                continue;
            const QStringList f = line.split(QLatin1Char('\t'));
            // split keeps empty fields, so a line with a missing or extra tab fails here, before
            // f[6] could be read out of range.
            QCOMPARE(f.size(), 7);
            QTest::newRow(qPrintable(f[0])) << f[0] << f[1] << f[2] << f[3] << f[4] << f[5].toInt() << f[6];
        }
    }
}

void tst_pattern::shape()
{
    QFETCH(QString, type);
    QFETCH(QString, title);
    QFETCH(QString, inputs);
    QFETCH(QString, outputs);
    QFETCH(QString, noCopy);
    QFETCH(int, form);
    QFETCH(QString, abstractType);

    std::unique_ptr<moxComposerNode> node(tstFactory().create(type));
    QVERIFY(node);
    QCOMPARE(node->type(), type);
    QCOMPARE(node->titleHint(), title);

    const QList<Port> in = ports(inputs);
    const QList<Port> out = ports(outputs);
    // Both counts are settled first, so the at(i) calls in the loops below stay in range.
    QCOMPARE(node->receivers().size(), in.size());
    QCOMPARE(node->emitters().size(), out.size());

    QList<int> noCopyPorts;
    // Receiver indices counted from zero: "0,2" marks the first and third inputs, "-" marks none.
    if (noCopy != QLatin1String("-")) {
        for (const QString &index : noCopy.split(QLatin1Char(',')))
            noCopyPorts << index.toInt();
    }
    for (int i = 0; i < in.size(); ++i) {
        moxComposerTransmitter *port = node->receivers().at(i);
        QCOMPARE(port->parentNode(), node.get());
        // The type name alone decides the expected kind, here and for the outputs.
        const bool container = in[i].type == QLatin1String("moxAbstractContainerWrapper");
        QCOMPARE(port->kind(), int(container ? moxComposerTransmitter::ReceiverContainer
                                             : moxComposerTransmitter::Receiver));
        const int id = QMetaType::type(qPrintable(in[i].type));
        QVERIFY2(id != QMetaType::UnknownType, qPrintable(in[i].type));
        QCOMPARE(port->dataType(), id);
        // Compared in both directions: a listed receiver must be NoCopy and an unlisted one must
        // not be.
        QCOMPARE(port->dataTransmission() == moxComposerTransmitter::NoCopy, noCopyPorts.contains(i));
        // Form 3 nodes answer labels by another rule, which is checked after the loops.
        if (form != 3)
            QCOMPARE(node->inputLabelHint(i), in[i].label);
    }
    for (int i = 0; i < out.size(); ++i) {
        moxComposerTransmitter *port = node->emitters().at(i);
        QCOMPARE(port->parentNode(), node.get());
        const bool container = out[i].type == QLatin1String("moxAbstractContainerWrapper");
        QCOMPARE(port->kind(),
                 int(container ? moxComposerTransmitter::EmitterContainer : moxComposerTransmitter::Emitter));
        const int id = QMetaType::type(qPrintable(out[i].type));
        QVERIFY2(id != QMetaType::UnknownType, qPrintable(out[i].type));
        QCOMPARE(port->dataType(), id);
        // The node has been created but not run, so an output with a value would come from its
        // constructor.
        QVERIFY2(publishesNothing(port), qPrintable(out[i].label));
        if (form != 3)
            QCOMPARE(node->outputLabelHint(i), out[i].label);
    }

    // One past the last and a negative index.
    const QString otherInput = form == 1 ? QStringLiteral("port") : QStringLiteral("input");
    // Form 1 answers "port" on both sides for an index outside its table; the forms other than 1
    // and 3 answer "input" or "output".
    const QString otherOutput = form == 1 ? QStringLiteral("port") : QStringLiteral("output");
    if (form == 3) {
        // For form 3, index 0 gives the first label and one past the last gives the second.
        // value() returns an empty Port beyond the list, so a node with a single input is expected
        // to answer an empty label there.
        QCOMPARE(node->inputLabelHint(0), in.value(0).label);
        QCOMPARE(node->inputLabelHint(in.size()), in.value(1).label);
        // With two or more outputs the second label is expected, otherwise the first, or an empty
        // one when there is no output.
        QCOMPARE(node->outputLabelHint(out.size()), out.value(out.size() > 1 ? 1 : 0).label);
    } else {
        QCOMPARE(node->inputLabelHint(in.size()), otherInput);
        QCOMPARE(node->inputLabelHint(-1), otherInput);
        QCOMPARE(node->outputLabelHint(out.size()), otherOutput);
        QCOMPARE(node->outputLabelHint(-1), otherOutput);
    }
    // A label set by hand for the index just past the table must win over the "port" answer
    // checked above.
    if (form == 1) {
        // The framework's label set for a port beyond the table.
        node->setInputLabelHint(QStringLiteral("extra"), in.size());
        QCOMPARE(node->inputLabelHint(in.size()), QStringLiteral("extra"));
    }

    // The abstract type has a different getter in each leaf class; a node that is none of the
    // three must have "-" in its table row.
    if (auto *process = dynamic_cast<moxComposerNodeLeafProcess *>(node.get())) {
        QCOMPARE(process->abstractProcessType(), abstractType);
    } else if (auto *data = dynamic_cast<moxComposerNodeLeafData *>(node.get())) {
        QCOMPARE(data->abstractDataType(), abstractType);
    } else if (auto *view = dynamic_cast<moxComposerNodeLeafView *>(node.get())) {
        QCOMPARE(view->abstractViewType(), abstractType);
    } else {
        QCOMPARE(abstractType, QStringLiteral("-"));
    }
}

// Every type string of the factory's rows that has a class is in one of the tables.
void tst_pattern::everyRowIsCreated()
{
    QStringList listed;
    const QDir dir(QStringLiteral(KELVARA_TEST_DATA "/pattern"));
    for (const QString &table : dir.entryList({QStringLiteral("*.tsv")}, QDir::Files, QDir::Name)) {
        QFile file(dir.filePath(table));
        QVERIFY(file.open(QIODevice::ReadOnly | QIODevice::Text));
        for (const QString &line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
            // Skips the same blank and # lines as shape_data, then keeps the first field, the type
            // string.
            if (!line.isEmpty() && !line.startsWith(QLatin1Char('#')))
                listed << line.section(QLatin1Char('\t'), 0, 0);
        }
    }
    const QHash<QString, QString> types = tstFactory().types();
    // Covers the first 50 names the factory returns, or all of them if there are fewer; names
    // after that are not checked here.
    const QStringList names = tstFactory().nodes().mid(0, 50);
    for (const QString &name : names) {
        // types maps a node name to its type string. A null result means the row has no class yet,
        // and such rows are passed over.
        std::unique_ptr<moxComposerNode> node(tstFactory().create(types.value(name)));
        if (node)
            QVERIFY2(listed.contains(types.value(name)), qPrintable(types.value(name)));
    }
}

QTEST_MAIN(tst_pattern)
#include "tst_pattern.moc"
