// Composition text: the writer's document, the reader's three modes, its checks and skips, the
// two storage forms and the scene's ownership of what a read replaced.

#include "fileFixtures.h"
#include "moxCore/tests/moxFileSizeLimit.h"
#include "nodeFixtures.h"
#include "transmitterFixtures.h"

#include <moxComposer/moxComposerNodeControlCase>
#include <moxComposer/moxComposerNodeInteger>
#include <moxComposer/moxComposerNodeLeafData>
#include <moxComposer/moxComposerNodeLeafProcess>
#include <moxComposer/moxComposerNodeLeafView>
#include <moxComposer/moxComposerNodeReal>
#include <moxComposer/moxComposerNodeString>
#include <moxComposer/moxComposerNodeStringList>
#include <moxComposer/moxComposerSceneEdge>
#include <moxComposer/moxComposerSceneNodeControl>
#include <moxComposer/moxComposerSceneNodeEditor>
#include <moxComposer/moxComposerSceneNote>
#include <moxComposer/moxComposerScenePort>
#include <moxComposer/moxComposerTransmitterVariant>

#include <QAbstractButton>
#include <QApplication>
#include <QDataStream>
#include <QFile>
#include <QGraphicsRectItem>
#include <QMessageBox>
#include <QRandomGenerator>
#include <QSet>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <cmath>
#include <cstring>
#include <limits>

namespace {

QString compositionOf(const QString &content)
{
    return QStringLiteral("<!DOCTYPE mox>\n<mox>\n%1</mox>\n").arg(content);
}

// Appends a port element to the block of that title in the document's first control.
void addPort(QDomDocument &document, const QString &block, const QString &attributes)
{
    // Blocks come in document order and the function returns after the first match. The
    // QDomElement is a handle on the document's own node, so the change lands in the document
    // passed in.
    QDomNodeList blocks = document.elementsByTagName(QStringLiteral("block"));
    for (int i = 0; i < blocks.count(); ++i) {
        QDomElement e = blocks.at(i).toElement();
        if (e.attribute(QStringLiteral("title")) != block)
            continue;
        QDomElement port = document.createElement(QStringLiteral("port"));
        // Attributes are separated by blanks and split at "=", so a value can hold neither of
        // them, and a pair without "=" would make kv.at(1) run out of range.
        for (const QString &pair : attributes.split(QLatin1Char(' '))) {
            const QStringList kv = pair.split(QLatin1Char('='));
            port.setAttribute(kv.at(0), kv.at(1));
        }
        // The port becomes the block's first child, so with several calls for one block the port
        // added last stands first.
        e.insertBefore(port, e.firstChild());
        return;
    }
}

// Answers the next modal box with the given button.
void answer(QMessageBox::StandardButton button, bool *seen)
{
    // The timer fires once an event loop runs, which is the box's own loop, so this must be called
    // before the code that opens the box. If no message box is active by then, nothing is clicked
    // and *seen stays false. The flag has to live until the timer has fired.
    QTimer::singleShot(0, [button, seen] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        *seen = true;
        box->button(button)->click();
    });
}

// A hand-made item that counts its deletion.
class tstCountedItem : public QGraphicsRectItem
{
public:
    explicit tstCountedItem(int *freed) : m_freed(freed) {}
    // The counter belongs to the test, so it can still be read after the item is gone.
    ~tstCountedItem() override { ++*m_freed; }

private:
    int *m_freed;
};

} // namespace

// Most tests compare whole texts: a scene is written, read into a fresh tstFiles and written
// again, and both texts must match. A change to the writer's layout, attribute order or numbering
// of ids therefore shows up in many of them at once.
class tst_files : public QObject
{
    Q_OBJECT

private slots:
    // Headless mode is the default for all tests here, as a modal box would wait for an answer
    // that nobody gives. The tests about boxes switch it off and must switch it back on.
    void initTestCase()
    {
        registerRecorders();
        moxComposerReader::setHeadless(true);
    }

    // A scene with no content writes the root as one self-closed element, and that text reads back
    // as an empty root.
    void emptyComposition()
    {
        tstFiles f;
        QCOMPARE(f.text(), QStringLiteral("<!DOCTYPE mox>\n<mox/>\n"));
        QVERIFY(f.read(f.text()));
        QVERIFY(f.scene.root()->nodes().isEmpty());
    }

    // Builds the rows from a fixed list and then from a table file, so that a type added to the
    // table is covered without a change here.
    void roundTripEveryType_data()
    {
        QTest::addColumn<QString>("type");
        for (const char *type : {"composite", "pi",        "e",       "ControllerRunRank",
                                 "AnyTag",    "AnySource", "boolean", "integer",
                                 "real",      "string",    "file",    "stringList",
                                 "case",      "do while",  "if",      "for",
                                 "foreach",   "map",       "while",   "logger",
                                 "data",      "process",   "view",    "remote",
                                 "remoteSubmit"})
            QTest::newRow(type) << QString::fromLatin1(type);
        // Every other registered type with a node class: the operator, array and algebra nodes.
        // The remote nodes are refused by the reader.
        QFile rows(QFINDTESTDATA("factoryRows.tsv"));
        QVERIFY(rows.open(QIODevice::ReadOnly | QIODevice::Text));
        // Holds the types that already have a row. It also catches a type that the table lists
        // more than once.
        QSet<QString> seen{"composite", "pi",  "e",      "ControllerRunRank", "AnyTag", "AnySource",
                           "boolean",   "integer", "real", "string", "file",   "stringList", "case", "do while",
                           "if",        "for",     "foreach", "map", "while",  "logger", "data",  "process",
                           "view"};
        while (!rows.atEnd()) {
            // Column 1 is the type and column 4 tells whether there is a node class, with "none"
            // for no class. Lines with fewer than five columns are passed over.
            const QStringList fields = QString::fromUtf8(rows.readLine()).trimmed().split(QLatin1Char('\t'));
            if (fields.size() < 5)
                continue;
            const QString type = fields.at(1);
            if (fields.at(4) == QLatin1String("none") || type.startsWith(QLatin1String("remote")) ||
                seen.contains(type))
                continue;
            seen.insert(type);
            QTest::newRow(qPrintable(type)) << type;
        }
    }

    // Sends one node of each type through both storage forms and then through a second read. The
    // texts are compared in full, so a lost position, title, label or implementation shows as a
    // difference.
    void roundTripEveryType()
    {
        QFETCH(QString, type);
        QTemporaryDir dir;
        tstFiles first;
        moxComposerSceneNode *item = first.add(type);
        QVERIFY(item);
        // Both coordinates are exact in binary, so this test does not depend on how numbers are
        // rounded.
        item->setPos(12.5, -7.25);
        item->setTitle(QStringLiteral("Mine ünï"));
        // The labels hold the characters that XML has to escape, and the title holds letters
        // outside ASCII. A node without ports of a kind simply skips that label.
        if (!item->inputPorts().isEmpty())
            item->inputPorts().first()->setLabel(QStringLiteral("in & <label>"));
        if (!item->outputPorts().isEmpty())
            item->outputPorts().first()->setLabel(QStringLiteral("out \"label\""));
        // The three leaf kinds get a recorder as their implementation. At most one of the casts
        // succeeds for a given node, and the others give null.
        if (auto *n = dynamic_cast<moxComposerNodeLeafProcess *>(item->wrapee()))
            QVERIFY(n->createProcess(QStringLiteral("tstRecordProcess")));
        if (auto *n = dynamic_cast<moxComposerNodeLeafData *>(item->wrapee()))
            QVERIFY(n->createData(QStringLiteral("tstRecordData")));
        if (auto *n = dynamic_cast<moxComposerNodeLeafView *>(item->wrapee()))
            QVERIFY(n->createView(QStringLiteral("tstRecordView")));
        const QString text = first.text();
        QVERIFY(text.contains(QStringLiteral("title=\"Mine ünï\"")));

        for (auto type_ : {moxComposerWriter::PlainText, moxComposerWriter::Compressed}) {
            const QString path = dir.filePath(QStringLiteral("c%1.mox").arg(int(type_)));
            moxComposerWriter writer;
            writer.setScene(&first.scene);
            QVERIFY(writer.write(path, type_));
            tstFiles second;
            QVERIFY(second.readFile(path));
            // The expected text comes from the first scene, so a fault that the plain and the
            // compressed form had in common would show here as well.
            QCOMPARE(second.text(), text);
            QCOMPARE(second.top(0)->title(), QStringLiteral("Mine ünï"));
            QCOMPARE(second.top(0)->wrapee()->type(), item->wrapee()->type());
            // Read again from its own text: the same bytes.
            tstFiles third;
            QVERIFY(third.read(second.text()));
            QCOMPARE(third.text(), text);
        }
    }

