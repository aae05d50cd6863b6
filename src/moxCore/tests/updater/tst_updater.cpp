/*
 * Drives the updater from version document to installer against a local HTTPS server, with the
 * user's answers fed from a buffer. A data-driven test typically prepares the server's responses,
 * builds a Run with an address and answers, waits for it to finish, and compares the final state.
 * The server's request log then shows how far the updater went, for instance that a declined
 * update downloads nothing. Server and updater share one thread, so both advance only while
 * Run::wait() processes events.
 */
#include "testHttpsServer.h"

#include <moxCore/moxUpdater>

#include <QBuffer>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFileInfo>
#include <QSslSocket>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Writes "installed" into the file named by its first argument, so the existence of that file
// proves that the script ran.
const QByteArray installer = "#!/bin/sh\necho installed > \"$1\"\n";

QString sha256(const QByteArray &bytes)
{
    // toHex() gives lower-case digits, which is why the install rows build the upper-case variant
    // separately.
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

// Runs an updater against the given address with the given answers until it has finished.
struct Run
{
    // Declared before the updater, so it is destroyed after it: the updater holds a pointer to
    // this buffer as its input.
    QBuffer answers;
    moxUpdater updater;

    // With trusted set to false the test certificate is not handed to the updater, so the
    // connection to the test server must fail.
    Run(const QString &url, const QByteArray &input, bool trusted = true) : updater(QUrl(url))
    {
        answers.setData(input);
        answers.open(QIODevice::ReadOnly);
        updater.setInput(&answers);
        updater.setTimeout(10000);
        if (trusted)
            updater.setCaCertificates({testHttpsServer::certificate()});
    }

    bool wait()
    {
        // Processes events while waiting, which the server needs to answer at all. The limit is
        // twice the value given to setTimeout(), which leaves room for the updater to report a
        // stalled request itself.
        return QTest::qWaitFor([this] { return updater.isFinished(); }, 20000);
    }
};

} // namespace

// Lets the enum be used as a test data column and be fetched with QFETCH.
Q_DECLARE_METATYPE(moxUpdater::State)

class tst_updater : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void compareVersions_data();
    void compareVersions();

    void versionSelection_data();
    void versionSelection();

    void install_data();
    void install();
    void downloadLivesInPrivateDirectory();

    void networkError_data();
    void networkError();

    void plainHttpRefused_data();
    void plainHttpRefused();
    void upperCaseScheme();
    void redirectWithinHttps();
};

// Without TLS support or a readable certificate and key the other tests would fail in confusing
// ways; a failure here stops the whole run at once.
void tst_updater::initTestCase()
{
    QVERIFY2(QSslSocket::supportsSsl(), "Qt has no TLS backend on this machine");
    QVERIFY(!testHttpsServer::certificate().isNull());
    QVERIFY(!testHttpsServer::key().isNull());
}

void tst_updater::init()
{
    QCoreApplication::setApplicationVersion("1.9");
}

void tst_updater::compareVersions_data()
{
    QTest::addColumn<QString>("left");
    QTest::addColumn<QString>("right");
    QTest::addColumn<int>("order");
    QTest::addColumn<bool>("valid");

    QTest::newRow("1.10 above 1.9") << "1.10"
                                    << "1.9" << 1 << true;
    QTest::newRow("1.9 below 1.10") << "1.9"
                                    << "1.10" << -1 << true;
    QTest::newRow("missing components are 0") << "1.0"
                                              << "1" << 0 << true;
    QTest::newRow("first component decides") << "2"
                                             << "1.99.99" << 1 << true;
    QTest::newRow("third component") << "1.0.1"
                                     << "1.0" << 1 << true;
    QTest::newRow("leading zeros") << "1.02"
                                   << "1.2" << 0 << true;
    // For malformed versions the result is 0 and the flag is false, so 0 alone does not mean that
    // two versions are equal.
    QTest::newRow("empty") << ""
                           << "1" << 0 << false;
    QTest::newRow("letters") << "1.a"
                             << "1" << 0 << false;
    QTest::newRow("empty component") << "1..2"
                                     << "1.2" << 0 << false;
    // A sign is refused even though a number parser would commonly accept it; components are
    // digits only.
    QTest::newRow("sign") << "+1"
                          << "1" << 0 << false;
}

