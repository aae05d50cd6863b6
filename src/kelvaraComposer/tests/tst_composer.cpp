// The application composer widget: reading, inserting, saving and opening (files and URLs), the
// run controls and their refusals while a worker evaluates, the remote nodes' compositions, clear,
// a throwing node, a picture.

#include "appFixtures.h"
#include "fileNodeServer.h"
#include "graphFixtures.h"

#include <kelvaraComposer/kelvaraComposer>
#include <moxComposer/moxComposerCompass>
#include <moxComposer/moxComposerDocument>
#include <moxComposer/moxComposerDownload>
#include <moxComposer/moxComposerEvaluator>
#include <moxComposer/moxComposerGraph>
#include <moxComposer/moxComposerNodeRemote>
#include <moxComposer/moxComposerScene>
#include <moxComposer/moxComposerSceneNodeComposite>
#include <moxComposer/moxComposerSceneNodeControl>
#include <moxComposer/moxComposerSceneNodeLeaf>
#include <moxComposer/moxComposerView>

#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QLayout>
#include <QProgressDialog>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <stdexcept>

namespace {

// Two values into a Tax node: initial allocation 5, tax rate 12.5.
const char *taxComposition = "<!DOCTYPE mox>\n<mox>\n"
                             " <node x=\"0\" y=\"0\" id=\"0\" type=\"real\"><value>5</value></node>\n"
                             " <node x=\"0\" y=\"80\" id=\"1\" type=\"real\"><value>12.5</value></node>\n"
                             " <node x=\"250\" y=\"40\" id=\"2\" type=\"kelvaraTax\"/>\n"
                             " <edge><source node=\"0\" id=\"0\" type=\"output\"/>"
                             "<destination node=\"2\" id=\"0\" type=\"input\"/></edge>\n"
                             " <edge><source node=\"1\" id=\"0\" type=\"output\"/>"
                             "<destination node=\"2\" id=\"1\" type=\"input\"/></edge>\n"
                             "</mox>\n";

// An If on false: its then block holds a remote node with a Real inside, so the remote node never
// runs; the else block logs a text.
const char *remoteInUntakenBranch =
    "<!DOCTYPE mox>\n<mox>\n"
    " <node x=\"0\" y=\"0\" id=\"0\" type=\"boolean\"><value>false</value></node>\n"
    " <node x=\"200\" y=\"0\" id=\"1\" type=\"if\" w=\"404\" h=\"300\">\n"
    "  <header id=\"2\"/>\n"
    "  <block id=\"3\" blockid=\"0\" title=\"Then\" w=\"200\" h=\"200\">\n"
    "   <node id=\"4\" title=\"Remote\" type=\"remote\">\n"
    "    <node id=\"5\" type=\"real\"><value>2.5</value></node>\n"
    "   </node>\n"
    "  </block>\n"
    "  <block id=\"6\" blockid=\"1\" title=\"Else\" w=\"200\" h=\"200\">\n"
    "   <node id=\"7\" type=\"string\"><value>the else block ran</value></node>\n"
    "   <node x=\"20\" y=\"60\" id=\"8\" type=\"logger\"/>\n"
    "   <edge><source node=\"7\" id=\"0\" type=\"output\"/>"
    "<destination node=\"8\" id=\"0\" type=\"input\"/></edge>\n"
    "  </block>\n"
    "  <footer id=\"9\"/>\n"
    " </node>\n"
    " <edge><source node=\"0\" id=\"0\" type=\"output\"/>"
    "<destination node=\"2\" id=\"0\" type=\"input\"/></edge>\n"
    "</mox>\n";

// The first remote node of the scene with its item, looking into composites and blocks.
moxComposerSceneNodeComposite *remoteItemOf(moxComposerSceneNodeComposite *composite)
{
    // The walk is depth first in node order. An item is tested for a remote node before the search
    // goes into it, because a remote node is itself wrapped by a composite item. In
    // remoteInUntakenBranch the path is root, the If control (id 1), its block 3, then the remote
    // node 4.
    for (moxComposerSceneNode *node : composite->nodes()) {
        if (auto *item = dynamic_cast<moxComposerSceneNodeComposite *>(node)) {
            if (dynamic_cast<moxComposerNodeRemote *>(item->wrapee()))
                return item;
            // A null from the inner search means this branch holds no remote node, so the loop
            // goes on with the next sibling instead of returning.
            if (moxComposerSceneNodeComposite *found = remoteItemOf(item))
                return found;
        } else if (auto *control = dynamic_cast<moxComposerSceneNodeControl *>(node)) {
            // A control item keeps its children in blocks, not in a node list of its own. Each
            // block is a composite, so the same search applies to it.
            for (moxComposerSceneNodeComposite *block : control->blocks())
                if (moxComposerSceneNodeComposite *found = remoteItemOf(block))
                    return found;
        }
    }
    return nullptr;
}

// Opening with WriteOnly truncates, so an existing file is replaced. The bytes are flushed when
// the QFile closes at the end of the function, so a composer that opens the path afterwards finds
// the whole text.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// A file that cannot be opened gives an empty array, the same result as an empty file.
QByteArray contentOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Counts the direct children of the root. A composite counts as one however many nodes it holds,
// which insertAddsToTheScene relies on.
int nodeCount(kelvaraComposer &composer)
{
    return composer.scene()->root()->nodes().count();
}

// Gives the first match among the direct children of the root, without looking into composites or
// blocks, and null when there is none. Items that wrap no node are skipped before their type is
// asked.
moxComposerNode *nodeOfType(kelvaraComposer &composer, const QString &type)
{
    for (moxComposerSceneNode *item : composer.scene()->root()->nodes()) {
        if (item->wrapee() && item->wrapee()->type() == type)
            return item->wrapee();
    }
    return nullptr;
}

// A leaf added the way the scene's commands add one.
moxComposerSceneNode *addLeaf(kelvaraComposer &composer, moxComposerNode *node)
{
    // The item is registered in three places: the root's list, which nodeCount and nodeOfType
    // walk, the graph, and the scene. It gets its node and its parent before any of them sees it.
    moxComposerSceneNodeComposite *root = composer.scene()->root();
    auto *item = new moxComposerSceneNodeLeaf;
    item->wrap(node);
    item->setParent(root);
    root->addNode(item);
    composer.graph()->addNode(item);
    composer.scene()->addItem(item);
    return item;
}

// Starts with no permits, so a leaf that acquires it blocks until the test releases it. The static
// is shared by the test's thread and the worker's.
QSemaphore &gate()
{
    static QSemaphore semaphore;
    return semaphore;
}

// Released by a leaf when it begins to wait at the gate.
QSemaphore &atGate()
{
    // Also starts empty. Two semaphores are needed because the signals run in opposite directions:
    // this one from the worker to the test, gate() from the test to the worker.
    static QSemaphore semaphore;
    return semaphore;
}

// A dialog is a window of its own even when it has a parent, so the list of top-level widgets also
// holds one that belongs to a composer.
bool visibleProgressDialog()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (qobject_cast<QProgressDialog *>(widget) && widget->isVisible())
            return true;
    }
    return false;
}

} // namespace

