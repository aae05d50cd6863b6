// The File node: plain names, the view-name lookup, and downloads from HTTP and HTTPS servers on
// 127.0.0.1 (suffix, path encoding, query, credentials, failures).

#include "fileNodeServer.h"
#include "nodeFixtures.h"

#include <moxComposer/moxComposerNodeFile>

#include <QtTest>

#include <memory>

namespace {
// Lists the node's download files in the temporary directory. Callers compare a list from before
// with one from after, so files already lying there do no harm.
QStringList leftovers()
{
    return QDir::temp().entryList({QStringLiteral("moxComposerNodeFile-*")}, QDir::Files);
}

// Returns what the node published on output 0, or null when it published nothing, as after a
// failed download.
QString *fileOutput(moxComposerNodeFile &node)
{
    return published<QString>(&node, 0);
}

// Sets the input text and links the emitter only while the receiver is empty, so a second call for
// the same node changes the value without linking again. The emitter gets the address of the
// caller's text, which must therefore outlive the node's runs. A failed QVERIFY here leaves only
// this helper, not the test that called it.
void feed(moxComposerNodeFile &node, moxComposerTransmitterEmitter<QString> &emitter, QString &text,
          const QString &value)
{
    text = value;
    emitter.setData(&text);
    if (input(&node, 0) && static_cast<moxComposerTransmitterReceiver<QString> *>(input(&node, 0))->isEmpty())
        QVERIFY(link(&emitter, input(&node, 0)));
}
} // namespace

class tst_fileNode : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before the other slots. viewName() later asks the view factory for "tstRecordView"
    // by name.
    void initTestCase()
    {
        moxComposerRegisterMetaTypes();
        registerRecorders();
    }

    void plainName();
    void viewName();
    void download_data();
    void download();
    void upperCaseSchemeNotDownloaded();
    void failures_data();
    void failures();
    void invalidPath();
    void unwritableTemporaryDirectory();
};

// The node's own value is used while nothing is linked. A linked input then wins over it and also
// replaces the stored value, so value() gives "input.csv" and not "typed.csv" afterwards.
void tst_fileNode::plainName()
{
    moxComposerNodeFile node;
    node.setValue(QStringLiteral("typed.csv"));
    node.run();
    QCOMPARE(*fileOutput(node), QStringLiteral("typed.csv"));

    moxComposerTransmitterEmitter<QString> name;
    QString text;
    feed(node, name, text, QStringLiteral("input.csv"));
    node.run();
    QCOMPARE(*fileOutput(node), QStringLiteral("input.csv"));
    QCOMPARE(node.value(), QStringLiteral("input.csv"));
}

void tst_fileNode::viewName()
{
    // The view is registered under the name "notes" in a factory shared by the whole process, so
    // the last line of the test removes it again.
    moxAbstractView *view =
        moxAbstractViewFactory::instance()->create(QStringLiteral("tstRecordView"), QStringLiteral("notes"));
    QVERIFY(view);
    moxComposerNodeFile node;
    moxComposerTransmitterEmitter<QString> name;
    QString text;
    feed(node, name, text, QStringLiteral("notes"));
    node.run();
    QCOMPARE(*fileOutput(node), QStringLiteral("content of notes"));

    // setValue() looks the name up at once: value() already gives the view's content with no run()
    // in between.
    node.setValue(QStringLiteral("notes"));
    QCOMPARE(node.value(), QStringLiteral("content of notes"));
    moxAbstractViewFactory::instance()->remove(QStringLiteral("notes"));
}