void tst_updater::compareVersions()
{
    QFETCH(QString, left);
    QFETCH(QString, right);
    QFETCH(int, order);
    QFETCH(bool, valid);
    // Starts as the opposite of the expected value, so the check below fails if compareVersions()
    // does not write the flag.
    bool ok = !valid;
    QCOMPARE(moxUpdater::compareVersions(left, right, &ok), order);
    QCOMPARE(ok, valid);
}

void tst_updater::versionSelection_data()
{
    QTest::addColumn<QByteArray>("document");
    QTest::addColumn<moxUpdater::State>("state");
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("checksum");

    QTest::newRow("own version only")
        << QByteArray("<updates><release version=\"1.9\">https://127.0.0.1/a</release></updates>")
        << moxUpdater::UpToDate << ""
        << "";
    QTest::newRow("older version only")
        << QByteArray("<updates><release version=\"1.8.5\">https://127.0.0.1/a</release></updates>")
        << moxUpdater::UpToDate << ""
        << "";
    // As text "1.10" would sort below "1.9"; the components must be compared as numbers. The
    // checksum also comes back in lower case: "AB12" becomes "ab12".
    QTest::newRow("1.10 is newer than 1.9")
        << QByteArray(
               "<updates><release version=\"1.10\" sha256=\"AB12\">https://127.0.0.1/a</release></updates>")
        << moxUpdater::UpdateDeclined << "https://127.0.0.1/a"
        << "ab12";
    // Among several newer releases the last one in the document is chosen, not the highest: 1.11
    // follows 2.0 and wins.
    QTest::newRow("later of two newer ones")
        << QByteArray("<u><r version=\"2.0\" sha256=\"01\">https://127.0.0.1/two</r>"
                      "<r version=\"1.11\" sha256=\"02\">https://127.0.0.1/eleven</r></u>")
        << moxUpdater::UpdateDeclined << "https://127.0.0.1/eleven"
        << "02";
    // An older release that comes later does not displace the newer one already found.
    QTest::newRow("newer one before an older one")
        << QByteArray("<u><r version=\"3\" sha256=\"03\">https://127.0.0.1/three</r>"
                      "<r version=\"1.0\" sha256=\"04\">https://127.0.0.1/one</r></u>")
        << moxUpdater::UpdateDeclined << "https://127.0.0.1/three"
        << "03";
    // The outer element has version 5 but no text right after its start tag, so it offers no
    // address. The inner one with version 4 is taken, and the spaces around its address are
    // trimmed.
    QTest::newRow("element names ignored, nested candidate")
        << QByteArray("<a version=\"5\"><b version=\"4\" sha256=\"05\"> https://127.0.0.1/four </b></a>")
        << moxUpdater::UpdateDeclined << "https://127.0.0.1/four"
        << "05";
    // The address must follow the start tag that carries the version; text inside a child element
    // without a version does not count.
    QTest::newRow("no text after the start tag")
        << QByteArray("<u><r version=\"2\"><url>https://127.0.0.1/x</url></r></u>") << moxUpdater::UpToDate
        << ""
        << "";
    QTest::newRow("version that is no number")
        << QByteArray("<u><r version=\"beta\">https://127.0.0.1/x</r></u>") << moxUpdater::UpToDate << ""
        << "";
    QTest::newRow("relative address") << QByteArray("<u><r version=\"2\" sha256=\"06\">files/new.bin</r></u>")
                                      << moxUpdater::UpdateDeclined << "files/new.bin"
                                      << "06";
    // The mismatched end tag comes after a usable newer release, yet the whole check fails and no
    // address is kept.
    QTest::newRow("broken document") << QByteArray("<u><r version=\"2\">https://127.0.0.1/x</u>")
                                     << moxUpdater::Failed << ""
                                     << "";
    QTest::newRow("empty document") << QByteArray() << moxUpdater::Failed << ""
                                    << "";
}