// QTest runs each private slot as a test, and a slot ending in _data supplies the rows for the
// slot of the same name. The tests build their own composers, so no scene or file name carries
// over from one to the next.
class tst_composer : public QObject
{
    Q_OBJECT

private slots:
    void partsAndLayout();
    void emptyInputsReadNothing();
    void readAndRun();
    void readRefusesBadText();
    void failedOpenKeepsTheName();
    void insertAddsToTheScene();
    void saveToTheCurrentFile_data();
    void saveToTheCurrentFile();
    void failedSaveKeepsTheName();
    void clearEmptiesWithoutAVisibleDialog();
    void openUrl_data();
    void openUrl();
    void openUrlWithEmptyPath();
    void openUrlDefaultPort_data();
    void openUrlDefaultPort();
    void refusedDuringRun();
    void remoteGetsItsCompositionBeforeRun_data();
    void remoteGetsItsCompositionBeforeRun();
    void throwingNodeLeavesTheProgramRunning();
    void picture();
};

void tst_composer::partsAndLayout()
{
    kelvaraComposer composer;
    QVERIFY(composer.evaluator() && composer.machine() && composer.factory() && composer.graph() &&
            composer.scene() && composer.stack() && composer.view() && composer.compass());
    QCOMPARE(composer.view()->parentWidget(), static_cast<QWidget *>(&composer));
    // Unlike the view, the compass stays outside the composer's object tree, which agrees with the
    // layout holding a single item.
    QVERIFY(!composer.compass()->parent());
    QCOMPARE(composer.layout()->count(), 1);
    QCOMPARE(composer.layout()->spacing(), 0);
    // A default QMargins is zero on all four sides, so with the zero spacing the layout adds no
    // border around its item.
    QCOMPARE(composer.layout()->contentsMargins(), QMargins());
    // value(0) falls back to an empty string when there is no entry, so a factory without nodes
    // fails the comparison instead of crashing.
    QCOMPARE(composer.factory()->nodes().value(0), QStringLiteral("Data"));
}