// The column "served" is the path the server must have been asked for, already encoded, and
// "warnings" is the full list of log lines expected. An empty "authorization" means the header
// must be absent.
void tst_fileNode::download_data()
{
    QTest::addColumn<bool>("tls");
    QTest::addColumn<QString>("userInfo");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QByteArray>("served");
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<QByteArray>("authorization");
    QTest::addColumn<QStringList>("warnings");

    const QByteArray basic = "Authorization: Basic " + QByteArray("user:s3cret").toBase64();
    const QStringList none;
    QTest::newRow("https, suffix kept, no query")
        << true << ""
        << "/dir/prices.csv?day=1" << QByteArray("/dir/prices.csv") << ".csv" << QByteArray() << none;
    // The suffix runs from the first dot of the file name, so data.tar.gz gives ".tar.gz" and not
    // ".gz".
    QTest::newRow("https, credentials sent")
        << true << "user:s3cret@"
        << "/data.tar.gz" << QByteArray("/data.tar.gz") << ".tar.gz" << basic << none;
    QTest::newRow("http, credentials dropped")
        << false << "user:s3cret@"
        << "/data.txt" << QByteArray("/data.txt") << ".txt" << QByteArray()
        << QStringList{
               "WARN  - Not sending the user name and password of a plain HTTP address to \"127.0.0.1\" "};
    // The blank in the directory name is sent as %20. A name without a dot leaves the downloaded
    // file without one too.
    QTest::newRow("http, encoded path, no suffix")
        << false << ""
        << "/my dir/plain" << QByteArray("/my%20dir/plain") << "" << QByteArray() << none;
    QTest::newRow("http, kept characters")
        << false << ""
        << "/a(1)+b;c=d,e@f!.csv" << QByteArray("/a(1)+b;c=d,e@f!.csv") << ".csv" << QByteArray() << none;
    // An already encoded %25 stays as it is and does not become %2525, while the blank beside it
    // is still turned into %20.
    QTest::newRow("http, encoded percent kept once")
        << false << ""
        << "/50%25 off.csv" << QByteArray("/50%25%20off.csv") << ".csv" << QByteArray() << none;
}

// Runs one download against a local server, then checks the requested path, the file, the request
// head and the log in turn.
void tst_fileNode::download()
{
    QFETCH(bool, tls);
    QFETCH(QString, userInfo);
    QFETCH(QString, path);
    QFETCH(QByteArray, served);
    QFETCH(QString, suffix);
    QFETCH(QByteArray, authorization);
    QFETCH(QStringList, warnings);

    fileNodeServer server(tls);
    server.serve(served, "day;price\n1;20.5\n");
    moxComposerNodeFile node;
    node.setCaCertificates({fileNodeServer::certificate()});
    node.setTimeout(10000);
    moxComposerTransmitterEmitter<QString> name;
    QString text;
    const QString origin = server.origin();
    // Puts the user info between scheme and host: section 0 of the origin is the part before "//",
    // such as "https:", and section 1 is the host with its port.
    const QString url = origin.section(QStringLiteral("//"), 0, 0) + QStringLiteral("//") + userInfo +
                        origin.section(QStringLiteral("//"), 1) + path;
    feed(node, name, text, url);

    tstLogCapture log(moxLog::Warn);
    node.run();
    // Comparing the whole list also shows that there was exactly one request.
    QCOMPARE(server.paths, QList<QByteArray>{served});
    QString *file = fileOutput(node);
    QVERIFY(file);
    QVERIFY2(QFileInfo(*file).isAbsolute(), qPrintable(*file));
    QCOMPARE(QFileInfo(*file).fileName().endsWith(suffix), true);
    // endsWith() holds for an empty suffix whatever the name is, so this case needs a check of its
    // own.
    if (suffix.isEmpty())
        QVERIFY(!QFileInfo(*file).fileName().contains(QLatin1Char('.')));
    QFile downloaded(*file);
    QVERIFY(downloaded.open(QIODevice::ReadOnly));
    QCOMPARE(downloaded.readAll(), QByteArray("day;price\n1;20.5\n"));
    downloaded.close();
    // The downloaded file outlives the run, so the test deletes it. Left behind, it would show up
    // in leftovers().
    QVERIFY(QFile::remove(*file));

    const QByteArray head = server.heads.value(0);
    if (authorization.isEmpty())
        QVERIFY(!head.contains("Authorization"));
    else
        QVERIFY2(head.contains(authorization), head.constData());
    QCOMPARE(log.messages(), warnings);
}

void tst_fileNode::upperCaseSchemeNotDownloaded()
{
    fileNodeServer server(false);
    server.serve("/x.csv", "x");
    moxComposerNodeFile node;
    moxComposerTransmitterEmitter<QString> name;
    QString text;
    const QString url = QStringLiteral("HTTP://127.0.0.1:%1/x.csv").arg(server.serverPort());
    feed(node, name, text, url);
    node.run();
    QCOMPARE(*fileOutput(node), url);
    // Gives a pending connection the chance to reach the server before the count is checked.
    QCoreApplication::processEvents();
    QCOMPARE(server.connections, 0);
}