void tst_updater::versionSelection()
{
    QFETCH(QByteArray, document);
    QFETCH(moxUpdater::State, state);
    QFETCH(QString, address);
    QFETCH(QString, checksum);

    testHttpsServer server;
    server.serve("/version.xml", document);
    // The single "n" declines the download, so rows with a newer version end in UpdateDeclined
    // with the chosen address and checksum still readable.
    Run run(server.url("/version.xml"), "n\n");
    QVERIFY(run.wait());
    QCOMPARE(run.updater.state(), state);
    // The port is known only at run time, so the data row holds the relative form. "files/new.bin"
    // is resolved against "/version.xml" and becomes "/files/new.bin" on the same server.
    if (address.startsWith("files/"))
        address = server.url("/" + address);
    QCOMPARE(run.updater.downloadUrl().toString(), address);
    QCOMPARE(run.updater.checksum(), checksum);
    // Declining the download sends no further request.
    QCOMPARE(server.requests, QStringList{"/version.xml"});
    QVERIFY(run.updater.downloadedFile().isEmpty());
}

void tst_updater::install_data()
{
    QTest::addColumn<QString>("sum");
    QTest::addColumn<QByteArray>("answers");
    QTest::addColumn<moxUpdater::State>("state");
    QTest::addColumn<bool>("ran");

    const QString good = sha256(installer);
    QTest::newRow("matching checksum") << good << QByteArray("y\ny\n") << moxUpdater::Installed << true;
    QTest::newRow("upper-case checksum")
        << good.toUpper() << QByteArray("y\ny\n") << moxUpdater::Installed << true;
    // Both questions are answered with yes here, so only the checksum can keep the installer from
    // running.
    QTest::newRow("checksum mismatch")
        << sha256("something else") << QByteArray("y\ny\n") << moxUpdater::Failed << false;
    // A null string makes install() leave out the sha256 attribute altogether. A release without a
    // checksum is never run, even with both answers given as yes.
    QTest::newRow("no checksum") << QString() << QByteArray("y\ny\n") << moxUpdater::Failed << false;
    QTest::newRow("install declined") << good << QByteArray("y\nn\n") << moxUpdater::InstallDeclined << false;
    // Only the lower-case "y" agrees; there is no second answer because the updater stops at the
    // first question.
    QTest::newRow("capital Y declines") << good << QByteArray("Y\n") << moxUpdater::UpdateDeclined << false;
    // Input that ends without an answer counts as a no.
    QTest::newRow("no answer") << good << QByteArray() << moxUpdater::UpdateDeclined << false;
}

void tst_updater::install()
{
    QFETCH(QString, sum);
    QFETCH(QByteArray, answers);
    QFETCH(moxUpdater::State, state);
    QFETCH(bool, ran);

    testHttpsServer server;
    const QString attribute = sum.isNull() ? QString() : QString(" sha256=\"%1\"").arg(sum);
    server.serve("/version.xml", QString("<updates><release version=\"2.0\"%1>%2</release></updates>")
                                     .arg(attribute, server.url("/kelvara-2.0.sh"))
                                     .toUtf8());
    server.serve("/kelvara-2.0.sh", installer);

    QTemporaryDir scratch;
    QVERIFY(scratch.isValid());
    const QString marker = scratch.filePath("marker");
    Run run(server.url("/version.xml"), answers);
    // Reaches the installer script as its first argument, the file it writes to.
    run.updater.setInstallArguments({marker});
    QVERIFY(run.wait());
    QCOMPARE(run.updater.state(), state);
    QCOMPARE(QFileInfo::exists(marker), ran);
    if (state == moxUpdater::Failed)
        QVERIFY(!run.updater.errorString().isEmpty());
    // The first answer alone decides on the download: two requests are the version document and
    // the installer. The rows with a wrong or missing checksum also expect two, so they fail after
    // the download and not before it.
    const bool downloaded = answers.startsWith("y\n");
    QCOMPARE(server.requests.size(), downloaded ? 2 : 1);
}