void tst_composer::emptyInputsReadNothing()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("c.mox"));
    writeFile(path, taxComposition);
    kelvaraComposer composer;
    QVERIFY(composer.open(path));
    QCOMPARE(composer.fileName(), path);
    // Empty input counts as success and changes nothing. The name and the three nodes from the
    // first open must both survive the three calls; an insert that did add something would raise
    // the count to 4.
    QVERIFY(composer.open(QString()));
    QVERIFY(composer.read(QString()));
    QVERIFY(composer.insert(QString()));
    QCOMPARE(composer.fileName(), path);
    QCOMPARE(nodeCount(composer), 3);
}

void tst_composer::readAndRun()
{
    kelvaraComposer composer;
    // The spy is connected before the run starts, so the signal cannot be missed.
    QSignalSpy stopped(&composer, &kelvaraComposer::evaluationStopped);
    QVERIFY(composer.read(QString::fromLatin1(taxComposition)));
    composer.run().waitForFinished();
    // The node's output 0 holds the Tax object made by the run. The allocation went in through
    // input 0 and the rate through input 1; as 5 and 12.5 differ, swapped inputs would show below.
    Tax *tax = published<Tax>(nodeOfType(composer, QStringLiteral("kelvaraTax")), 0);
    QVERIFY(tax);
    QCOMPARE(tax->getInitialAllocation(), 5.0);
    QCOMPARE(tax->getTaxRate(), 12.5);
    // waitForFinished blocks without running the event loop, so a signal queued from the worker
    // may still be pending here. QTRY_COMPARE processes events until the count is 1 or its timeout
    // passes.
    QTRY_COMPARE(stopped.count(), 1);
}

void tst_composer::readRefusesBadText()
{
    kelvaraComposer composer;
    QVERIFY(composer.read(QString::fromLatin1(taxComposition)));
    // The text breaks off inside a tag, so it is not well-formed XML. The earlier composition has
    // to stay whole, which means the scene may not be emptied before the new text is known to
    // parse.
    QVERIFY(!composer.read(QStringLiteral("<mox><node")));
    QCOMPARE(nodeCount(composer), 3);
}

void tst_composer::failedOpenKeepsTheName()
{
    QTemporaryDir dir;
    const QString good = dir.filePath(QStringLiteral("good.mox"));
    writeFile(good, taxComposition);
    const QString bad = dir.filePath(QStringLiteral("bad.mox"));
    writeFile(bad, "not a composition");
    kelvaraComposer composer;
    // The refusal is tried from both starting states: first with no current name, which must stay
    // empty, then after a good open, whose name must stay.
    QVERIFY(!composer.open(bad));
    QVERIFY(composer.fileName().isEmpty());
    QVERIFY(composer.open(good));
    QVERIFY(!composer.open(bad));
    // A later save without a name must not replace the file that could not be read.
    QCOMPARE(composer.fileName(), good);
    // A path that does not exist is reported through the return value by open and by insert alike.
    QVERIFY(!composer.open(dir.filePath(QStringLiteral("missing.mox"))));
    QVERIFY(!composer.insert(dir.filePath(QStringLiteral("missing.mox"))));
}