    // Writes values that are easily lost on the way through text, then reads them back. The checks
    // below find the nodes by index in the order they were added, so a node added in the middle
    // shifts the indices behind it.
    void numbersAndTexts()
    {
        tstFiles f;
        auto *real = dynamic_cast<moxComposerNodeReal *>(f.add(QStringLiteral("real"))->wrapee());
        auto *rounded = dynamic_cast<moxComposerNodeReal *>(f.add(QStringLiteral("real"))->wrapee());
        auto *integer = dynamic_cast<moxComposerNodeInteger *>(f.add(QStringLiteral("integer"))->wrapee());
        auto *string = dynamic_cast<moxComposerNodeString *>(f.add(QStringLiteral("string"))->wrapee());
        auto *spaces = dynamic_cast<moxComposerNodeString *>(f.add(QStringLiteral("string"))->wrapee());
        auto *empty =
            dynamic_cast<moxComposerNodeStringList *>(f.add(QStringLiteral("stringList"))->wrapee());
        auto *list = dynamic_cast<moxComposerNodeStringList *>(f.add(QStringLiteral("stringList"))->wrapee());
        real->setValue(1.0 / 3);
        rounded->setValue(0.1234567);
        // 2^53 + 1 is the first positive whole number a double cannot hold. Going through a double
        // on the way would give 9007199254740992, one less than the text expected below.
        integer->setValue((1LL << 53) + 1);
        string->setValue(QStringLiteral("a < b && \"c\" € ü"));
        spaces->setValue(QStringLiteral("   "));
        empty->setValue(QStringList());
        list->setValue({QStringLiteral("x"), QStringLiteral("y z")});
        auto *negativeZero = dynamic_cast<moxComposerNodeReal *>(f.add(QStringLiteral("real"))->wrapee());
        // -0.0 compares equal to 0.0, so the value check further down has to look at the sign bit.
        negativeZero->setValue(-0.0);
        auto *newline = dynamic_cast<moxComposerNodeString *>(f.add(QStringLiteral("string"))->wrapee());
        newline->setValue(QStringLiteral("\n"));
        auto *blanks = dynamic_cast<moxComposerNodeStringList *>(f.add(QStringLiteral("stringList"))->wrapee());
        // Items of nothing but white space and an empty last item are easily dropped or trimmed by
        // a reader, and the list has to come back with all four.
        blanks->setValue({QStringLiteral("a"), QStringLiteral(" "), QStringLiteral("\t\r\n"), QString()});
        auto *nan = dynamic_cast<moxComposerNodeReal *>(f.add(QStringLiteral("real"))->wrapee());
        // NaN does not compare equal to itself, which is why the check below uses isnan() and
        // signbit().
        nan->setValue(-std::numeric_limits<double>::quiet_NaN());
        auto *note = new moxComposerSceneNote;
        f.scene.root()->addNote(note);
        note->setParent(f.scene.root());
        note->setText(QStringLiteral("  \n "));
        // Six significant digits would turn these into 123.457 and 1.23457e+06. The text expected
        // below has every digit.
        f.top(0)->setPos(123.456789, 1234567);
        f.top(1)->setPos(0.1, -0.3);
        const QString text = f.text();
        QVERIFY(text.contains(QStringLiteral("<value>0.3333333333333333</value>")));
        QVERIFY(text.contains(QStringLiteral("<value>0.1234567</value>")));
        QVERIFY(text.contains(QStringLiteral("<value>-0</value>")));
        QVERIFY(text.contains(QStringLiteral("<value>9007199254740993</value>")));
        QVERIFY(text.contains(QStringLiteral("x=\"123.456789\" y=\"1234567\"")));

        // The value checks read from this first copy. The second copy only shows that writing it
        // again gives the same text.
        tstFiles back;
        QVERIFY(back.read(text));
        tstFiles again;
        QVERIFY(again.read(back.text()));
        QCOMPARE(again.text(), back.text());
        // Short form for the node behind top-level item i. The cast to its type follows in each
        // check.
        auto value = [&back](int i) { return back.top(i)->wrapee(); };
        QCOMPARE(dynamic_cast<moxComposerNodeReal *>(value(0))->value(), 1.0 / 3);
        QCOMPARE(dynamic_cast<moxComposerNodeReal *>(value(1))->value(), 0.1234567);
        QVERIFY(std::signbit(dynamic_cast<moxComposerNodeReal *>(value(7))->value()));
        QCOMPARE(dynamic_cast<moxComposerNodeInteger *>(value(2))->value(), (1LL << 53) + 1);
        QCOMPARE(dynamic_cast<moxComposerNodeString *>(value(3))->value(), string->value());
        QCOMPARE(dynamic_cast<moxComposerNodeString *>(value(4))->value(), QStringLiteral("   "));
        QCOMPARE(dynamic_cast<moxComposerNodeStringList *>(value(5))->value(), QStringList());
        QCOMPARE(dynamic_cast<moxComposerNodeStringList *>(value(6))->value(), list->value());
        QCOMPARE(dynamic_cast<moxComposerNodeString *>(value(8))->value(), QStringLiteral("\n"));
        QCOMPARE(dynamic_cast<moxComposerNodeStringList *>(value(9))->value(), blanks->value());
        const double nanBack = dynamic_cast<moxComposerNodeReal *>(value(10))->value();
        QVERIFY(std::isnan(nanBack) && std::signbit(nanBack));
        QCOMPARE(back.scene.root()->notes().value(0)->text(), note->text());
        QCOMPARE(back.top(0)->pos(), QPointF(123.456789, 1234567));
        QCOMPARE(back.top(1)->pos(), QPointF(0.1, -0.3));
    }