void tst_updater::downloadLivesInPrivateDirectory()
{
    testHttpsServer server;
    server.serve("/version.xml", QString("<u><r version=\"2\" sha256=\"%1\">%2</r></u>")
                                     .arg(sha256(installer), server.url("/new.sh"))
                                     .toUtf8());
    server.serve("/new.sh", installer);
    QString file;
    {
        // Agreeing to the download and declining the install leaves a finished file that can be
        // examined.
        Run run(server.url("/version.xml"), "y\nn\n");
        QVERIFY(run.wait());
        QCOMPARE(run.updater.state(), moxUpdater::InstallDeclined);
        file = run.updater.downloadedFile();
        QVERIFY(!file.isEmpty());
        QCOMPARE(QFileInfo(file).size(), qint64(installer.size()));
        QVERIFY(file != "/tmp/bin");
        const QFileInfo directory(QFileInfo(file).absolutePath());
        // Group and others must have neither read nor write permission on the directory that holds
        // the download.
        QCOMPARE(directory.permissions() &
                     (QFile::ReadOther | QFile::WriteOther | QFile::ReadGroup | QFile::WriteGroup),
                 QFile::Permissions());
    }
    // Both the file and its directory must disappear together with the updater.
    QVERIFY(!QFileInfo::exists(file));
    QVERIFY(!QFileInfo::exists(QFileInfo(file).absolutePath()));
}

void tst_updater::networkError_data()
{
    QTest::addColumn<QString>("failure");
    QTest::newRow("connection refused") << "refused";
    // Has no branch of its own in networkError(): nothing is served, so the server answers with
    // its default 404.
    QTest::newRow("version document missing (404)") << "404";
    QTest::newRow("server error (500)") << "500";
    QTest::newRow("untrusted certificate") << "untrusted";
    QTest::newRow("download missing (404)") << "download";
    QTest::newRow("version document cut after 200") << "cut check";
    QTest::newRow("download cut after 200") << "cut download";
}

void tst_updater::networkError()
{
    QFETCH(QString, failure);

    testHttpsServer server;
    QString url = server.url("/version.xml");
    if (failure == "refused") {
        // The port must be read before close(), since a server that no longer listens reports 0.
        const quint16 port = server.serverPort();
        server.close();
        url = QString("https://127.0.0.1:%1/version.xml").arg(port);
    } else if (failure == "500") {
        // The body is a valid document offering a newer version, so only the status can make this
        // fail.
        server.serve("/version.xml", "<u><r version=\"2\">https://127.0.0.1/x</r></u>", 500);
    } else if (failure == "download") {
        // The version document is fine, but "/gone.sh" is not served, so the failure comes at the
        // second request.
        server.serve("/version.xml", QString("<u><r version=\"2\" sha256=\"%1\">%2</r></u>")
                                         .arg(sha256(installer), server.url("/gone.sh"))
                                         .toUtf8());
    } else if (failure == "cut check") {
        // The document itself is complete and well-formed; what is missing is only the rest of the
        // announced length.
        server.serveCut("/version.xml", "<u><r version=\"2\">https://127.0.0.1/x</r></u>");
    } else if (failure == "cut download") {
        server.serve("/version.xml", QString("<u><r version=\"2\" sha256=\"%1\">%2</r></u>")
                                         .arg(sha256(installer), server.url("/cut.sh"))
                                         .toUtf8());
        server.serveCut("/cut.sh", installer);
    } else if (failure == "untrusted") {
        // Version 1 is older than 1.9, so an updater that accepted the certificate would end in
        // UpToDate instead of Failed.
        server.serve("/version.xml", "<u><r version=\"1\">https://127.0.0.1/x</r></u>");
    }

    Run run(url, "y\ny\n", failure != "untrusted");
    QVERIFY(run.wait());
    QCOMPARE(run.updater.state(), moxUpdater::Failed);
    QVERIFY2(run.updater.errorString().startsWith("Unable to fetch"), qPrintable(run.updater.errorString()));
    if (failure == "404" || failure == "download")
        QVERIFY(run.updater.errorString().endsWith("HTTP status 404"));
    // The handshake fails before any HTTP is sent, so the server must not have logged a path.
    if (failure == "untrusted")
        QVERIFY(server.requests.isEmpty());
    // The status was 200 in these rows, so the message has to report the broken transfer and not a
    // status.
    if (failure.startsWith("cut"))
        QVERIFY2(!run.updater.errorString().contains("HTTP status"), qPrintable(run.updater.errorString()));
}