void tst_composer::insertAddsToTheScene()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("c.mox"));
    writeFile(path, taxComposition);
    kelvaraComposer composer;
    QVERIFY(composer.read(QString::fromLatin1(taxComposition)));
    // Three nodes come from the text and one composite from the file, so the root should have 3 +
    // 1 = 4 children, with the file's three nodes inside the new one.
    QVERIFY(composer.insert(path));
    // The file's nodes come as one composite beside the nodes already there.
    QCOMPARE(nodeCount(composer), 4);
    auto *inserted = dynamic_cast<moxComposerSceneNodeComposite *>(composer.scene()->root()->nodes().last());
    QVERIFY(inserted);
    QCOMPARE(inserted->nodes().count(), 3);
    // Text passed to read brings no file name, and insert does not adopt the name of the file it
    // adds, so a later save cannot overwrite that file by accident.
    QVERIFY(composer.fileName().isEmpty());
}

void tst_composer::saveToTheCurrentFile_data()
{
    // The writer type travels as an int, which QTest can store in a column without a metatype for
    // the enum. The test casts it back.
    QTest::addColumn<int>("type");
    QTest::newRow("plain") << int(moxComposerWriter::PlainText);
    QTest::newRow("compressed") << int(moxComposerWriter::Compressed);
}

// Written, read and written again: the same text.
void tst_composer::saveToTheCurrentFile()
{
    QFETCH(int, type);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("c.mox"));
    writeFile(path, taxComposition);
    kelvaraComposer composer;
    QVERIFY(composer.open(path));
    // The relative name below is resolved against the current directory, so that is moved into the
    // temporary one first. The composer must then report the absolute path, which stays valid if
    // the directory changes later.
    QVERIFY(QDir::setCurrent(dir.path()));
    QVERIFY(composer.save(QStringLiteral("relative.mox"), moxComposerWriter::Type(type)));
    QCOMPARE(composer.fileName(), dir.filePath(QStringLiteral("relative.mox")));
    // The bytes are taken before the second composer writes to the same file. An empty name in its
    // save means the current file, so its output replaces the first one and has to match it.
    const QByteArray first = contentOf(composer.fileName());
    kelvaraComposer again;
    QVERIFY(again.open(composer.fileName()));
    QVERIFY(again.save(QString(), moxComposerWriter::Type(type)));
    QCOMPARE(contentOf(again.fileName()), first);
    // Saving without arguments writes to the current file and leaves the name as it was.
    QVERIFY(composer.save());
    QCOMPARE(composer.fileName(), dir.filePath(QStringLiteral("relative.mox")));
}

void tst_composer::failedSaveKeepsTheName()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("c.mox"));
    writeFile(path, taxComposition);
    kelvaraComposer composer;
    QVERIFY(composer.open(path));
    // Save does not create missing directories. After the failure the name must still be that of
    // the opened file, so that the next save without a name goes there.
    QVERIFY(!composer.save(dir.filePath(QStringLiteral("no/such/dir/c.mox"))));
    QCOMPARE(composer.fileName(), path);
    kelvaraComposer unnamed;
    // With neither a name passed nor a current one there is nowhere to write, and save returns
    // false.
    QVERIFY(!unnamed.save());
}

void tst_composer::clearEmptiesWithoutAVisibleDialog()
{
    kelvaraComposer composer;
    QVERIFY(composer.read(QString::fromLatin1(taxComposition)));
    composer.run().waitForFinished();
    composer.clear();
    // Root and graph keep separate lists of nodes, as addLeaf shows, so both are checked for
    // leftovers.
    QCOMPARE(nodeCount(composer), 0);
    QVERIFY(composer.graph()->nodes().isEmpty());
    QVERIFY(!visibleProgressDialog());
    // A progress dialog can show itself later from a timer. The wait runs the event loop for 50 ms
    // to let that happen before looking again.
    QTest::qWait(50);
    QVERIFY(!visibleProgressDialog());
    // The composer reads and runs again afterwards.
    QVERIFY(composer.read(QString::fromLatin1(taxComposition)));
    composer.run().waitForFinished();
    QVERIFY(published<Tax>(nodeOfType(composer, QStringLiteral("kelvaraTax")), 0));
}

