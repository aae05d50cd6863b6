// The composer widget: names, URLs, evaluation guard, reset, an end-to-end run and a picture.

#include "fileFixtures.h"
#include "fileNodeServer.h"
#include "graphFixtures.h"
#include "nodeFixtures.h"
#include "transmitterFixtures.h"

#include <moxComposer/moxComposer>
#include <moxComposer/moxComposerCompass>
#include <moxComposer/moxComposerDownload>
#include <moxComposer/moxComposerEvaluator>
#include <moxComposer/moxComposerSceneNote>
#include <moxComposer/moxComposerStack>
#include <moxComposer/moxComposerStackCommand>
#include <moxComposer/moxComposerStackCommandCreateNote>
#include <moxComposer/moxComposerStackView>
#include <moxComposer/moxComposerView>

#include <QDir>
#include <QKeyEvent>
#include <QMessageBox>
#include <QSemaphore>
#include <QTemporaryDir>
#include <QUndoView>
#include <QtTest>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace {

QSemaphore &gate()
{
    static QSemaphore semaphore;
    return semaphore;
}

// The framework's nodes and a leaf that waits at the gate.
class tstWaitFactory : public moxComposerFactory
{
public:
    moxComposerNode *create(const QString &type) override
    {
        if (type == QLatin1String("tstLeaf"))
            return new tstLeaf(QStringLiteral("wait"), [](tstLeaf *) { gate().acquire(); });
        return moxComposerFactory::create(type);
    }
};

const char *pair = "<!DOCTYPE mox>\n<mox>\n"
                   " <node x=\"0\" y=\"0\" id=\"0\" type=\"integer\"><value>42</value></node>\n"
                   " <node x=\"250\" y=\"0\" id=\"1\" type=\"logger\"/>\n"
                   " <edge><source node=\"0\" id=\"0\" type=\"output\"/>"
                   "<destination node=\"1\" id=\"0\" type=\"input\"/></edge>\n"
                   "</mox>\n";

QString textOf(moxComposer &composer)
{
    moxComposerWriter writer;
    writer.setScene(composer.scene());
    return moxComposerDocumentText(writer.toXML(composer.scene()->root(), false));
}

bool readInto(moxComposer &composer, const QString &text)
{
    moxComposerReader reader;
    reader.setFactory(composer.factory());
    reader.setScene(composer.scene());
    reader.setGraph(composer.graph());
    return reader.readString(text, false, false);
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

} // namespace

