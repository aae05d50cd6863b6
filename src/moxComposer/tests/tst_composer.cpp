// The composer widget: names, URLs, evaluation guard, reset, an end-to-end run and a picture.

#include "fileFixtures.h"
#include "fileNodeServer.h"
#include "graphFixtures.h"
#include "transmitterFixtures.h"

#include <moxComposer/moxComposer>
#include <moxComposer/moxComposerCompass>
#include <moxComposer/moxComposerDownload>
#include <moxComposer/moxComposerEvaluator>
#include <moxComposer/moxComposerSceneNote>
#include <moxComposer/moxComposerView>

#include <QDir>
#include <QSemaphore>
#include <QTemporaryDir>
#include <QtTest>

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

    // Values, a logger and a control read from a file, run through the widget and written.
    void endToEnd()
    {
        QTemporaryDir dir;
        const QString in = dir.filePath(QStringLiteral("in.mox"));
        writeFile(
            in, "<!DOCTYPE mox>\n<mox>\n"
                " <node x=\"0\" y=\"0\" id=\"0\" type=\"string\"><value>hello from the file</value></node>\n"
                " <node x=\"250\" y=\"0\" id=\"1\" type=\"logger\"/>\n"
                " <node x=\"0\" y=\"120\" id=\"2\" type=\"real\"><value>2.5</value></node>\n"
                " <node x=\"250\" y=\"120\" id=\"3\" type=\"logger\"/>\n"
                " <edge><source node=\"0\" id=\"0\" type=\"output\"/><destination node=\"1\" id=\"0\" "
                "type=\"input\"/></edge>\n"
                " <edge><source node=\"2\" id=\"0\" type=\"output\"/><destination node=\"3\" id=\"0\" "
                "type=\"input\"/></edge>\n"
                "</mox>\n");
        moxComposer composer;
        QVERIFY(composer.open(in));
        tstFiles control; // the For's element, as the writer gives it
        control.add(QStringLiteral("for"));
        QVERIFY(composer.insert(in));
        tstLogCapture log(moxLog::Info);
        composer.run();
        composer.waitForEvaluation();
        QVERIFY2(log.contains(QStringLiteral("hello from the file")), qPrintable(log.messages().join('\n')));
        QVERIFY(log.contains(QStringLiteral("2.5")));
        const QString out = dir.filePath(QStringLiteral("out.mox"));
        QVERIFY(composer.save(out));
        moxComposer back;
        QVERIFY(back.open(out));
        QCOMPARE(textOf(back), textOf(composer));
        QCOMPARE(back.scene()->root()->nodes().count(), 5);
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