void tst_composer::openUrl_data()
{
    // The path column is appended to the server's origin, while sent is the path the server must
    // receive. For example, "/c.mox?x=1#f" must arrive as "/c.mox", and "/a b/c;d.mox" as
    // "/a%20b/c;d.mox", with the space escaped and the semicolon kept.
    QTest::addColumn<bool>("tls");
    QTest::addColumn<bool>("capitals");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QByteArray>("sent");
    QTest::addColumn<int>("status");
    QTest::newRow("http") << false << false << "/c.mox" << QByteArray("/c.mox") << 200;
    QTest::newRow("https") << true << false << "/c.mox" << QByteArray("/c.mox") << 200;
    QTest::newRow("HTTPS") << true << true << "/c.mox" << QByteArray("/c.mox") << 200;
    QTest::newRow("query dropped") << false << false << "/c.mox?x=1#f" << QByteArray("/c.mox") << 200;
    QTest::newRow("encoded") << false << false << "/a b/c;d.mox" << QByteArray("/a%20b/c;d.mox") << 200;
    // The server still sends the valid composition as the body here, so the refusal can only come
    // from the status.
    QTest::newRow("error status") << false << false << "/c.mox" << QByteArray("/c.mox") << 404;
}

void tst_composer::openUrl()
{
    QFETCH(bool, tls);
    QFETCH(bool, capitals);
    QFETCH(QString, path);
    QFETCH(QByteArray, sent);
    QFETCH(int, status);
    fileNodeServer server(tls);
    // The composition is served under the path the request is expected to carry, not under the one
    // written in the URL.
    server.serve(sent, taxComposition, status);
    QString origin = server.origin();
    if (capitals)
        origin.replace(QStringLiteral("https"), QStringLiteral("HTTPS"));
    kelvaraComposer composer;
    // The https rows need the test server's certificate among the accepted authorities, or the
    // handshake would fail verification.
    composer.download()->setCaCertificates({fileNodeServer::certificate()});
    // The listing is taken before the download, so that a file left behind by a failed one shows
    // up as a difference.
    const QStringList before = QDir::temp().entryList({QStringLiteral("kelvaraComposer-*")});
    const bool opened = composer.open(QUrl(origin + path));
    QCOMPARE(opened, status == 200);
    QCOMPARE(server.paths.value(0), sent);
    if (opened) {
        QCOMPARE(nodeCount(composer), 3);
        // The download is stored in a temporary file that outlives the call and becomes the
        // current file, so the test has to remove it.
        QVERIFY(composer.fileName().startsWith(QDir::tempPath()));
        QFile::remove(composer.fileName());
    } else {
        QCOMPARE(nodeCount(composer), 0);
        QCOMPARE(QDir::temp().entryList({QStringLiteral("kelvaraComposer-*")}), before);
    }
}

void tst_composer::openUrlWithEmptyPath()
{
    fileNodeServer server(false);
    server.serve("/c.mox", taxComposition);
    kelvaraComposer composer;
    QVERIFY(composer.open(QUrl(server.origin() + QStringLiteral("/c.mox"))));
    const QString first = composer.fileName();
    // Listed after the first download, so that download's file belongs to the expected state and
    // only a file added by the refused URL would differ.
    const QStringList before = QDir::temp().entryList({QStringLiteral("kelvaraComposer-*")});
    // The expected message has to be announced before the call that prints it, and must match
    // exactly. QTest fails the test if it never comes.
    QTest::ignoreMessage(QtDebugMsg, "void kelvaraComposerPrivate::download(const QUrl&) Invalid path \"\"");
    // The origin alone has no path, so there is nothing to ask the server for. The refusal must
    // leave the earlier file name in place.
    QVERIFY(!composer.open(QUrl(server.origin())));
    QCOMPARE(composer.fileName(), first);
    QCOMPARE(QDir::temp().entryList({QStringLiteral("kelvaraComposer-*")}), before);
    QFile::remove(first);
}

