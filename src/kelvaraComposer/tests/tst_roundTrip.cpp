// Every node type of the pattern tables in a composition, process nodes with a registered
// implementation: written, read and written again, the same text, plain and compressed.

#include "appFixtures.h"
#include "processFixtures.h"

#include <kelvaraComposer/kelvaraComposer>
#include <moxComposer/moxComposerNodeLeafProcess>
#include <moxComposer/moxComposerScene>
#include <moxComposer/moxComposerSceneNode>
#include <moxComposer/moxComposerSceneNodeComposite>

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Implementations of the recording processes by interface; other process nodes get none.
QString implementationFor(const QString &type)
{
    // Used twice in writeReadWrite, for writing the composition text and for checking what was
    // read, so both sides agree by construction.
    if (type == QLatin1String("kelvaraAbstractSimulateSpot"))
        return QStringLiteral("tstRecordSimulateSpot");
    if (type == QLatin1String("kelvaraAbstractSimulateControlPath"))
        return QStringLiteral("tstRecordSimulateControlPath");
    if (type == QLatin1String("kelvaraAbstractPDF"))
        return QStringLiteral("tstRecordPDF");
    // For these types no implementation element is written, and a process node must report an
    // empty implementation.
    return QString();
}

// Takes the first tab-separated column of each line that is neither empty nor a # comment. The
// tables are read in order of file name, which keeps the node ids the same from run to run.
QStringList tableTypes()
{
    QStringList types;
    const QDir dir(QStringLiteral(KELVARA_TEST_DATA "/pattern"));
    for (const QString &table : dir.entryList({QStringLiteral("*.tsv")}, QDir::Files, QDir::Name)) {
        QFile file(dir.filePath(table));
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
            continue;
        for (const QString &line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
            if (!line.isEmpty() && !line.startsWith(QLatin1Char('#')))
                types << line.section(QLatin1Char('\t'), 0, 0);
        }
    }
    return types;
}

// A file that cannot be opened gives an empty array.
QByteArray contentOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class tst_roundTrip : public QObject
{
    Q_OBJECT

private slots:
    // The recorders must be registered before a composition naming them is read.
    void initTestCase() { registerSimulationRecorders(); }
    void writeReadWrite_data();
    void writeReadWrite();
};

void tst_roundTrip::writeReadWrite_data()
{
    QTest::addColumn<int>("type");
    QTest::newRow("plain") << int(moxComposerWriter::PlainText);
    QTest::newRow("compressed") << int(moxComposerWriter::Compressed);
}

void tst_roundTrip::writeReadWrite()
{
    QFETCH(int, type);
    const QStringList types = tableTypes();
    QVERIFY(!types.isEmpty());
    QString text = QStringLiteral("<!DOCTYPE mox>\n<mox>\n");
    // Lays the nodes out four to a row, with the index as id: node 5 lands at x 200, y 80.
    for (int i = 0; i < types.size(); ++i) {
        const QString implementation = implementationFor(types[i]);
        text += QStringLiteral(" <node x=\"%1\" y=\"%2\" id=\"%3\" type=\"%4\">")
                    .arg(200 * (i % 4))
                    .arg(80 * (i / 4))
                    .arg(i)
                    .arg(types[i]);
        if (!implementation.isEmpty())
            text += QStringLiteral("<implementation>%1</implementation>").arg(implementation);
        text += QStringLiteral("</node>\n");
    }
    // And a framework node beside them.
    text += QStringLiteral(" <node x=\"0\" y=\"900\" id=\"100\" type=\"real\"><value>2.5</value></node>\n");
    text += QStringLiteral("</mox>\n");

    QTemporaryDir dir;
    kelvaraComposer first;
    QVERIFY(first.read(text));
    // The extra one is the "real" node. A type the reader did not know would make the count fall
    // short.
    QCOMPARE(first.scene()->root()->nodes().size(), types.size() + 1);
    // The cast picks out the process nodes; the others have no implementation to check.
    for (moxComposerSceneNode *item : first.scene()->root()->nodes()) {
        if (auto *process = dynamic_cast<moxComposerNodeLeafProcess *>(item->wrapee()))
            QCOMPARE(process->currentImplementation(), implementationFor(process->type()));
    }
    const QString a = dir.filePath(QStringLiteral("a.mox"));
    const QString b = dir.filePath(QStringLiteral("b.mox"));
    QVERIFY(first.save(a, moxComposerWriter::Type(type)));
    // A fresh composer, so the second file can only contain what was recovered from the first.
    kelvaraComposer second;
    QVERIFY(second.open(a));
    QVERIFY(second.save(b, moxComposerWriter::Type(type)));
    // Compares the raw bytes. This works for the compressed row too, since both files are saved
    // with the same writer type.
    QCOMPARE(contentOf(b), contentOf(a));
    // Type names can only be searched for in plain text, so the compressed row passes this check
    // outright. The type is given as the message to show which one is absent.
    for (const QString &name : types)
        QVERIFY2(type != moxComposerWriter::PlainText || contentOf(a).contains(name.toUtf8()),
                 qPrintable(name));
}

QTEST_MAIN(tst_roundTrip)
#include "tst_roundTrip.moc"