void tst_updater::plainHttpRefused_data()
{
    QTest::addColumn<QString>("where");
    QTest::newRow("version document address") << "address";
    QTest::newRow("download address") << "document";
    QTest::newRow("redirect to http") << "redirect";
}

// Plain HTTP is tried at each place where an address enters: the one given to the updater, the one
// in the version document, and the target of a redirect. The answers agree to everything, so the
// refusal cannot come from the user.
void tst_updater::plainHttpRefused()
{
    QFETCH(QString, where);

    testHttpsServer plain(false);
    testHttpsServer server;
    QString url = plain.url("/version.xml");
    if (where == "redirect") {
        server.redirect("/version.xml", plain.url("/version.xml"));
        url = server.url("/version.xml");
    } else if (where == "document") {
        server.serve("/version.xml", QString("<u><r version=\"2\" sha256=\"%1\">%2</r></u>")
                                         .arg(sha256(installer), plain.url("/new.sh"))
                                         .toUtf8());
        url = server.url("/version.xml");
    }
    Run run(url, "y\ny\n");
    QVERIFY(run.wait());
    QCOMPARE(run.updater.state(), moxUpdater::Failed);
    QVERIFY2(run.updater.errorString().contains("only https addresses are accepted"),
             qPrintable(run.updater.errorString()));
    // Gives a connection attempt that is already under way time to reach the plain server before
    // the count is checked.
    QTest::qWait(100);
    // The server counts a connection on arrival, before any request is read, so 0 means that not
    // even a connection was opened.
    QCOMPARE(plain.connections, 0);
    QVERIFY(!plain.hasPendingConnections());
}

void tst_updater::upperCaseScheme()
{
    testHttpsServer server;
    server.serve("/", "<u><r version=\"1.2\">https://127.0.0.1/x</r></u>");
    // Covers a scheme in capitals, an empty path and a query in one address.
    Run run(QString("HTTPS://127.0.0.1:%1?channel=beta").arg(server.serverPort()), "n\n");
    QVERIFY(run.wait());
    QCOMPARE(run.updater.state(), moxUpdater::UpToDate);
    // An empty path asks for "/"; the query is not sent.
    QCOMPARE(server.requests, QStringList{"/"});
}

// A redirect that stays on https is followed. Version 1.2 is below 1.9, so UpToDate shows that the
// second document was really read, and the request log shows the order of the two.
void tst_updater::redirectWithinHttps()
{
    testHttpsServer server;
    server.redirect("/old.xml", server.url("/version.xml"));
    server.serve("/version.xml", "<u><r version=\"1.2\">https://127.0.0.1/x</r></u>");
    Run run(server.url("/old.xml"), "n\n");
    QVERIFY(run.wait());
    QCOMPARE(run.updater.state(), moxUpdater::UpToDate);
    QCOMPARE(server.requests, (QStringList{"/old.xml", "/version.xml"}));
}

QTEST_GUILESS_MAIN(tst_updater)
#include "tst_updater.moc"