    // Each row gives a double and the one text expected for it. The texts follow the shortest form
    // that still identifies the value, so 0.1 stays "0.1".
    void shortNumbers_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("third") << 1.0 / 3 << QStringLiteral("0.3333333333333333");
        QTest::newRow("tenth") << 0.1 << QStringLiteral("0.1");
        QTest::newRow("parameter") << 0.0123456789 << QStringLiteral("0.0123456789");
        QTest::newRow("zero") << 0.0 << QStringLiteral("0");
        QTest::newRow("negative zero") << -0.0 << QStringLiteral("-0");
        QTest::newRow("integer") << 1234567.0 << QStringLiteral("1234567");
        QTest::newRow("negative") << -1.5 << QStringLiteral("-1.5");
        QTest::newRow("large") << 1e300 << QStringLiteral("1e+300");
        // The smallest positive double. One digit is enough, because no other double lies nearer
        // to 5e-324.
        QTest::newRow("smallest") << 5e-324 << QStringLiteral("5e-324");
        QTest::newRow("largest") << std::numeric_limits<double>::max() << QStringLiteral("1.7976931348623157e+308");
        // The sum is not the double nearest to 0.3, so the text "0.3" would read back as a
        // different value. All 17 digits are needed here.
        QTest::newRow("17 digits") << 0.1 + 0.2 << QStringLiteral("0.30000000000000004");
        QTest::newRow("infinity") << std::numeric_limits<double>::infinity() << QStringLiteral("inf");
        QTest::newRow("negative infinity") << -std::numeric_limits<double>::infinity() << QStringLiteral("-inf");
        QTest::newRow("nan") << std::numeric_limits<double>::quiet_NaN() << QStringLiteral("nan");
        // What 0.0 / 0.0 gives on x86.
        QTest::newRow("negative nan") << -std::numeric_limits<double>::quiet_NaN() << QStringLiteral("-nan");
    }

    // The shortest text that reads back to the same bits.
    void shortNumbers()
    {
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(moxComposerShortNumber(value), text);
        bool ok = false;
        const double back = moxComposerReadNumber(text, &ok);
        QVERIFY(ok);
        // Compares bits and not values, as == would take -0 for 0 and would fail for every NaN.
        QCOMPARE(std::memcmp(&back, &value, sizeof value), 0);
    }

    // Takes the compressed file apart by hand to pin down its layout.
    void compressedForm()
    {
        tstFiles f;
        f.add(QStringLiteral("integer"));
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("c.mox"));
        moxComposerWriter writer;
        writer.setScene(&f.scene);
        QVERIFY(writer.write(path, moxComposerWriter::Compressed));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        QVERIFY(moxComposerIsCompressed(bytes));
        // QDataStream reads big-endian by default, which fits both headers: the length that a
        // streamed QByteArray carries in front, and the length that qCompress() puts before its
        // data.
        QDataStream stream(bytes);
        quint32 outer = 0;
        quint32 inner = 0;
        stream >> outer >> inner;
        // The outer length counts the bytes that follow it, so it is the file size less its own 4
        // bytes.
        QCOMPARE(qint64(outer), qint64(bytes.size()) - 4);
        // The text is stored as hexadecimal digits before it is compressed, two per UTF-8 byte. A
        // text of 6 bytes such as "<mox/>" would declare 12.
        QCOMPARE(qint64(inner), 2 * qint64(f.text().toUtf8().size()));
        QVERIFY(moxIsBinary(path));
    }

    // A composite with added ports and edges into and out of it, a Case with added blocks, a For
    // with loop ports and a twin, notes and a process with its implementation.
    void richComposition()
    {
        // The For is written by the writer first and then edited as a document, which saves
        // spelling out its blocks by hand.
        tstFiles f;
        f.add(QStringLiteral("for"));
        QDomDocument forDocument;
        QVERIFY(forDocument.setContent(f.text()));
        addPort(forDocument, QStringLiteral("Body"),
                QStringLiteral("id=1 type=input label=carry loop=1 kind=variant"));
        addPort(forDocument, QStringLiteral("Conditional"),
                QStringLiteral("id=1 type=input label=c loop=1 kind=proxy"));
        addPort(forDocument, QStringLiteral("Increment"),
                QStringLiteral("id=1 type=input label=c loop=1 kind=proxy"));
        // Outputs after inputs: insertBefore puts this one first, so it goes in last.
        QDomNodeList blocks = forDocument.elementsByTagName(QStringLiteral("block"));
        // Looks for the Body again and puts the output after its first port, the input added
        // above. Its twin attribute then refers to a receiver the reader has already made.
        for (int i = 0; i < blocks.count(); ++i) {
            QDomElement e = blocks.at(i).toElement();
            if (e.attribute(QStringLiteral("title")) == QLatin1String("Body")) {
                QDomElement port = forDocument.createElement(QStringLiteral("port"));
                port.setAttribute(QStringLiteral("id"), 0);
                port.setAttribute(QStringLiteral("type"), QStringLiteral("output"));
                port.setAttribute(QStringLiteral("label"), QStringLiteral("carried"));
                port.setAttribute(QStringLiteral("loop"), 1);
                port.setAttribute(QStringLiteral("kind"), QStringLiteral("variant"));
                // Index 1 among the Body's receivers: 0 is the one the block has by itself and 1
                // is the added "carry".
                port.setAttribute(QStringLiteral("twin"), 1);
                e.insertAfter(port, e.firstChildElement(QStringLiteral("port")));
            }
        }
        QString forElement = moxComposerDocumentText(forDocument);
        // Cuts the For's element out of its document: what stands before the first "<node" goes,
        // and then the closing root tag at the end.
        forElement = forElement.mid(forElement.indexOf(QStringLiteral("<node")));
        forElement.chop(QStringLiteral("</mox>\n").size());
        // Puts a 1 before each id, so 0 becomes 10 and 3 becomes 13, clear of the ids 1 to 9 in
        // the text below. The leading blank in the pattern keeps "blockid" unchanged, which must
        // stay a valid block index.
        forElement.replace(QStringLiteral(" id=\""), QStringLiteral(" id=\"1"));
        // The For's ids now start at 10; port ids are rewritten too, which the reader ignores.

        const QString text = compositionOf(
            QStringLiteral(" <note x=\"5\" y=\"6\" w=\"200\" h=\"200\">Read me</note>\n"
                           " <node x=\"0\" y=\"0\" id=\"1\" type=\"integer\"><value>42</value></node>\n"
                           " <node x=\"200\" y=\"0\" id=\"2\" title=\"Group\" type=\"composite\">\n"
                           "  <port id=\"0\" type=\"input\" label=\"in\" kind=\"proxy\"/>\n"
                           "  <port id=\"0\" type=\"output\" label=\"out\" kind=\"proxy\"/>\n"
                           "  <note x=\"1\" y=\"2\" w=\"50\" h=\"60\">Inner</note>\n"
                           "  <node x=\"10\" y=\"10\" id=\"3\" type=\"logger\"/>\n"
                           "  <node x=\"20\" y=\"20\" id=\"4\" type=\"integer\"><value>7</value></node>\n"
                           "  <edge><source node=\"2\" id=\"0\" type=\"input\"/><destination node=\"3\" "
                           "id=\"0\" type=\"input\"/></edge>\n"
                           "  <edge><source node=\"4\" id=\"0\" type=\"output\"/><destination node=\"2\" "
                           "id=\"0\" type=\"output\"/></edge>\n"
                           " </node>\n"
                           " <node x=\"400\" y=\"0\" id=\"5\" type=\"case\" w=\"204\" h=\"300\">\n"
                           "  <header x=\"0\" y=\"0\" id=\"6\" type=\"caseHeader\"/>\n"
                           "  <block x=\"0\" y=\"0\" id=\"7\" title=\"Case#default\" type=\"composite\" "
                           "blockid=\"0\" w=\"100\" h=\"100\"/>\n"
                           "  <block x=\"0\" y=\"0\" id=\"8\" title=\"Case#0\" type=\"composite\" "
                           "blockid=\"1\" w=\"100\" h=\"100\">\n"
                           "   <node x=\"3\" y=\"4\" id=\"20\" "
                           "type=\"process\"><implementation>tstRecordProcess</implementation></node>\n"
                           "  </block>\n"
                           "  <block x=\"0\" y=\"0\" id=\"9\" title=\"Case#1\" type=\"composite\" "
                           "blockid=\"2\" w=\"100\" h=\"100\"/>\n"
                           "  <footer x=\"0\" y=\"0\" id=\"21\" type=\"caseFooter\"/>\n"
                           " </node>\n") +
            forElement +
            QStringLiteral(" <edge><source node=\"1\" id=\"0\" type=\"output\"/><destination node=\"2\" "
                           "id=\"0\" type=\"input\"/></edge>\n"
                           " <edge><source node=\"2\" id=\"0\" type=\"output\"/><destination node=\"3\" "
                           "id=\"0\" type=\"input\"/></edge>\n"));
        // The capture starts before the read, because the refused edge is reported as a warning
        // while reading.
        tstLogCapture log(moxLog::Warn);
        QVERIFY(f.read(text));
        // The edge into the nested logger from the root is not on the root's level.
        QVERIFY(log.contains(QStringLiteral("Can't create edge from")));
        // The comparison starts from the text written after the first read. The input has a
        // different layout and an edge that was left out, so it could not match itself.
        const QString written = f.text();
        tstFiles back;
        QVERIFY(back.read(written));
        QCOMPARE(back.text(), written);

        moxComposerSceneNodeComposite *root = back.scene.root();
        QCOMPARE(root->notes().count(), 1);
        QCOMPARE(root->notes().first()->text(), QStringLiteral("Read me"));
        // The integer, the group, the Case and the For, in document order, which the indices below
        // rely on.
        QCOMPARE(root->nodes().count(), 4);
        // Of the two edges at the root, only the one from the integer to the group's input is
        // left.
        QCOMPARE(root->edges().count(), 1);
        auto *group = dynamic_cast<moxComposerSceneNodeComposite *>(root->nodes().at(1));
        QVERIFY(group);
        QCOMPARE(group->title(), QStringLiteral("Group"));
        QCOMPARE(group->inputPorts().count(), 1);
        QCOMPARE(group->outputPorts().count(), 1);
        // Both of these touch a port of the group itself: its input to the logger, and the inner
        // integer to its output.
        QCOMPARE(group->edges().count(), 2);
        QCOMPARE(group->notes().count(), 1);
        auto *caseItem = dynamic_cast<moxComposerSceneNodeControl *>(root->nodes().at(2));
        QVERIFY(caseItem);
        QCOMPARE(caseItem->blocks().count(), 3);
        QCOMPARE(dynamic_cast<moxComposerNodeControlCase *>(caseItem->wrapee())->blockCount(), 3);
        // Block 1 is "Case#0", as block 0 is the default one. The process inside shows that nested
        // implementations are restored too.
        auto *process =
            dynamic_cast<moxComposerNodeLeafProcess *>(caseItem->blocks().at(1)->nodes().value(0)->wrapee());
        QVERIFY(process);
        QCOMPARE(process->currentImplementation(), QStringLiteral("tstRecordProcess"));
        auto *forItem = dynamic_cast<moxComposerSceneNodeControl *>(root->nodes().at(3));
        QVERIFY(forItem);
        moxComposerSceneNodeComposite *body = forItem->block(QStringLiteral("Body"));
        QVERIFY(body);
        // The block's own input and the added "carry", whose loop number is checked next.
        QCOMPARE(body->inputPorts().count(), 2);
        QCOMPARE(body->inputPorts().at(1)->loop(), 1);
        // The added output comes last among the emitters. The cast gives null if the port was not
        // made as a variant.
        auto *carried = dynamic_cast<moxComposerTransmitterVariant *>(body->wrapee()->emitters().last());
        QVERIFY(carried);
        QCOMPARE(carried->twin(), body->wrapee()->receivers().at(1));
        QVERIFY(written.contains(QStringLiteral("twin=\"1\"")));
        // A For fresh from the factory gives the number of twins it starts with, so the check
        // holds the added one apart from those. It is in no scene, hence the owning pointer.
        std::unique_ptr<moxComposerNode> plain(back.factory.create(QStringLiteral("for")));
        QCOMPARE(dynamic_cast<moxComposerNodeControl *>(forItem->wrapee())->outputTwins().count(),
                 dynamic_cast<moxComposerNodeControl *>(plain.get())->outputTwins().count() + 1);
    }

    // Covers the block numbering and the two ways of writing a single group: with the group
    // element itself, or with only what is inside it.
    void blockIdsAndSelfForm()
    {
        tstFiles f;
        auto *group = dynamic_cast<moxComposerSceneNodeComposite *>(f.add(QStringLiteral("composite")));
        moxComposerSceneNode *a = f.add(QStringLiteral("integer"), group);
        moxComposerSceneNode *b = f.add(QStringLiteral("logger"), group);
        f.add(QStringLiteral("for"));
        QVERIFY(f.read(f.text())); // ports and edges through the reader
        QString text = f.text();
        // The For's three blocks are numbered from 0.
        QVERIFY(text.contains(QStringLiteral("blockid=\"0\"")));
        QVERIFY(text.contains(QStringLiteral("blockid=\"1\"")));
        QVERIFY(text.contains(QStringLiteral("blockid=\"2\"")));
        // Ports that the nodes have by themselves get no element while nothing about them was
        // changed.
        QVERIFY(!text.contains(QStringLiteral("<port")));
        Q_UNUSED(a)
        Q_UNUSED(b)

        // A group with an added port, edges to its own port and between its children.
        const QString content =
            compositionOf(QStringLiteral(" <node x=\"0\" y=\"0\" id=\"0\" title=\"G\" type=\"composite\">\n"
                                         "  <port id=\"0\" type=\"input\" label=\"in\" kind=\"proxy\"/>\n"
                                         "  <node x=\"0\" y=\"0\" id=\"1\" type=\"integer\">\n"
                                         "   <value>0</value>\n"
                                         "  </node>\n"
                                         "  <node x=\"0\" y=\"0\" id=\"2\" type=\"logger\"/>\n"
                                         "  <edge>\n"
                                         "   <source node=\"0\" id=\"0\" type=\"input\"/>\n"
                                         "   <destination node=\"2\" id=\"1\" type=\"input\"/>\n"
                                         "  </edge>\n"
                                         "  <edge>\n"
                                         "   <source node=\"1\" id=\"0\" type=\"output\"/>\n"
                                         "   <destination node=\"2\" id=\"0\" type=\"input\"/>\n"
                                         "  </edge>\n"
                                         " </node>\n"));
        tstFiles g;
        QVERIFY(g.read(content));
        auto *composite = dynamic_cast<moxComposerSceneNodeComposite *>(g.top(0));
        QVERIFY(composite);
        QCOMPARE(composite->edges().count(), 2);
        // The second argument chooses between the group itself and its content. The input is laid
        // out exactly as the writer does it, down to the indentation, so the two texts can be
        // compared directly.
        const QString self = g.text(composite, true);
        QCOMPARE(self, content);
        // The content form leaves out the edge touching the group's own port.
        const QString inner = g.text(composite, false);
        // With the group element gone, numbering starts at its children: the integer that had id 1
        // now has id 0.
        QVERIFY(inner.contains(QStringLiteral("<node x=\"0\" y=\"0\" id=\"0\" type=\"integer\">")));
        QCOMPARE(inner.count(QStringLiteral("<edge>")), 1);
        // Ids restart with each document.
        QCOMPARE(g.text(composite, true), content);
    }

    // Reads one text in the reader's three modes on the same scene: replace, insert as a group and
    // paste. The counts below therefore build on each other.
    void insertAndPaste()
    {
        // The group "G" declares no port, so the edge has no input to end at and no edge is
        // expected at the root.
        const QString pair =
            compositionOf(QStringLiteral(" <note x=\"1\" y=\"1\" w=\"10\" h=\"10\">n</note>\n"
                                         " <node x=\"10\" y=\"20\" id=\"0\" type=\"integer\"/>\n"
                                         " <node x=\"30\" y=\"40\" id=\"1\" title=\"G\" type=\"composite\">\n"
                                         "  <node x=\"5\" y=\"6\" id=\"2\" type=\"logger\"/>\n"
                                         " </node>\n"
                                         " <edge><source node=\"0\" id=\"0\" type=\"output\"/><destination "
                                         "node=\"1\" id=\"0\" type=\"input\"/></edge>\n"));
        tstFiles f;
        QVERIFY(f.read(pair));
        QCOMPARE(f.scene.root()->nodes().count(), 2);
        // Insert: the same ids again, wired among themselves inside one new group.
        QVERIFY(f.read(pair, true, false));
        // The two nodes from the first read and one new group around the inserted content.
        QCOMPARE(f.scene.root()->nodes().count(), 3);
        auto *group = dynamic_cast<moxComposerSceneNodeComposite *>(f.top(2));
        QVERIFY(group);
        QCOMPARE(group->nodes().count(), 2);
        QCOMPARE(f.scene.root()->edges().count(), 0);
        QCOMPARE(group->notes().count(), 1);

        // Paste: top-level nodes moved, nested nodes and notes kept.
        QVERIFY(f.read(pair, true, true));
        // Three nodes were there and paste adds two at the top level, without a group around them.
        QCOMPARE(f.scene.root()->nodes().count(), 5);
        // Paste shifts by 100 in both directions: (10, 20) becomes (110, 120) and (30, 40) becomes
        // (130, 140).
        QCOMPARE(f.top(3)->pos(), QPointF(110, 120));
        QCOMPARE(f.top(4)->pos(), QPointF(130, 140));
        auto *pasted = dynamic_cast<moxComposerSceneNodeComposite *>(f.top(4));
        QCOMPARE(pasted->nodes().first()->pos(), QPointF(5, 6));
        QCOMPARE(f.scene.root()->notes().last()->pos(), QPointF(1, 1));
    }

    // Each row pairs a document that must be refused with a piece of the message expected in the
    // log. A document that is read with some part left out belongs in skips_data() instead.
    void refusals_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        QTest::newRow("not xml") << QStringLiteral("<mox><node") << QStringLiteral("not XML: ");
        QTest::newRow("not xml, the line")
            << compositionOf(QStringLiteral(" <node id=\"0\" type=\"integer\">\n")) << QStringLiteral("at line 4");
        QTest::newRow("not xml at all") << QStringLiteral("PK\x03\x04 binary") << QStringLiteral("not XML: ");
        QTest::newRow("empty") << QString() << QStringLiteral("not XML: ");
        // The DOM parser recurses once per element: these would overflow the stack.
        QTest::newRow("deep composites")
            << compositionOf(QStringLiteral("<node id=\"0\" type=\"composite\">").repeated(50000) +
                             QStringLiteral("</node>").repeated(50000))
            << QStringLiteral("nesting deeper than 200 at line 3");
        QTest::newRow("deep elements in a leaf")
            << compositionOf(QStringLiteral("<node id=\"0\" type=\"integer\"><value>") +
                             QStringLiteral("<a>").repeated(50000) + QStringLiteral("</a>").repeated(50000) +
                             QStringLiteral("</value></node>"))
            << QStringLiteral("nesting deeper than 200");
        // The depth is exceeded long before the end tags are missed, so the message is about
        // nesting and not about broken XML.
        QTest::newRow("deep and unclosed")
            << QStringLiteral("<mox>") + QStringLiteral("<node type=\"composite\">").repeated(50000)
            << QStringLiteral("nesting deeper than 200");
        QTest::newRow("unknown leaf") << compositionOf(QStringLiteral(" <node id=\"0\" type=\"nothing\"/>\n"))
                                      << QStringLiteral("unknown node type \"nothing\"");
        QTest::newRow("nested unknown")
            << compositionOf(QStringLiteral(
                   " <node id=\"0\" type=\"composite\"><node id=\"1\" type=\"nothing\"/></node>\n"))
            << QStringLiteral("unknown node type");
        QTest::newRow("header outside")
            << compositionOf(QStringLiteral(" <header id=\"0\" type=\"integer\"/>\n"))
            << QStringLiteral("outside a control");
        QTest::newRow("block in composite")
            << compositionOf(QStringLiteral(
                   " <node id=\"0\" type=\"composite\"><block id=\"1\" type=\"composite\"/></node>\n"))
            << QStringLiteral("has blocks but is not a control");
        // A footer belongs directly under the control. Inside one of its blocks it counts as
        // outside.
        QTest::newRow("footer in block")
            << compositionOf(QStringLiteral(" <node id=\"0\" type=\"if\" w=\"200\" h=\"200\"><block id=\"1\" "
                                            "blockid=\"0\"><footer id=\"2\"/></block></node>\n"))
            << QStringLiteral("outside a control");
        // The number has to be an index of a block that the control has. The row after this tries
        // the other side, below 0.
        QTest::newRow("blockid outside")
            << compositionOf(
                   QStringLiteral(" <node id=\"0\" type=\"if\"><block id=\"1\" blockid=\"9\"/></node>\n"))
            << QStringLiteral("blockid 9 outside");
        QTest::newRow("negative blockid")
            << compositionOf(
                   QStringLiteral(" <node id=\"0\" type=\"for\"><block id=\"1\" blockid=\"-1\"/></node>\n"))
            << QStringLiteral("blockid -1 outside");
        QTest::newRow("control without blocks")
            << compositionOf(QStringLiteral(" <node id=\"0\" type=\"while\"/>\n"))
            << QStringLiteral("has no blocks");
        QTest::newRow("node in leaf")
            << compositionOf(QStringLiteral(
                   " <node id=\"0\" type=\"integer\"><node id=\"1\" type=\"integer\"/></node>\n"))
            << QStringLiteral("inside the leaf");
        // Only a plain document type is accepted. Declarations inside it could define entities or
        // default attributes, as in the two rows here.
        QTest::newRow("document type with declarations")
            << QStringLiteral("<!DOCTYPE mox [<!ENTITY e \"v\">]>\n<mox/>\n")
            << QStringLiteral("a document type with declarations of its own at line 1");
        QTest::newRow("attribute defaults declared")
            << QStringLiteral("<!DOCTYPE mox [<!ATTLIST node a CDATA \"d\">]>\n<mox>\n"
                              " <node id=\"0\" type=\"integer\"/>\n</mox>\n")
            << QStringLiteral("a document type with declarations of its own");
        // Gives 100000 attributes with different names, so the element is well-formed and only
        // their number is at fault.
        QString attributes;
        for (int i = 0; i < 100000; ++i)
            attributes += QStringLiteral(" a%1=\"1\"").arg(i);
        QTest::newRow("attributes past 64")
            << compositionOf(QStringLiteral(" <node id=\"0\" type=\"integer\"%1/>\n").arg(attributes))
            << QStringLiteral("element <node> at line 3 has more than 64 attributes");
        // Past the cost bound, counted before anything is built: one kind of item at a time.
        auto past = [](qint64 each) { return int(moxComposerMaxCost / each + 1); };
        const QString tooLarge = QStringLiteral("too large to open at line ");
        // Each of these nodes is counted with its element, its one attribute, the node and a port,
        // which are the four terms of the sum below.
        QTest::newRow("nodes past the bound")
            << compositionOf(QStringLiteral("<node type=\"integer\"/>\n")
                                 .repeated(past(moxComposerCost::perElement + moxComposerCost::perAttribute +
                                                moxComposerCost::perNode + moxComposerCost::perPort)))
            << tooLarge;
        QTest::newRow("ports past the bound")
            << compositionOf(QStringLiteral("<node type=\"composite\">") +
                             QStringLiteral("<port/>").repeated(past(moxComposerCost::perElement + moxComposerCost::perPort)) +
                             QStringLiteral("</node>"))
            << tooLarge;
        QTest::newRow("edges past the bound")
            << compositionOf(QStringLiteral("<edge/>").repeated(past(moxComposerCost::perElement + moxComposerCost::perEdge)))
            << tooLarge;
        // Sixty stays under the limit of 64 attributes per element, so that the cost bound is what
        // refuses the document.
        QString sixty;
        for (int i = 0; i < 60; ++i)
            sixty += QStringLiteral(" a%1=\"\"").arg(i);
        QTest::newRow("attributes past the bound")
            << compositionOf(QStringLiteral("<a%1/>").arg(sixty).repeated(
                   past(moxComposerCost::perElement + 60 * moxComposerCost::perAttribute)))
            << tooLarge;
        auto leaf = [](const char *type, const char *value) {
            return compositionOf(QStringLiteral(" <node id=\"0\" type=\"%1\"><value>%2</value></node>\n")
                                     .arg(QLatin1String(type), QLatin1String(value)));
        };
        // The whole text has to be a number. A number at its start is not enough.
        QTest::newRow("real with junk") << leaf("real", "1.5abc")
                                        << QStringLiteral("value \"1.5abc\" of <node id=\"0\" type=\"real\"> at "
                                                          "line 3 is not a real number");
        // C's strtod() would take this as 0.125, but the reader does not accept the hexadecimal
        // form.
        QTest::newRow("hexadecimal real") << leaf("real", "0x1p-3") << QStringLiteral("value \"0x1p-3\"");
        QTest::newRow("empty real") << leaf("real", "") << QStringLiteral("value \"\" of <node id=\"0\"");
        QTest::newRow("empty integer") << leaf("integer", "") << QStringLiteral("is not a 64-bit integer");
        // The largest signed 64-bit value is 9223372036854775807, and this one has a digit more.
        QTest::newRow("integer past 64 bits")
            << leaf("integer", "99999999999999999999") << QStringLiteral("is not a 64-bit integer");
        QTest::newRow("integer with a fraction") << leaf("integer", "1.5") << QStringLiteral("is not a 64-bit integer");
        QTest::newRow("boolean in capitals") << leaf("boolean", "TRUE") << QStringLiteral("is not true or false");
        QTest::newRow("boolean as a number") << leaf("boolean", "1") << QStringLiteral("is not true or false");
        QTest::newRow("duplicate ids")
            << compositionOf(QStringLiteral(" <node id=\"1\" type=\"integer\"/>\n <node id=\"1\" type=\"real\"/>\n"))
            << QStringLiteral("id 1 given twice: <node id=\"1\" type=\"real\"> at line 4");
        // Blocks and nodes draw from the same set of ids, so a block may not repeat the id of its
        // own control.
        QTest::newRow("duplicate id of a block")
            << compositionOf(QStringLiteral(" <node id=\"1\" type=\"if\"><block id=\"1\" blockid=\"0\"/></node>\n"))
            << QStringLiteral("id 1 given twice: <block id=\"1\"");
        QTest::newRow("id not an integer")
            << compositionOf(QStringLiteral(" <node id=\"x\" type=\"integer\"/>\n"))
            << QStringLiteral("id that is not an integer");
        // In headless mode a missing implementation refuses the document. With a GUI the user
        // decides, as implementationBox() shows.
        QTest::newRow("missing implementation")
            << compositionOf(
                   QStringLiteral(" <node id=\"0\" "
                                  "type=\"process\"><implementation>noSuchProcess</implementation></node>\n"))
            << QStringLiteral("Can't load composition, missing implementation(s):");
    }

    // A refused document leaves the open composition as it was, in every mode.
    void refusals()
    {
        QFETCH(QString, text);
        QFETCH(QString, message);
        tstFiles f;
        // The open composition holds a value and a position, so a read that changed only part of
        // it would still show in the text.
        QVERIFY(f.read(compositionOf(
            QStringLiteral(" <node x=\"1\" y=\"2\" id=\"0\" type=\"integer\"><value>3</value></node>\n"))));
        const QString before = f.text();
        // Goes through all four combinations of the two flags, so paste without append is covered
        // too.
        for (const bool append : {false, true}) {
            for (const bool paste : {false, true}) {
                // A new capture in each round, so a message from an earlier round cannot satisfy
                // this one.
                tstLogCapture log(moxLog::Warn);
                QVERIFY(!f.read(text, append, paste));
                QCOMPARE(f.text(), before);
                if (!message.isEmpty())
                    QVERIFY2(log.contains(message), qPrintable(log.messages().join(QLatin1Char('\n'))));
                // The reason goes to the caller too, for the box of a refused file.
                QVERIFY(!f.error.isEmpty());
            }
        }
        // Nothing was taken out of the scene in any round, so the refusal comes before the open
        // composition is cleared.
        QCOMPARE(f.scene.retiredCount(), 0);
    }

    // Nesting within the limit reads and writes back the same text.
    void nestingWithinLimit()
    {
        // The root, 190 composites, the integer and its value make 193 nested elements, just under
        // the limit of 200.
        const int levels = 190;
        QString inner = QStringLiteral("<node id=\"999\" type=\"integer\"><value>5</value></node>");
        // Builds from the inside out: the last pass wraps everything in id 0, which becomes the
        // outermost group.
        for (int i = levels - 1; i >= 0; --i)
            inner = QStringLiteral("<node id=\"%1\" type=\"composite\">%2</node>").arg(i).arg(inner);
        tstFiles f;
        QVERIFY(f.read(compositionOf(inner)));
        moxComposerSceneNode *item = f.top(0);
        // Goes down from the outermost composite to the innermost one, 189 steps for 190 levels. A
        // missing level ends in null.
        for (int i = 1; i < levels; ++i)
            item = dynamic_cast<moxComposerSceneNodeComposite *>(item)->nodes().value(0);
        QVERIFY(item);
        const QString written = f.text();
        tstFiles back;
        QVERIFY(back.read(written));
        QCOMPARE(back.text(), written);
    }

    // The rows here are flaws the reader tolerates: it logs a warning, leaves the faulty part out
    // or falls back, and still reads the rest.
    void skips_data()
    {
        QTest::addColumn<QString>("content");
        QTest::addColumn<QString>("message");
        const QString pair =
            QStringLiteral(" <node id=\"0\" type=\"integer\"/>\n <node id=\"1\" type=\"logger\"/>\n");
        auto edge = [](const QString &source, const QString &destination) {
            return QStringLiteral(" <edge><source %1/><destination %2/></edge>\n").arg(source, destination);
        };
        QTest::newRow("unknown id") << pair + edge(QStringLiteral("node=\"7\" id=\"0\" type=\"output\""),
                                                   QStringLiteral("node=\"1\" id=\"0\" type=\"input\""))
                                    << QStringLiteral("Can't create edge from");
        // The integer's only output has index 0, so index 1 is the first one past the end.
        QTest::newRow("index equal to count")
            << pair + edge(QStringLiteral("node=\"0\" id=\"1\" type=\"output\""),
                           QStringLiteral("node=\"1\" id=\"0\" type=\"input\""))
            << QStringLiteral("Can't create edge from");
        QTest::newRow("negative index") << pair + edge(QStringLiteral("node=\"0\" id=\"0\" type=\"output\""),
                                                       QStringLiteral("node=\"1\" id=\"-1\" type=\"input\""))
                                        << QStringLiteral("Can't create edge from");
        QTest::newRow("no destination")
            << pair + QStringLiteral(" <edge><source node=\"0\" id=\"0\"/></edge>\n")
            << QStringLiteral("Can't create edge from");
        // An edge has to join two different items, even where both ports could be named.
        QTest::newRow("same item") << pair + edge(QStringLiteral("node=\"0\" id=\"0\" type=\"output\""),
                                                  QStringLiteral("node=\"0\" id=\"0\" type=\"input\""))
                                   << QStringLiteral("Can't create edge from");
        // A logger keeps its own ports, so a port element there can only give a label, and there
        // is no port 9 to label.
        QTest::newRow("label of missing port")
            << QStringLiteral(
                   " <node id=\"0\" type=\"logger\"><port id=\"9\" type=\"input\" label=\"x\"/></node>\n")
            << QStringLiteral("Label for a missing port skipped");
        QTest::newRow("port without kind")
            << QStringLiteral(
                   " <node id=\"0\" type=\"composite\"><port id=\"0\" type=\"input\" label=\"x\"/></node>\n")
            << QStringLiteral("Port without a kind read as a proxy");
        // The composite has no receivers at all, so index 5 lies outside them.
        QTest::newRow("twin outside")
            << QStringLiteral(" <node id=\"0\" type=\"composite\"><port id=\"0\" type=\"output\" label=\"x\" "
                              "kind=\"variant\" twin=\"5\"/></node>\n")
            << QStringLiteral("Twin index outside the receivers skipped");
        QTest::newRow("twin in unknown block")
            << QStringLiteral(" <node id=\"0\" type=\"composite\"><port id=\"0\" type=\"output\" label=\"x\" "
                              "kind=\"variant\" twin=\"0\" block=\"Nowhere\"/></node>\n")
            << QStringLiteral("Twin in an unknown block skipped");
    }

    void skips()
    {
        QFETCH(QString, content);
        QFETCH(QString, message);
        tstFiles f;
        tstLogCapture log(moxLog::Warn);
        QVERIFY(f.read(compositionOf(content)));
        QVERIFY2(log.contains(message), qPrintable(log.messages().join(QLatin1Char('\n'))));
        // No row may leave an edge behind, neither the rows with a bad edge nor those that have
        // none.
        QVERIFY(f.scene.root()->edges().isEmpty());
        // What was read writes and reads again.
        tstFiles back;
        QVERIFY(back.read(f.text()));
        QCOMPARE(back.text(), f.text());
        // The first node is a composite only in some rows. There, a half-made port would show as a
        // difference between the ports drawn in the scene and the transmitters of the node behind
        // it.
        auto *composite = dynamic_cast<moxComposerSceneNodeComposite *>(f.top(0));
        if (composite && composite->wrapee())
            QCOMPARE(composite->inputPorts().count() + composite->outputPorts().count(),
                     composite->wrapee()->receivers().count() + composite->wrapee()->emitters().count());
    }

    // The editor makes one edge per pair of ports: a second one in a file is left out, and the text
    // written back has one.
    void duplicateEdgeDropped()
    {
        const QString edge = QStringLiteral(
            " <edge><source node=\"0\" id=\"0\" type=\"output\"/><destination node=\"1\" id=\"0\" type=\"input\"/></edge>\n");
        tstFiles f;
        tstLogCapture log(moxLog::Warn);
        QVERIFY(f.read(compositionOf(
            QStringLiteral(" <node id=\"0\" type=\"integer\"/>\n <node id=\"1\" type=\"logger\"/>\n") + edge + edge)));
        QVERIFY2(log.contains(QStringLiteral("Duplicate edge dropped: from")),
                 qPrintable(log.messages().join(QLatin1Char('\n'))));
        QCOMPARE(f.scene.root()->edges().count(), 1);
        tstFiles one;
        QVERIFY(one.read(compositionOf(
            QStringLiteral(" <node id=\"0\" type=\"integer\"/>\n <node id=\"1\" type=\"logger\"/>\n") + edge)));
        // The graph is compared with one read from a single edge, so a duplicate that was dropped
        // from the scene but left in the graph would be noticed.
        QCOMPARE(f.graph.edges().count(), one.graph.edges().count());
        const QString text = f.text();
        QCOMPARE(text, one.text());
        QCOMPARE(text.count(QStringLiteral("<edge>")), 1);
        tstFiles back;
        QVERIFY(back.read(text));
        QCOMPARE(back.text(), text);
    }

    // The button is passed as an int, since the column is declared with that type, and is cast
    // back in the test.
    void implementationBox_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<bool>("read");
        QTest::newRow("cancel") << int(QMessageBox::Cancel) << false;
        QTest::newRow("ok") << int(QMessageBox::Ok) << true;
    }

    // With a GUI, a missing implementation asks the user: Ok reads the composition and Cancel
    // refuses it.
    void implementationBox()
    {
        QFETCH(int, button);
        QFETCH(bool, read);
        tstFiles f;
        moxComposerReader::setHeadless(false);
        bool seen = false;
        // Has to be set up first, as read() does not return until the box is answered.
        answer(QMessageBox::StandardButton(button), &seen);
        const bool result = f.read(compositionOf(QStringLiteral(
            " <node id=\"0\" type=\"process\"><implementation>noSuchProcess</implementation></node>\n")));
        // Headless mode comes back before any check. A failing check would return early and leave
        // the tests after it with boxes.
        moxComposerReader::setHeadless(true);
        QVERIFY(seen);
        QCOMPARE(result, read);
        // After Ok the process node is in the scene although its implementation could not be made.
        QCOMPARE(f.scene.root()->nodes().count(), read ? 1 : 0);
    }

    // With a GUI too, a refused document shows no box of the reader's: the reason goes to the caller,
    // whose box says it once (the composer widget's "Can't open").
    void unknownTypeLeavesTheBoxToTheCaller()
    {
        tstFiles f;
        QVERIFY(f.read(compositionOf(QStringLiteral(" <node id=\"0\" type=\"integer\"/>\n"))));
        moxComposerReader::setHeadless(false);
        bool seen = false;
        answer(QMessageBox::Ok, &seen);
        // Reads in insert mode, so the node from the first read must still be there afterwards,
        // and alone.
        const bool result =
            f.read(compositionOf(QStringLiteral(" <node id=\"0\" type=\"nothing\"/>\n")), true, false);
        moxComposerReader::setHeadless(true);
        // Without a box no event loop has run yet, so the timer from answer() is still waiting and
        // holds the address of the local flag. This lets it fire while the flag exists.
        QTest::qWait(0);
        QVERIFY(!seen);
        QVERIFY(!result);
        QVERIFY2(f.error.startsWith(QStringLiteral("unknown node type \"nothing\"")), qPrintable(f.error));
        QCOMPARE(f.scene.root()->nodes().count(), 1);
    }

    // The header element is optional: the control reads without a warning and is written with the
    // header again, so the text equals that of the complete control.
    void controlWithoutHeader()
    {
        tstFiles f;
        f.add(QStringLiteral("if"));
        QDomDocument document;
        QVERIFY(document.setContent(f.text()));
        // The If is the only node, so it is the first element under the root.
        QDomElement control = document.documentElement().firstChildElement();
        control.removeChild(control.firstChildElement(QStringLiteral("header")));
        tstFiles g;
        tstLogCapture log(moxLog::Warn);
        QVERIFY(g.read(moxComposerDocumentText(document)));
        QVERIFY(log.messages().isEmpty());
        QCOMPARE(g.text(), f.text());
    }

    // Mutated documents and compressed files are refused or read, never a crash.
    void mutations()
    {
        // A mix of nested group, controls with blocks and a list value, so that the changes hit
        // many parts of the format.
        tstFiles source;
        auto *group = dynamic_cast<moxComposerSceneNodeComposite *>(source.add(QStringLiteral("composite")));
        source.add(QStringLiteral("integer"), group);
        source.add(QStringLiteral("case"));
        source.add(QStringLiteral("for"));
        source.add(QStringLiteral("stringList"));
        const QString text = source.text();
        const QByteArray packed = moxComposerCompress(text);
        // The fixed seed makes each run apply the same changes, so a failing round can be
        // repeated.
        QRandomGenerator random(20261226);
        // Inserted words that turn one element into another, give indices that are negative or
        // past 32 bits, or break the quoting.
        const QStringList words{QStringLiteral("node"),        QStringLiteral("block"),
                                QStringLiteral("header"),      QStringLiteral("-1"),
                                QStringLiteral("99999999999"), QStringLiteral("edge"),
                                QStringLiteral("port"),        QStringLiteral("\"")};
        tstLogCapture log(moxLog::Fatal);
        QTemporaryDir dir;
        // Each round makes three changes to a fresh copy of the text. Results of the reads are
        // ignored, as a change may leave a valid document: getting through all rounds is the test.
        for (int round = 0; round < 300; ++round) {
            QString mutated = text;
            for (int k = 0; k < 3; ++k) {
                const int at = random.bounded(mutated.size());
                switch (random.bounded(3)) {
                case 0:
                    // The upper bound is exclusive, so 1 to 19 characters go.
                    mutated.remove(at, random.bounded(1, 20));
                    break;
                case 1:
                    mutated.insert(at, words.at(random.bounded(words.size())));
                    break;
                default:
                    mutated.replace(at, 1, QChar(random.bounded(32, 127)));
                }
            }
            tstFiles f;
            // The three modes run on one scene, so a later read meets whatever an earlier one let
            // through. Writing at the end covers the state they leave.
            f.read(mutated);
            f.read(mutated, true, false);
            f.read(mutated, true, true);
            f.text();

            QByteArray bytes = packed;
            // One byte of the packed form is overwritten, which may hit either length header or
            // the compressed data.
            bytes[random.bounded(bytes.size())] = char(random.bounded(256));
            const QString path = dir.filePath(QStringLiteral("m.mox"));
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(bytes);
            file.close();
            f.readFile(path);
        }
    }

    // Each row damages the packed form at a different layer: the declared length, the zlib stream,
    // or the hexadecimal text inside. Streaming the block puts the right outer length in front.
    void compressedRefusals_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("message");
        QByteArray huge;
        {
            QDataStream stream(&huge, QIODevice::WriteOnly);
            QByteArray block = qCompress(QByteArray(100, 'a'));
            // This is the top byte of qCompress()'s length. 100 bytes become 0x7f000064, a claim
            // of 2130706532 bytes.
            block[0] = char(0x7f); // claims about 2 GB
            stream << block;
        }
        QTest::newRow("inner length too large") << huge << QString();
        QByteArray broken = moxComposerCompress(QStringLiteral("<mox/>"));
        broken.chop(3);
        // After the chop the outer length would no longer match, so its lowest byte is set again.
        // The data is short enough for one byte to do, and only the zlib stream remains broken.
        broken[3] = char(broken.size() - 4);
        QTest::newRow("truncated stream") << broken << QString();
        QByteArray notHex;
        {
            QDataStream stream(&notHex, QIODevice::WriteOnly);
            // Inflates without error, but "zz" is no pair of hexadecimal digits.
            stream << qCompress(QByteArray("zz"));
        }
        QTest::newRow("not hexadecimal") << notHex << QString();
        // Incompressible data of 200 KB that declares a text just past the cap: within the zlib
        // ratio, refused before anything of that size is allocated.
        QByteArray past;
        {
            QRandomGenerator random(7);
            QByteArray noise(200000, '\0');
            for (char &c : noise)
                c = char(random.bounded(256));
            QByteArray block = qCompress(noise);
            // Two digits for each byte and one byte past the cap: 2 * 67108864 + 2 = 134217730.
            // Over 200000 bytes of data that is a ratio of about 671, while zlib can reach about
            // 1032.
            const quint32 declared = quint32(moxComposerMaxDecodedSize) * 2 + 2;
            // Writes the length big-endian, as qCompress() does. 134217730 is 0x08000002, so the
            // bytes are 8, 0, 0 and 2.
            block[0] = char(declared >> 24);
            block[1] = char(declared >> 16);
            block[2] = char(declared >> 8);
            block[3] = char(declared);
            QDataStream stream(&past, QIODevice::WriteOnly);
            stream << block;
        }
        QTest::newRow("past the size cap") << past << QStringLiteral("larger than the 67108864 bytes");
        // Data that inflates far past the length it declares is refused at that length.
        QByteArray longer;
        {
            QByteArray block = qCompress(QByteArray("41").repeated(1 << 20));
            // The data holds 2 MB of digits, but its length now says 100, so unpacking has to stop
            // there and not grow the buffer to fit.
            block[0] = block[1] = block[2] = char(0);
            block[3] = char(100);
            QDataStream stream(&longer, QIODevice::WriteOnly);
            stream << block;
        }
        QTest::newRow("longer than declared")
            << longer << QStringLiteral("compressed data holds more than the 100 bytes it declares");
    }

    void compressedRefusals()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, message);
        // Each row must still be recognised as the compressed form. Otherwise it would be read as
        // plain text and refused for another reason.
        QVERIFY(moxComposerIsCompressed(bytes));
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("bad.mox"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();
        tstFiles f;
        tstLogCapture log(moxLog::Error);
        QVERIFY(!f.readFile(path));
        QVERIFY(log.contains(QStringLiteral("Can't read composition")));
        // Rows without a message only need the general Error line checked above.
        if (!message.isEmpty())
            QVERIFY2(log.contains(message), qPrintable(log.messages().join(QLatin1Char('\n'))));
    }

    // Accented text counts as text although its UTF-8 bytes lie above 127, and so does an empty
    // file.
    void isBinary_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("binary");
        QTest::newRow("empty") << QByteArray() << false;
        QTest::newRow("ascii xml") << QByteArray("<!DOCTYPE mox>\n<mox/>\n") << false;
        QTest::newRow("utf-8 accent") << QString(QStringLiteral("<mox>é</mox>")).toUtf8() << false;
        QTest::newRow("compressed") << moxComposerCompress(QStringLiteral("<mox/>")) << true;
    }

    void isBinary()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, binary);
        QTemporaryDir dir;
        // The file name has an accent of its own, so opening such a path is covered as well.
        const QString path = dir.filePath(QStringLiteral("fïle.mox"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();
        QCOMPARE(moxIsBinary(path), binary);
        // A file that does not exist is reported as not binary, the same answer as for text.
        QVERIFY(!moxIsBinary(dir.filePath(QStringLiteral("missing"))));
    }

    // A plain file with non-ASCII text is text, not the compressed form, and reads as text.
    void plainTextWithAccents()
    {
        tstFiles f;
        f.add(QStringLiteral("string"))->setTitle(QStringLiteral("Température €"));
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("a.mox"));
        moxComposerWriter writer;
        writer.setScene(&f.scene);
        // Without a second argument the writer uses the plain form.
        QVERIFY(writer.write(path));
        QVERIFY(!moxIsBinary(path));
        tstFiles g;
        QVERIFY(g.readFile(path));
        QCOMPARE(g.top(0)->title(), QStringLiteral("Température €"));
    }

    // Tries one reason for failure after another and checks at the end that the file there before
    // still holds "old".
    void failedWrite()
    {
        tstFiles f;
        f.add(QStringLiteral("integer"));
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("kept.mox"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("old");
        file.close();
        // This writer has no scene set, which alone makes write() fail.
        moxComposerWriter none;
        QVERIFY(!none.write(path));
        moxComposerWriter writer;
        writer.setScene(&f.scene);
        // The target is an existing directory here, and in the next line one whose parent
        // directories are missing.
        QVERIFY(!writer.write(dir.path()));
        QVERIFY(!writer.write(dir.filePath(QStringLiteral("no/such/dir/c.mox"))));
        QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner);
        // A user with full rights, such as root, can write in spite of the mode bits, so the check
        // only applies where the directory is really closed.
        const bool denied = !QFileInfo(dir.path()).isWritable();
        if (denied)
            QVERIFY(!writer.write(path));
        // The rights are needed again for QTemporaryDir to remove the directory.
        QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("old"));
    }

    // A save the file-size limit cuts short fails and keeps the good file, in both forms.
    void saveCutShort_data()
    {
        QTest::addColumn<int>("type");
        QTest::newRow("plain") << int(moxComposerWriter::PlainText);
        QTest::newRow("compressed") << int(moxComposerWriter::Compressed);
    }

    void saveCutShort()
    {
        QFETCH(int, type);
        tstFiles f;
        // Enough nodes to make the saved file much larger than the limit of 64 set below, which
        // the size check confirms.
        for (int i = 0; i < 20; ++i)
            f.add(QStringLiteral("integer"));
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("kept.mox"));
        moxComposerWriter writer;
        writer.setScene(&f.scene);
        QVERIFY(writer.write(path));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray good = file.readAll();
        file.close();
        QVERIFY(good.size() > 1000);
        // Changes the scene after the good save, so the new text differs and a file that was
        // overwritten could not pass for the old one.
        f.add(QStringLiteral("real"));
        const int answer = moxRunWithFileSizeLimit(
            64, [&] { return writer.write(path, moxComposerWriter::Type(type)); });
        QCOMPARE(answer, 0);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), good);
        // The directory holds the good file alone, so the save that was cut short leaves no
        // partial file beside it.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("kept.mox")});
    }

    // XML 1.0 allows tab, line feed and carriage return below U+0020 and excludes surrogates,
    // U+FFFE and U+FFFF. The second column is the name expected in the message.
    void unwritableCharacters_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("character");
        QTest::newRow("nul") << QStringLiteral("a") + QChar(0) + QStringLiteral("b") << QStringLiteral("U+0000");
        QTest::newRow("control") << QStringLiteral("a\x01") << QStringLiteral("U+0001");
        QTest::newRow("fffe") << QStringLiteral("x") + QChar(0xfffe) << QStringLiteral("U+FFFE");
        QTest::newRow("ffff") << QString(QChar(0xffff)) << QStringLiteral("U+FFFF");
        // A high surrogate needs a low one right after it, and "b" is none. Two more rows try a
        // low one alone and a high one with nothing after it.
        QTest::newRow("lone high surrogate") << QStringLiteral("a") + QChar(0xd800) + QStringLiteral("b")
                                             << QStringLiteral("U+D800");
        QTest::newRow("lone low surrogate") << QString(QChar(0xdc00)) << QStringLiteral("U+DC00");
        QTest::newRow("high surrogate at the end") << QStringLiteral("a") + QChar(0xdbff)
                                                   << QStringLiteral("U+DBFF");
    }

    // A text XML cannot hold refuses the save with an Error line naming the node, whether it is
    // a value, a title or a note, and the good file stays; characters XML holds read back unchanged.
    void unwritableCharacters()
    {
        QFETCH(QString, text);
        QFETCH(QString, character);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("kept.mox"));
        // The text goes into the string's value for 0, into its title for 1, and into the title of
        // a composite added beside it for 2.
        for (const int where : {0, 1, 2}) {
            tstFiles f;
            moxComposerSceneNode *item = f.add(QStringLiteral("string"));
            moxComposerWriter writer;
            writer.setScene(&f.scene);
            // Saves a good file first, so there is something the refused save could damage.
            QVERIFY(writer.write(path));
            const QString good = f.text();
            if (where == 0)
                dynamic_cast<moxComposerNodeString *>(item->wrapee())->setValue(text);
            else if (where == 1)
                item->setTitle(text);
            else
                f.add(QStringLiteral("composite"))->setTitle(text);
            tstLogCapture log(moxLog::Error);
            QVERIFY(!writer.write(path));
            QVERIFY2(log.contains(character + QStringLiteral(" that XML cannot hold in <node id=")),
                     qPrintable(log.messages().join(QLatin1Char('\n'))));
            // The message has to name the node that holds the text, so in the last case the
            // composite and not the string before it.
            QVERIFY(log.contains(where == 2 ? QStringLiteral("type=\"composite\"") : QStringLiteral("type=\"string\"")));
            tstFiles back;
            QVERIFY(back.readFile(path));
            QCOMPARE(back.text(), good);
        }
    }

    void writableCharacters()
    {
        // A parser turns a raw carriage return into a line feed, and raw tabs and line ends in an
        // attribute into blanks, so these come back only if the writer escapes them. 0xd83d and
        // 0xde00 form a valid pair, U+1F600. U+FFFD and U+007F are unusual but allowed.
        const QString text = QStringLiteral("tab\tline\nreturn\r pair ") + QChar(0xd83d) + QChar(0xde00) +
                             QChar(0xfffd) + QChar(0x7f) + QStringLiteral(" <&>\"'");
        tstFiles f;
        moxComposerSceneNode *item = f.add(QStringLiteral("string"));
        dynamic_cast<moxComposerNodeString *>(item->wrapee())->setValue(text);
        // The title is an attribute and the value is element text, so the same characters go
        // through both sets of rules.
        item->setTitle(text);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("a.mox"));
        moxComposerWriter writer;
        writer.setScene(&f.scene);
        QVERIFY(writer.write(path));
        tstFiles back;
        QVERIFY(back.readFile(path));
        QCOMPARE(back.top(0)->title(), text);
        QCOMPARE(dynamic_cast<moxComposerNodeString *>(back.top(0)->wrapee())->value(), text);
        QCOMPARE(back.text(), f.text());
    }

    // A loop port's twin is found by its block's node, whatever the blocks are titled: the
    // twin and its block survive read -> write -> read -> write.
    void loopTwinUnderOtherTitles_data()
    {
        // The first two columns are the new titles of the blocks. The third is the block attribute
        // of the output port, and it stays empty when the twin is in the port's own block.
        QTest::addColumn<QString>("bodyTitle");
        QTest::addColumn<QString>("conditionalTitle");
        QTest::addColumn<QString>("block");
        QTest::newRow("twin in the retitled body") << "Other" << "Conditional" << QString();
        QTest::newRow("twin in a retitled block") << "Body" << "Test" << "Test";
        QTest::newRow("both retitled") << "Other" << "Test" << "Test";
    }

    void loopTwinUnderOtherTitles()
    {
        QFETCH(QString, bodyTitle);
        QFETCH(QString, conditionalTitle);
        QFETCH(QString, block);
        tstFiles f;
        f.add(QStringLiteral("for"));
        QDomDocument document;
        QVERIFY(document.setContent(f.text()));
        // Both inputs are added while the blocks still have their usual titles, by which addPort()
        // finds them.
        addPort(document, QStringLiteral("Body"), QStringLiteral("id=1 type=input label=carry loop=1 kind=variant"));
        addPort(document, QStringLiteral("Conditional"), QStringLiteral("id=1 type=input label=c loop=1 kind=variant"));
        // Refers to receiver 1, the added input, either of the Body or of the block named in the
        // optional attribute.
        QString output = QStringLiteral("id=0 type=output label=carried loop=1 kind=variant twin=1");
        if (!block.isEmpty())
            output += QStringLiteral(" block=") + block;
        QDomNodeList blocks = document.elementsByTagName(QStringLiteral("block"));
        for (int i = 0; i < blocks.count(); ++i) {
            QDomElement e = blocks.at(i).toElement();
            if (e.attribute(QStringLiteral("title")) == QLatin1String("Conditional"))
                e.setAttribute(QStringLiteral("title"), conditionalTitle);
        }
        for (int i = 0; i < blocks.count(); ++i) {
            QDomElement e = blocks.at(i).toElement();
            if (e.attribute(QStringLiteral("title")) != QLatin1String("Body"))
                continue;
            // After the input ports, so that the twin's receiver exists when it is read.
            QDomElement port = document.createElement(QStringLiteral("port"));
            for (const QString &pair : output.split(QLatin1Char(' '))) {
                const QStringList kv = pair.split(QLatin1Char('='));
                port.setAttribute(kv.at(0), kv.at(1));
            }
            e.insertAfter(port, e.lastChildElement(QStringLiteral("port")));
            // The title changes last, since the search above goes by "Body".
            e.setAttribute(QStringLiteral("title"), bodyTitle);
        }
        tstFiles g;
        QVERIFY(g.read(moxComposerDocumentText(document)));
        // Used on the first copy and on the one read back. A failing check inside returns from the
        // lambda only, so the lines after the call still run.
        auto check = [&](tstFiles &h) {
            auto *control = dynamic_cast<moxComposerSceneNodeControl *>(h.top(0));
            QVERIFY(control);
            moxComposerSceneNodeComposite *body = control->block(bodyTitle);
            // The block that holds the twin is the Body itself unless the row names another one.
            moxComposerSceneNodeComposite *holder = control->block(block.isEmpty() ? bodyTitle : block);
            QVERIFY(body && holder);
            auto *carried = dynamic_cast<moxComposerTransmitterVariant *>(body->wrapee()->emitters().last());
            QVERIFY(carried);
            QCOMPARE(carried->twin(), holder->wrapee()->receivers().value(1));
        };
        check(g);
        const QString written = g.text();
        QVERIFY2(written.contains(QStringLiteral("twin=\"1\"")), qPrintable(written));
        tstFiles back;
        tstLogCapture log(moxLog::Warn);
        QVERIFY(back.read(written));
        // The text could match even if both reads had skipped the twin, so the log is checked too.
        QVERIFY2(!log.contains(QStringLiteral("Twin")), qPrintable(log.messages().join(QLatin1Char('\n'))));
        check(back);
        QCOMPARE(back.text(), written);
    }

    // clear frees the items it takes out, registered hand-made ones too; the composer nodes stay,
    // so what they published remains readable.
    void clearFreesItemsKeepsNodes()
    {
        tstFiles f;
        QVERIFY(f.read(
            compositionOf(QStringLiteral(" <note x=\"0\" y=\"0\" w=\"10\" h=\"10\">n</note>\n"
                                         " <node id=\"0\" type=\"integer\"><value>5</value></node>\n"
                                         " <node id=\"1\" type=\"logger\"/>\n"
                                         " <edge><source node=\"0\" id=\"0\" type=\"output\"/><destination "
                                         "node=\"1\" id=\"0\" type=\"input\"/></edge>\n"))));
        auto *integer = dynamic_cast<moxComposerNodeInteger *>(f.top(0)->wrapee());
        QVERIFY(integer);
        // Runs the node before the clear, so that it has published something which must stay
        // readable.
        integer->run();
        moxComposerTransmitter *emitted = integer->emitters().value(0);
        QVERIFY(emitted);
        int freed = 0;
        // The scene takes charge of this item and frees it in clear().
        f.scene.registerItem(new tstCountedItem(&freed));
        f.scene.clear();
        QVERIFY(f.scene.root()->nodes().isEmpty());
        QVERIFY(f.scene.root()->notes().isEmpty());
        QVERIFY(f.scene.root()->edges().isEmpty());
        QCOMPARE(f.scene.retiredCount(), 4);
        QCOMPARE(freed, 1);
        // The pointer was taken before the clear. Reading through it is valid because clear()
        // keeps the node and removes only its item.
        QCOMPARE(integer->value(), 5LL);
        QCOMPARE(integer->emitters().value(0), emitted);
        QCOMPARE(emitted->parentNode(), static_cast<moxComposerNode *>(integer));
        // A second composition and its clear leave the first one's node alone.
        QVERIFY(f.read(compositionOf(QStringLiteral(" <node id=\"0\" type=\"logger\"/>\n"))));
        f.scene.clear();
        // The count goes on across clears: 4 from the first composition and one more for the
        // single logger.
        QCOMPARE(f.scene.retiredCount(), 5);
        QCOMPARE(integer->value(), 5LL);
    }

    // releaseKept deletes the nodes clear kept from an index on, nested ones and a Case's blocks too; a view
    // node's view goes with its node.
    void releaseKeptFromAnIndex()
    {
        // The end of a view node's element, shared by the three places below that put their own
        // start in front of it.
        const QString view =
            QStringLiteral("type=\"view\"><implementation>tstRecordView</implementation></node>\n");
        // Gives null for a missing item or one that holds no view node, so the checks below fail
        // cleanly when a lookup finds nothing.
        auto viewOf = [](moxComposerSceneNode *item) -> moxAbstractView * {
            auto *node = item ? dynamic_cast<moxComposerNodeLeafView *>(item->wrapee()) : nullptr;
            return node ? node->view() : nullptr;
        };
        tstFiles f;
        QVERIFY(f.read(compositionOf(QStringLiteral(" <node id=\"0\" ") + view)));
        // A QPointer turns null when its object is deleted, which is how the test sees which views
        // are gone.
        QPointer<moxAbstractView> first = viewOf(f.top(0));
        QVERIFY(first);
        f.scene.clear();
        // Remembers where the next clear will start to append. The first node has index 0, so
        // releasing from 1 spares it.
        const int kept = f.scene.keptCount();
        QCOMPARE(kept, 1);

        QVERIFY(f.read(compositionOf(
            QStringLiteral(" <node x=\"0\" y=\"0\" id=\"1\" title=\"Group\" type=\"composite\">\n"
                           "  <node x=\"10\" y=\"10\" id=\"2\" ") +
            view +
            QStringLiteral(" </node>\n"
                           " <node x=\"400\" y=\"0\" id=\"5\" type=\"case\" w=\"204\" h=\"300\">\n"
                           "  <header x=\"0\" y=\"0\" id=\"6\" type=\"caseHeader\"/>\n"
                           "  <block x=\"0\" y=\"0\" id=\"7\" title=\"Case#default\" type=\"composite\" "
                           "blockid=\"0\" w=\"100\" h=\"100\"/>\n"
                           "  <block x=\"0\" y=\"0\" id=\"8\" title=\"Case#0\" type=\"composite\" "
                           "blockid=\"1\" w=\"100\" h=\"100\">\n"
                           "   <node x=\"3\" y=\"4\" id=\"20\" ") +
            view +
            QStringLiteral("  </block>\n"
                           "  <footer x=\"0\" y=\"0\" id=\"21\" type=\"caseFooter\"/>\n"
                           " </node>\n"))));
        auto *group = dynamic_cast<moxComposerSceneNodeComposite *>(f.top(0));
        auto *control = dynamic_cast<moxComposerSceneNodeControl *>(f.top(1));
        QVERIFY(group && control && control->block(QStringLiteral("Case#0")));
        QPointer<moxAbstractView> grouped = viewOf(group->nodes().value(0));
        QPointer<moxAbstractView> blocked =
            viewOf(control->block(QStringLiteral("Case#0"))->nodes().value(0));
        // Both views exist before the clear. Without this check they would pass for released even
        // if they had never been made.
        QVERIFY(grouped && blocked);
        f.scene.clear();
        QVERIFY(f.scene.keptCount() > kept);

        f.scene.releaseKept(kept);
        QCOMPARE(f.scene.keptCount(), kept);
        QVERIFY(!grouped);
        QVERIFY(!blocked);
        // The first composition's view is still alive, as its node lies before the index given.
        QVERIFY(first);
        // Without an argument everything kept is released, the first node included.
        f.scene.releaseKept();
        QCOMPARE(f.scene.keptCount(), 0);
        QVERIFY(!first);
        // The scene goes after that without freeing anything twice.
    }

    // The editor showing a selected node lets it go when clear frees it, before the event loop runs.
    void clearLetsTheEditorGo()
    {
        tstFiles f;
        QVERIFY(f.read(compositionOf(QStringLiteral(" <node id=\"0\" type=\"integer\"><value>5</value></node>\n"))));
        moxComposerSceneNodeEditor editor;
        editor.setScene(&f.scene);
        // Selecting the item is enough: the editor follows the scene's selection at once, as the
        // next check shows.
        f.top(0)->setSelected(true);
        QCOMPARE(editor.node(), f.top(0));
        f.scene.clear();
        // No events are processed after clear(), so an editor that waited for the event loop would
        // still hold the freed item here.
        QVERIFY(!editor.node());
    }
};

QTEST_MAIN(tst_files)
#include "tst_files.moc"