void tst_fileNode::failures_data()
{
    QTest::addColumn<bool>("tls");
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("reason");
    QTest::newRow("http, error status") << false << "status"
                                        << "HTTP status 404";
    QTest::newRow("https, error status") << true << "status"
                                         << "HTTP status 404";
    QTest::newRow("http, silent server") << false << "silent"
                                         << "no answer within 300 ms";
    QTest::newRow("https, silent server") << true << "silent"
                                          << "no answer within 300 ms";
    // The empty reason is contained in any line, so for this row only the start of the message is
    // checked.
    QTest::newRow("nothing listening") << false << "closed"
                                       << "";
}

void tst_fileNode::failures()
{
    QFETCH(bool, tls);
    QFETCH(QString, mode);
    QFETCH(QString, reason);

    auto server = std::make_unique<fileNodeServer>(tls);
    server->silence("/quiet.csv");
    server->serve("/good.csv", "good");
    // The origin holds the port and is read before the "closed" mode shuts the server down.
    const QString origin = server->origin();
    // The server was given no answer for /missing.csv, which leads to the 404 rows. /quiet.csv is
    // the path it was told to keep silent on.
    const QString url = origin + (mode == QLatin1String("silent") ? "/quiet.csv" : "/missing.csv");
    if (mode == QLatin1String("closed"))
        server->close();
    moxComposerNodeFile node;
    node.setCaCertificates({fileNodeServer::certificate()});
    // The silent rows expect this same number in their message, "no answer within 300 ms".
    node.setTimeout(300);
    moxComposerTransmitterEmitter<QString> name;
    QString text;
    const QStringList before = leftovers();

    // A value from an earlier run does not survive the failure.
    feed(node, name, text, QStringLiteral("earlier.csv"));
    node.run();
    QVERIFY(fileOutput(node));
    feed(node, name, text, url);
    tstLogCapture log(moxLog::Error);
    node.run();
    QCOMPARE(fileOutput(node), nullptr);
    // One failed download logs exactly one Error line, which names the address and the reason.
    QCOMPARE(log.messages().count(), 1);
    const QString line = log.messages().value(0);
    QVERIFY2(line.startsWith(QStringLiteral("ERROR - Unable to download \"") + url + "\""), qPrintable(line));
    QVERIFY2(line.contains(reason), qPrintable(line));
    QCOMPARE(leftovers(), before);

    // The same node must work again on its next run. With the server closed there is nothing to
    // fetch from, so that mode stops here.
    if (mode != QLatin1String("closed")) {
        feed(node, name, text, origin + "/good.csv");
        node.run();
        QVERIFY(fileOutput(node));
        QVERIFY(QFile::remove(*fileOutput(node)));
    }
}

// An address without a path is published as a plain name, and no temporary file is made for it.
void tst_fileNode::invalidPath()
{
    moxComposerNodeFile node;
    moxComposerTransmitterEmitter<QString> name;
    QString text;
    const QStringList before = leftovers();
    feed(node, name, text, QStringLiteral("http://127.0.0.1:1"));
    // The whole text must match, including the method's signature, and the test fails if the
    // message does not come. Renaming the method or changing its parameters means changing this
    // line.
    QTest::ignoreMessage(QtDebugMsg,
                         "void moxComposerNodeFilePrivate::download(const QUrl&) Invalid path \"\"");
    node.run();
    QCOMPARE(*fileOutput(node), QStringLiteral("http://127.0.0.1:1"));
    QCOMPARE(leftovers(), before);
}

void tst_fileNode::unwritableTemporaryDirectory()
{
    fileNodeServer server(false);
    server.serve("/x.csv", "x");
    const QByteArray former = qgetenv("TMPDIR");
    qputenv("TMPDIR", "/nonexistent/moxComposer");
    moxComposerNodeFile node;
    moxComposerTransmitterEmitter<QString> name;
    QString text;
    const QString url = server.origin() + "/x.csv";
    feed(node, name, text, url);
    QTest::ignoreMessage(QtDebugMsg, "void moxComposerNodeFilePrivate::download(const QUrl&) Unable to file for saving");
    node.run();
    // The former directory is put back before any check, because a failing check returns from the
    // test and would leave the bad one set for whatever runs next.
    qputenv("TMPDIR", former);
    QCOMPARE(*fileOutput(node), url);
    // No connection at all shows that the file is opened before anything is requested from the
    // server.
    QCOMPARE(server.connections, 0);
    // Nothing lands in the current directory either.
    QCOMPARE(QDir::current().entryList({QStringLiteral("moxComposerNodeFile-*")}, QDir::Files), QStringList());
}

QTEST_MAIN(tst_fileNode)
#include "tst_fileNode.moc"