// Without a port the mode's default port is asked; no server listens there here.
void tst_composer::openUrlDefaultPort_data()
{
    QTest::addColumn<QString>("url");
    // The port is used by the probe alone; the URL is passed to the composer without one.
    QTest::addColumn<int>("port");
    QTest::newRow("http") << QStringLiteral("http://127.0.0.1/c.mox") << 80;
    QTest::newRow("HTTPS") << QStringLiteral("HTTPS://127.0.0.1/c.mox") << 443;
}

void tst_composer::openUrlDefaultPort()
{
    QFETCH(QString, url);
    QFETCH(int, port);
    QTcpSocket probe;
    probe.connectToHost(QHostAddress::LocalHost, quint16(port));
    // If something does accept the connection, the download might reach it and the expected
    // failure would mean nothing, so the row is skipped.
    if (probe.waitForConnected(500))
        QSKIP("a server listens on the default port");
    kelvaraComposer composer;
    // The capture must exist before open is called, since it has to collect the warning logged
    // during that call.
    tstLogCapture log(moxLog::Warn);
    QVERIFY(!composer.open(QUrl(url)));
    QVERIFY(log.contains(QStringLiteral("Can't download composition")));
    QVERIFY(composer.fileName().isEmpty());
}

void tst_composer::refusedDuringRun()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("kept.mox"));
    // The content is not a composition and serves as a marker: if the refused save wrote anything,
    // the comparison at the end would fail.
    writeFile(path, "old");
    kelvaraComposer composer;
    QVERIFY(composer.read(QString::fromLatin1(taxComposition)));
    // The leaf runs on the worker. It first reports that it has started, then blocks, which keeps
    // the composer in the running state for as long as the test needs.
    auto *waiting = new tstLeaf(QStringLiteral("wait"), [](tstLeaf *) {
        atGate().release();
        gate().acquire();
    });
    addLeaf(composer, waiting);
    // The future of this first run is kept, because the refused run call further down returns
    // another one.
    QFuture<void> future = composer.run();
    QVERIFY(composer.isRunning());
    // The stop below must find the leaf running, not yet queued.
    QVERIFY(atGate().tryAcquire(1, 30000));
    {
        tstLogCapture log(moxLog::Warn);
        composer.run();
        composer.cont();
        composer.next();
        composer.step();
        composer.clear();
        QVERIFY(!composer.open(path));
        QVERIFY(!composer.read(QString::fromLatin1(taxComposition)));
        QVERIFY(!composer.insert(path));
        QVERIFY(!composer.save(path));
        // One warning is expected per refused call: run, cont, next, step, clear, open, read,
        // insert and save make 9. The count matters because open and insert would also return
        // false for this file's content without a run going on.
        QCOMPARE(log.messages().filter(QStringLiteral("Composition is being evaluated, refusing")).size(), 9);
    }
    // The three nodes read plus the waiting leaf: the refused clear and read left the scene alone.
    QCOMPARE(nodeCount(composer), 4);
    // The stop is requested while the leaf is still held, then the gate opens so that the leaf can
    // return. Opening the gate first could let the run end before the stop reached it. The wait
    // then keeps the composer alive until the worker is done.
    composer.stop();
    gate().release();
    future.waitForFinished();
    // A single run shows that none of the refused controls was queued for later.
    QCOMPARE(waiting->runs, 1);
    QCOMPARE(contentOf(path), QByteArray("old"));
}

void tst_composer::remoteGetsItsCompositionBeforeRun_data()
{
    // The call column holds a method name for invokeMethod; updated tells whether that method must
    // hand the remote node its composition.
    QTest::addColumn<QString>("call");
    QTest::addColumn<bool>("updated");
    QTest::newRow("run") << "run" << true;
    QTest::newRow("cont") << "cont" << false;
}