class tst_composer : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { moxComposerReader::setHeadless(true); }

    void emptyNames()
    {
        moxComposer composer;
        QVERIFY(composer.open(QString()));
        QVERIFY(composer.insert(QString()));
        QVERIFY(composer.fileName().isEmpty());
        QVERIFY(composer.scene()->root()->nodes().isEmpty());
        // Nothing opened, nothing to save to.
        QVERIFY(!composer.save());
    }

    void saveAfterRelativeOpen()
    {
        QTemporaryDir dir;
        writeFile(dir.filePath(QStringLiteral("c.mox")), pair);
        const QString former = QDir::currentPath();
        QDir::setCurrent(dir.path());
        moxComposer composer;
        QVERIFY(composer.open(QStringLiteral("c.mox")));
        QCOMPARE(composer.fileName(), QStringLiteral("c.mox"));
        const QString expected = textOf(composer);
        QVERIFY(composer.save());
        QDir::setCurrent(former);
        QCOMPARE(composer.fileName(), QFileInfo(dir.filePath(QStringLiteral("c.mox"))).absoluteFilePath());
        moxComposer again;
        QVERIFY(again.open(composer.fileName()));
        QCOMPARE(textOf(again), expected);
        // A failed save keeps the remembered name.
        QVERIFY(!composer.save(dir.filePath(QStringLiteral("no/such/c.mox"))));
        QCOMPARE(composer.fileName(), QFileInfo(dir.filePath(QStringLiteral("c.mox"))).absoluteFilePath());
    }

    void openUrl_data()
    {
        QTest::addColumn<bool>("tls");
        QTest::addColumn<bool>("capitals");
        QTest::addColumn<QString>("query");
        QTest::addColumn<int>("status");
        QTest::newRow("http") << false << false << QString() << 200;
        QTest::newRow("HTTPS in capitals") << true << true << QString() << 200;
        QTest::newRow("query dropped") << false << false << QStringLiteral("?a=1&b=2") << 200;
        QTest::newRow("error status") << false << false << QString() << 404;
        QTest::newRow("https error status") << true << false << QString() << 500;
    }

    void openUrl()
    {
        QFETCH(bool, tls);
        QFETCH(bool, capitals);
        QFETCH(QString, query);
        QFETCH(int, status);
        fileNodeServer server(tls);
        server.serve("/c.mox", pair, status);
        QString origin = server.origin();
        if (capitals)
            origin.replace(QStringLiteral("https"), QStringLiteral("HTTPS"));
        moxComposer composer;
        composer.download()->setCaCertificates({fileNodeServer::certificate()});
        const QStringList before = QDir::temp().entryList({QStringLiteral("moxComposer-*")});
        const bool opened = composer.open(QUrl(origin + QStringLiteral("/c.mox") + query));
        QCOMPARE(opened, status == 200);
        QCOMPARE(server.paths.value(0), QByteArray("/c.mox"));
        if (opened) {
            QCOMPARE(composer.scene()->root()->nodes().count(), 2);
            QFile::remove(composer.fileName());
        } else {
            QVERIFY(composer.scene()->root()->nodes().isEmpty());
            QCOMPARE(QDir::temp().entryList({QStringLiteral("moxComposer-*")}), before);
        }
    }

    // Without a port the mode's default port is asked; no server listens there here.
    void openUrlDefaultPort_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<int>("port");
        QTest::newRow("http") << QStringLiteral("http://127.0.0.1/c.mox") << 80;
        QTest::newRow("https") << QStringLiteral("HTTPS://127.0.0.1/c.mox") << 443;
    }

    void openUrlDefaultPort()
    {
        QFETCH(QString, url);
        QFETCH(int, port);
        QTcpSocket probe;
        probe.connectToHost(QHostAddress::LocalHost, quint16(port));
        if (probe.waitForConnected(500))
            QSKIP("a server listens on the default port");
        moxComposer composer;
        tstLogCapture log(moxLog::Warn);
        QVERIFY(!composer.open(QUrl(url)));
        QVERIFY(log.contains(QStringLiteral("Can't download composition")));
        QVERIFY(composer.fileName().isEmpty());
    }

    // A refused file: a shown widget says why and where in one box, a hidden one only logs; insert
    // says so the same way.
    void refusalBox_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("reason");
        QTest::newRow("not XML") << QByteArray("<!DOCTYPE mox>\n<mox>\n <node id=\"0\" type=\"integer\"\n</mox>\n")
                                 << QStringLiteral("not XML: ");
        QTest::newRow("header outside a control")
            << QByteArray("<!DOCTYPE mox>\n<mox>\n <header id=\"1\" type=\"ifHeader\"/>\n</mox>\n")
            << QStringLiteral("<header id=\"1\" type=\"ifHeader\"> at line 3 outside a control");
        QTest::newRow("blockid outside")
            << QByteArray("<!DOCTYPE mox>\n<mox>\n <node id=\"1\" type=\"if\"><block id=\"2\" blockid=\"7\"/></node>\n</mox>\n")
            << QStringLiteral("blockid 7 outside the 2 blocks of the control: <block id=\"2\"");
        QTest::newRow("too deep")
            << (QByteArray("<!DOCTYPE mox>\n<mox>\n") + QByteArray("<node type=\"composite\">").repeated(201) +
                QByteArray("</node>").repeated(201) + QByteArray("</mox>\n"))
            << QStringLiteral("nesting deeper than 200 at ");
        QTest::newRow("value that does not parse")
            << QByteArray("<!DOCTYPE mox>\n<mox>\n <node id=\"1\" type=\"real\"><value>1.5abc</value></node>\n</mox>\n")
            << QStringLiteral("value \"1.5abc\" of <node id=\"1\" type=\"real\"> at line 3 is not a real number");
    }

    void refusalBox()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("broken.mox"));
        writeFile(path, content);
        moxComposer composer;
        QStringList boxes;
        QTimer closer;
        closer.setInterval(0);
        connect(&closer, &QTimer::timeout, [&boxes] {
            for (QWidget *widget : QApplication::topLevelWidgets()) {
                auto *box = qobject_cast<QMessageBox *>(widget);
                if (box && box->isVisible()) {
                    boxes << box->text();
                    box->done(QMessageBox::Ok);
                }
            }
        });
        closer.start();
        moxComposerReader::setHeadless(false);
        QVERIFY(!composer.open(path));
        QVERIFY(boxes.isEmpty());
        composer.show();
        QVERIFY(!composer.open(path));
        QVERIFY(!composer.insert(path));
        moxComposerReader::setHeadless(true);
        closer.stop();
        QCOMPARE(boxes.count(), 2);
        for (const QString &box : qAsConst(boxes)) {
            QVERIFY2(box.startsWith(QStringLiteral("Can't open broken.mox: ") + reason), qPrintable(box));
            QVERIFY2(box.endsWith(QLatin1Char('.')), qPrintable(box));
        }
        if (content.contains("integer\"\n"))
            QVERIFY2(boxes.first().contains(QStringLiteral("at line 4")), qPrintable(boxes.first()));
        QVERIFY(composer.fileName().isEmpty());
    }

    void refusedDuringRun_data()
    {
        QTest::addColumn<bool>("notify");
        QTest::newRow("notify on") << true;
        QTest::newRow("notify off") << false;
    }

    void refusedDuringRun()
    {
        QFETCH(bool, notify);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("kept.mox"));
        writeFile(path, "old");
        moxComposer composer;
        QVERIFY(composer.setFactory(new tstWaitFactory));
        composer.evaluator()->setNotify(notify);
        QVERIFY(readInto(
            composer, QStringLiteral("<!DOCTYPE mox>\n<mox>\n <node id=\"0\" type=\"tstLeaf\"/>\n</mox>\n")));
        const QString before = textOf(composer);
        moxComposerSceneNode *item = composer.scene()->root()->nodes().first();
        composer.run();
        QVERIFY(composer.isRunning());
        {
            tstLogCapture log(moxLog::Warn);
            composer.run();
            composer.cont();
            composer.next();
            composer.step();
            composer.reset();
            QVERIFY(!composer.open(path));
            QVERIFY(!composer.insert(path));
            QVERIFY(!composer.save(path));
            QVERIFY(!composer.saveNode(composer.scene()->root(), path));
            moxComposerFactory other;
            QVERIFY(!composer.setFactory(&other));
            QVERIFY(log.contains(QStringLiteral("Composition is being evaluated, refusing")));
        }
        QVERIFY(dynamic_cast<tstWaitFactory *>(composer.factory()));
        QCOMPARE(composer.scene()->root()->nodes().first(), item);
        gate().release();
        composer.waitForEvaluation();
        QCOMPARE(dynamic_cast<tstLeaf *>(item->wrapee())->runs, 1);
        QCOMPARE(textOf(composer), before);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("old"));
    }

    // While a run goes on, every edit of the graph is refused with one Warn line and changes
    // nothing; the same edit goes through once the run is over.
    void editsRefusedDuringRun_data()
    {
        QTest::addColumn<QString>("edit");
        for (const char *edit : {"delete", "paste", "undo", "redo", "index", "clear"})
            QTest::newRow(edit) << QString::fromLatin1(edit);
    }

    void editsRefusedDuringRun()
    {
        QFETCH(QString, edit);
        moxComposer composer;
        QVERIFY(composer.setFactory(new tstWaitFactory));
        composer.evaluator()->setNotify(false);
        QVERIFY(readInto(
            composer, QStringLiteral("<!DOCTYPE mox>\n<mox>\n <node id=\"0\" type=\"tstLeaf\"/>\n</mox>\n")));
        moxComposerScene *scene = composer.scene();
        moxComposerStack *stack = composer.stack();
        // Two notes, the second undone: undo and redo both have a command to take.
        for (int i = 0; i < 2; ++i) {
            auto *note = new moxComposerStackCommandCreateNote;
            note->setScene(scene);
            note->setParent(scene->root());
            note->setPosition(QPointF(100 * i, 200));
            stack->push(note);
        }
        stack->undo();
        moxComposerSceneNode *item = scene->root()->nodes().first();
        item->setSelected(true);
        auto key = [scene](int key) {
            QKeyEvent press(QEvent::KeyPress, key, Qt::ControlModifier);
            QCoreApplication::sendEvent(scene, &press);
        };
        auto attempt = [&] {
            if (edit == QLatin1String("delete")) {
                key(Qt::Key_Delete);
            } else if (edit == QLatin1String("paste")) {
                key(Qt::Key_C);
                key(Qt::Key_V);
            } else if (edit == QLatin1String("undo")) {
                stack->undo();
            } else if (edit == QLatin1String("redo")) {
                stack->redo();
            } else if (edit == QLatin1String("index")) {
                stack->setIndex(0);
            } else {
                scene->clear();
            }
        };
        const QString before = textOf(composer);
        composer.run();
        struct Opening {
            moxComposer &composer;
            bool open = false;
            void operator()()
            {
                if (!open)
                    gate().release();
                open = true;
                composer.waitForEvaluation();
            }
            ~Opening() { (*this)(); }
        } opening{composer};
        QVERIFY(composer.isRunning());
        {
            tstLogCapture log(moxLog::Warn);
            attempt();
            const QStringList lines = log.messages();
            QCOMPARE(lines.count(), 1);
            QVERIFY2(lines.first().contains(QStringLiteral("Composition is being evaluated, refusing the edit")),
                     qPrintable(lines.first()));
        }
        QCOMPARE(textOf(composer), before);
        QCOMPARE(stack->count(), 2);
        QCOMPARE(stack->index(), 1);
        QCOMPARE(scene->root()->nodes().first(), item);
        opening();
        QCOMPARE(dynamic_cast<tstLeaf *>(item->wrapee())->runs, 1);
        attempt();
        QVERIFY(textOf(composer) != before);
    }

    // The history list sets the stack's index through QUndoStack itself: while edits are refused
    // its clicks are swallowed, with the stack's Warn line.
    void historyClickRefusedDuringRun()
    {
        moxComposerStack stack;
        bool evaluating = false;
        stack.setEvaluating([&evaluating] { return evaluating; });
        auto *command = new moxComposerStackCommand;
        command->setText(QStringLiteral("edit"));
        stack.push(command);
        QCOMPARE(stack.index(), 1);
        moxComposerStackView view;
        view.setStack(&stack);
        view.resize(200, 200);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        const QPoint empty = view.view()->visualRect(view.view()->model()->index(0, 0)).center();
        evaluating = true;
        {
            tstLogCapture log(moxLog::Warn);
            QTest::mouseClick(view.view()->viewport(), Qt::LeftButton, {}, empty);
            QVERIFY(log.contains(QStringLiteral("Composition is being evaluated, refusing the edit")));
        }
        QCOMPARE(stack.index(), 1);
        evaluating = false;
        QTest::mouseClick(view.view()->viewport(), Qt::LeftButton, {}, empty);
        QCOMPARE(stack.index(), 0);
    }

    // A run whose worker waits for the GUI thread at a view leaf: destroying the composer, or
    // waiting for the run, must end. A watchdog ends the program instead of letting it hang.
    void viewLeafDuringClose_data()
    {
        QTest::addColumn<bool>("destroy");
        QTest::newRow("composer destroyed") << true;
        QTest::newRow("run waited for") << false;
    }

    void viewLeafDuringClose()
    {
        QFETCH(bool, destroy);
        registerRecorders();
        struct Watchdog {
            std::atomic<bool> done{false};
            std::thread thread{[this] {
                for (int i = 0; i < 1200 && !done; ++i)
                    std::this_thread::sleep_for(std::chrono::milliseconds(50));
                if (!done) {
                    std::fprintf(stderr, "FAIL: the GUI thread and the worker wait for each other\n");
                    std::_Exit(3);
                }
            }};
            ~Watchdog()
            {
                done = true;
                thread.join();
            }
        } watchdog;
        auto *composer = new moxComposer;
        QVERIFY(readInto(*composer, QStringLiteral("<!DOCTYPE mox>\n<mox>\n <node id=\"0\" type=\"view\">"
                                                   "<implementation>tstRecordView</implementation></node>\n</mox>\n")));
        composer->evaluator()->setNotify(false);
        composer->run();
        // No events are processed: the worker reaches the view and waits for this thread.
        QThread::msleep(300);
        QVERIFY(composer->isRunning());
        if (destroy) {
            delete composer;
            return;
        }
        composer->waitForEvaluation();
        QVERIFY(!composer->isRunning());
        delete composer;
    }

    void resetGivesFreshNodes()
    {
        moxComposer composer;
        QVERIFY(readInto(composer, QString::fromLatin1(pair)));
        composer.run();
        composer.waitForEvaluation();
        const QString before = textOf(composer);
        moxComposerNode *former = composer.scene()->root()->nodes().first()->wrapee();
        composer.reset();
        QCOMPARE(textOf(composer), before);
        QVERIFY(composer.scene()->root()->nodes().first()->wrapee() != former);
        QCOMPARE(composer.evaluator()->queued(), 0);
    }

    // Values, loggers and an If read from a file, run through the widget and written.
    void endToEnd()
    {
        QTemporaryDir dir;
        const QString in = dir.filePath(QStringLiteral("in.mox"));
        auto edge = [](int from, int to) {
            return QByteArray("  <edge><source node=\"") + QByteArray::number(from) +
                   "\" id=\"0\" type=\"output\"/><destination node=\"" + QByteArray::number(to) +
                   "\" id=\"0\" type=\"input\"/></edge>\n";
        };
        writeFile(in, "<!DOCTYPE mox>\n<mox>\n"
                      " <node x=\"0\" y=\"0\" id=\"0\" type=\"boolean\"><value>true</value></node>\n"
                      " <node x=\"200\" y=\"0\" id=\"1\" type=\"if\" w=\"404\" h=\"300\">\n"
                      "  <header id=\"2\"/>\n"
                      "  <block id=\"3\" blockid=\"0\" title=\"Then\" w=\"200\" h=\"200\">\n"
                      "   <node id=\"4\" type=\"string\"><value>hello from the then block</value></node>\n"
                      "   <node x=\"20\" y=\"60\" id=\"5\" type=\"logger\"/>\n" +
                          edge(4, 5) +
                          "  </block>\n"
                          "  <block id=\"6\" blockid=\"1\" title=\"Else\" w=\"200\" h=\"200\">\n"
                          "   <node id=\"7\" type=\"string\"><value>not this one</value></node>\n"
                          "   <node x=\"20\" y=\"60\" id=\"8\" type=\"logger\"/>\n" +
                          edge(7, 8) +
                          "  </block>\n"
                          "  <footer id=\"9\"/>\n"
                          " </node>\n"
                          " <node x=\"0\" y=\"400\" id=\"10\" type=\"real\"><value>2.5</value></node>\n"
                          " <node x=\"250\" y=\"400\" id=\"11\" type=\"logger\"/>\n"
                          " <edge><source node=\"0\" id=\"0\" type=\"output\"/>"
                          "<destination node=\"2\" id=\"0\" type=\"input\"/></edge>\n" +
                          edge(10, 11) + "</mox>\n");
        moxComposer composer;
        QVERIFY(composer.open(in));
        QCOMPARE(composer.scene()->root()->nodes().count(), 4);
        QCOMPARE(composer.scene()->root()->edges().count(), 2);
        tstLogCapture log(moxLog::Info);
        composer.run();
        composer.waitForEvaluation();
        const QString lines = log.messages().join(QLatin1Char('\n'));
        QVERIFY2(lines.contains(QStringLiteral("hello from the then block")), qPrintable(lines));
        QVERIFY2(!lines.contains(QStringLiteral("not this one")), qPrintable(lines));
        QVERIFY2(lines.contains(QStringLiteral("2.5")), qPrintable(lines));
        const QString out = dir.filePath(QStringLiteral("out.mox"));
        QVERIFY(composer.save(out, moxComposerWriter::Compressed));
        moxComposer back;
        QVERIFY(back.open(out));
        const QString text = textOf(back);
        QCOMPARE(text, textOf(composer));
        QVERIFY(text.contains(QStringLiteral("<value>hello from the then block</value>")));
        QVERIFY(text.contains(QStringLiteral("title=\"Then\" type=\"")));
    }

    void picture()
    {
        moxComposer composer;
        QVERIFY(readInto(composer, QString::fromLatin1(pair)));
        moxComposerReader reader;
        reader.setFactory(composer.factory());
        reader.setScene(composer.scene());
        reader.setGraph(composer.graph());
        QVERIFY(reader.readString(
            QStringLiteral(
                "<!DOCTYPE mox>\n<mox>\n"
                " <note x=\"120\" y=\"200\" w=\"200\" h=\"80\">A small composition</note>\n"
                " <node x=\"0\" y=\"260\" id=\"0\" type=\"if\" w=\"204\" h=\"300\">"
                "<block blockid=\"0\" title=\"True\"/><block blockid=\"1\" title=\"False\"/></node>\n"
                "</mox>\n"),
            true, true));
        composer.resize(900, 600);
        composer.show();
        composer.compass()->resize(240, 160);
        composer.compass()->show();
        QVERIFY(QTest::qWaitForWindowExposed(&composer));
        const QString target = QStringLiteral(KELVARA_SHOTS_DIR);
        QDir().mkpath(target);
        QVERIFY(composer.grab().save(target + QStringLiteral("/composer.png")));
        QVERIFY(composer.compass()->grab().save(target + QStringLiteral("/composer-compass.png")));
    }
};

QTEST_MAIN(tst_composer)
#include "tst_composer.moc"