void tst_composer::remoteGetsItsCompositionBeforeRun()
{
    QFETCH(QString, call);
    QFETCH(bool, updated);
    kelvaraComposer composer;
    QVERIFY(composer.read(QString::fromLatin1(remoteInUntakenBranch)));
    moxComposerSceneNodeComposite *item = remoteItemOf(composer.scene()->root());
    QVERIFY(item);
    auto *remote = dynamic_cast<moxComposerNodeRemote *>(item->wrapee());
    // Reading alone sets no hash, so one found after the call must come from the call.
    QVERIFY(remote->compositionHash().isEmpty());
    {
        tstLogCapture log(moxLog::Info);
        QMetaObject::invokeMethod(&composer, call.toLatin1().constData());
        // A call by name gives no future back, so the test waits for the global thread pool to
        // become idle, for at most 20 seconds.
        QVERIFY(QThreadPool::globalInstance()->waitForDone(20000));
        // The logged text proves that the run went through the If and took the else block. It is
        // required for the run row alone.
        if (updated) {
            QVERIFY2(log.contains(QStringLiteral("the else block ran")),
                     qPrintable(log.messages().join('\n')));
        }
        // The branch holding the remote node is never entered: it never tries to reach a server.
        QVERIFY(!log.contains(QStringLiteral("No communicator and no controller on remote node")));
    }
    // The expected hash is worked out independently: the remote node's item is written to XML
    // text, and the MD5 of its UTF-8 bytes is compared with what the node holds.
    moxComposerWriter writer;
    writer.setScene(composer.scene());
    const QString text = moxComposerDocumentText(writer.toXML(item, true));
    // The text is checked before it is hashed, so that a document lacking the remote node or its
    // inner value cannot serve as the reference.
    QVERIFY(text.contains(QStringLiteral("type=\"remote\"")));
    QVERIFY(text.contains(QStringLiteral("<value>2.5</value>")));
    const QByteArray expected = QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Md5);
    // For cont the hash must still be empty, as it was after reading.
    QCOMPARE(remote->compositionHash(), updated ? expected : QByteArray());
}

void tst_composer::throwingNodeLeavesTheProgramRunning()
{
    kelvaraComposer composer;
    tstLogCapture log(moxLog::Error);
    addLeaf(composer,
            new tstLeaf(QStringLiteral("throw"), [](tstLeaf *) { throw std::runtime_error("broken"); }));
    // An exception stored in a QFuture is thrown again by waitForFinished. Reaching the next line
    // shows that the composer caught it on the worker and recorded it instead.
    composer.run().waitForFinished();
    QVERIFY(!composer.isRunning());
    QVERIFY(log.contains(QStringLiteral("ERROR - Evaluation run ended by an exception: broken")));
    // The window's caller learns what ended the run.
    QCOMPARE(composer.runError(), QStringLiteral("broken"));
    // Still usable, and a run that ends well leaves no error behind.
    composer.clear();
    QVERIFY(composer.read(QString::fromLatin1(taxComposition)));
    composer.run().waitForFinished();
    QVERIFY(published<Tax>(nodeOfType(composer, QStringLiteral("kelvaraTax")), 0));
    QCOMPARE(composer.runError(), QString());
    kelvaraComposer starved;
    // Running out of memory has a message of its own, where the runtime_error above was reported
    // by its what() text.
    addLeaf(starved, new tstLeaf(QStringLiteral("memory"), [](tstLeaf *) { throw std::bad_alloc(); }));
    starved.run().waitForFinished();
    QCOMPARE(starved.runError(), QStringLiteral("not enough memory"));
}

void tst_composer::picture()
{
    kelvaraComposer composer;
    QVERIFY(composer.read(QString::fromLatin1(taxComposition)));
    composer.resize(700, 320);
    composer.show();
    // The window must be on screen before the run and the grab, so that layout and first paint
    // have taken place.
    QVERIFY(QTest::qWaitForWindowExposed(&composer));
    composer.run().waitForFinished();
    // Events queued by the worker during the blocking wait are handled here, so the picture can
    // show the state after the run.
    QCoreApplication::processEvents();
    const QImage image = composer.grab().toImage();
    QVERIFY(!image.isNull());
    // mkpath also succeeds when the directory already exists. The macro must expand to a string
    // literal, since the next line joins it to the file name at compile time.
    QVERIFY(QDir().mkpath(QStringLiteral(KELVARA_SHOTS_DIR)));
    QVERIFY(image.save(QStringLiteral(KELVARA_SHOTS_DIR "/kelvaraComposer.png")));
}

// Creates the QApplication that widgets need. The moc output is included below because the
// Q_OBJECT class is defined in this source file rather than in a header.
QTEST_MAIN(tst_composer)
#include "tst_composer.moc"
