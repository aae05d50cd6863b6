/*
 * Fetches a version document over https, compares its entries with the running application's
 * version and, after a yes to each of two questions, downloads a file and runs it. The work is a
 * chain in moxUpdaterPrivate: start() and check() send the first request, onRequestFinished()
 * hands the document to parse(), downl() sends the second request, and extract() verifies the
 * checksum and starts the program. The steps share the state, the error text and the two reply
 * pointers, and a failing step ends the chain through fail(). The requests need a running event
 * loop, which the questions and the installer run block.
 */
#include "moxUpdater.h"
#include "moxUpdater_p.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDebug>
#include <QFile>
#include <QMetaObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QProcess>
#include <QSslConfiguration>
#include <QSslSocket>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <cstdio>

namespace {

// The version document is small; anything larger is not one.
const qint64 maximumVersionFileSize = 1024 * 1024;
// In milliseconds, so extract() waits up to 30 seconds for the started program to end.
const int installTimeout = 30000;

// Messages show addresses through this, so that login data inside an address is not printed.
QString shown(const QUrl &url)
{
    return url.toDisplayString(QUrl::RemoveUserInfo);
}

} // namespace

// moxUpdaterPrivate

moxUpdaterPrivate::moxUpdaterPrivate()
{
    http = new QNetworkAccessManager(this);
    directory = new QTemporaryDir;
}

moxUpdaterPrivate::~moxUpdaterPrivate()
{
    // Pending replies belong to the access manager and are aborted with it.
    delete http;
    http = nullptr;
    // The file object goes before the directory, so that no open handle is left when the directory
    // is removed.
    delete binaryFile;
    binaryFile = nullptr;
    delete standardInput;
    standardInput = nullptr;
    delete directory; // removes the downloaded files
    directory = nullptr;
}

// Only records the failure: the caller has to return by itself. The new state makes isFinished()
// true.
void moxUpdaterPrivate::fail(const QString &message)
{
    qDebug().noquote() << message;
    error = message;
    state = moxUpdater::Failed;
}

void moxUpdaterPrivate::start()
{
    check(url);
}

// Checks an address before its request is made and reports the reason itself through fail(). The
// download address read from the version document passes through here as well as the first one.
bool moxUpdaterPrivate::accept(const QUrl &address)
{
    if (!address.isValid() || address.host().isEmpty()) {
        fail(QString("Refusing to fetch \"%1\": not a valid address.").arg(shown(address)));
        return false;
    }
    if (address.scheme().toLower() != QLatin1String("https")) {
        fail(QString("Refusing to fetch \"%1\": only https addresses are accepted.").arg(shown(address)));
        return false;
    }
    if (!QSslSocket::supportsSsl()) {
        fail(QString("Unable to fetch \"%1\": TLS is not available.").arg(shown(address)));
        return false;
    }
    return true;
}

QNetworkReply *moxUpdaterPrivate::get(const QUrl &address)
{
    // Query and fragment are dropped from the request, and an empty path becomes "/".
    QUrl target = address;
    target.setQuery(QString());
    target.setFragment(QString());
    if (target.path().isEmpty())
        target.setPath("/");

    QNetworkRequest request(target);
    request.setTransferTimeout(timeout);
    // Redirects may only stay on https.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    // The given certificates replace the default authorities for this request instead of adding to
    // them; with an empty list the default configuration applies.
    if (!caCertificates.isEmpty()) {
        QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
        configuration.setCaCertificates(caCertificates);
        configuration.setPeerVerifyMode(QSslSocket::VerifyPeer);
        request.setSslConfiguration(configuration);
    }
    QNetworkReply *reply = http->get(request);
    connect(reply, &QNetworkReply::readyRead, this, &moxUpdaterPrivate::onReadyRead);
    connect(reply, &QNetworkReply::finished, this, &moxUpdaterPrivate::onRequestFinished);
    return reply;
}

void moxUpdaterPrivate::check(const QUrl &address)
{
    state = moxUpdater::Checking;
    if (!directory->isValid()) {
        fail(QString("Unable to create a private temporary directory: %1").arg(directory->errorString()));
        return;
    }
    if (!accept(address))
        return;
    versionFile.clear();
    checkRequest = get(address);
}

void moxUpdaterPrivate::downl(const QUrl &address)
{
    if (!accept(address))
        return;
    // Deleting the QFile leaves the file on disk; the Truncate below empties it if it exists.
    delete binaryFile;
    binaryFile = new QFile(directory->filePath("bin"));
    if (!binaryFile->open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        fail(QString("Unable to open binary file for saving: %1").arg(binaryFile->errorString()));
        return;
    }
    state = moxUpdater::Downloading;
    writeFailed = false;
    downloadRequest = get(address);
}

void moxUpdaterPrivate::onReadyRead()
{
    QNetworkReply *reply = qobject_cast<QNetworkReply *>(sender());
    if (!reply)
        return;
    if (reply == checkRequest) {
        versionFile += reply->readAll();
        // A document of exactly 1048576 bytes still passes. abort() leads to onRequestFinished(),
        // where writeFailed tells this deliberate stop from a network error.
        if (versionFile.size() > maximumVersionFileSize) {
            writeFailed = true;
            reply->abort();
        }
    } else if (reply == downloadRequest && binaryFile) {
        const QByteArray bytes = reply->readAll();
        // A short count means that the disk did not take all bytes, so the rest of the transfer is
        // pointless.
        if (binaryFile->write(bytes) != bytes.size()) {
            writeFailed = true;
            reply->abort();
        }
    }
}

void moxUpdaterPrivate::onRequestFinished()
{
    QNetworkReply *reply = qobject_cast<QNetworkReply *>(sender());
    if (!reply)
        return;
    // The reply is still emitting its signal, so it may only be deleted once control is back in
    // the event loop; parse() can still read its address.
    reply->deleteLater();
    const bool isCheck = reply == checkRequest;
    const bool isDownload = reply == downloadRequest;
    if (!isCheck && !isDownload)
        return;
    // Take what readyRead has not delivered yet.
    onReadyRead();
    // Closing writes out buffered bytes, and extract() needs the file closed to reopen it for
    // reading.
    if (isDownload && binaryFile)
        binaryFile->close();

    const QString address = shown(reply->url());
    // Tested before the reply's own error, which after an abort() would speak only of a cancelled
    // operation.
    if (writeFailed) {
        fail(isCheck ? QString("Unable to fetch \"%1\": the version document is larger than %2 bytes.")
                           .arg(address)
                           .arg(maximumVersionFileSize)
                     : QString("Unable to save the download of \"%1\": %2")
                           .arg(address, binaryFile->errorString()));
        return;
    }
    if (reply->error() == QNetworkReply::InsecureRedirectError) {
        fail(
            QString("Refusing to follow the redirect of \"%1\" to \"%2\": only https addresses are accepted.")
                .arg(shown(reply->request().url()), address));
        return;
    }
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // Status 0 means that no HTTP status arrived, as when the host is unreachable; it passes on to
    // the error test below, whose text says more.
    if (status != 0 && status != 200) {
        fail(QString("Unable to fetch \"%1\": HTTP status %2").arg(address).arg(status));
        return;
    }
    // A "200" reply that then lost its connection or timed out is incomplete: a network failure.
    if (reply->error() != QNetworkReply::NoError) {
        fail(QString("Unable to fetch \"%1\": %2").arg(address, reply->errorString()));
        return;
    }
    // Only status 0 without a network error gets here.
    if (status != 200) {
        fail(QString("Unable to fetch \"%1\": HTTP status %2").arg(address).arg(status));
        return;
    }

    if (isCheck) {
        parse();
        return;
    }
    qDebug() << "Download completed, would you like to install ?";
    if (ask())
        extract();
    else
        state = moxUpdater::InstallDeclined;
}

// Picks the download from the version document. Any element with a version attribute newer than
// the application counts, whatever its name; its text is the address and its sha256 attribute the
// checksum. When several qualify, the last one with text wins, even if an earlier one has a higher
// version.
void moxUpdaterPrivate::parse()
{
    const QString current = QCoreApplication::applicationVersion();
    bool currentValid = false;
    // Comparing the version with itself serves only to learn whether it is well formed; otherwise
    // no entry could ever count as newer.
    moxUpdater::compareVersions(current, current, &currentValid);
    if (!currentValid) {
        fail(QString("Unable to compare versions: the application version \"%1\" is not a dotted number.")
                 .arg(current));
        return;
    }

    QXmlStreamReader xml(versionFile);
    QUrl address;
    QString sum;
    bool pending = false;
    QString pendingSum;
    while (!xml.atEnd()) {
        xml.readNext();
        // Only the token right after the start tag is looked at: an element that begins with a
        // child element or is empty gives no address.
        if (pending) {
            pending = false;
            const QString text = xml.isCharacters() ? xml.text().toString().trimmed() : QString();
            if (!text.isEmpty()) {
                // A relative address is resolved against the address of the version document.
                address = checkRequest ? checkRequest->url().resolved(QUrl(text)) : QUrl(text);
                sum = pendingSum;
            }
        }
        if (xml.isStartElement() && xml.attributes().hasAttribute("version")) {
            bool ok = false;
            const int order =
                moxUpdater::compareVersions(xml.attributes().value("version").toString(), current, &ok);
            if (ok && order > 0) {
                pending = true;
                // Lower case, because extract() compares it with the lower-case output of toHex().
                pendingSum = xml.attributes().value("sha256").toString().trimmed().toLower();
            }
        }
    }
    // A malformed or truncated document is rejected as a whole, even if a newer entry was already
    // found in it.
    if (xml.hasError()) {
        qDebug() << xml.error() << xml.errorString();
        fail(QString("Unable to read the version document: %1").arg(xml.errorString()));
        return;
    }

    downloadAddress = address;
    checksum = sum;
    if (downloadAddress.isEmpty()) {
        qDebug() << "You are up to date at version" << current;
        state = moxUpdater::UpToDate;
        return;
    }
    qDebug() << "Updates are available (you have " << current << "), would you like to download ?";
    if (ask())
        downl(downloadAddress);
    else
        state = moxUpdater::UpdateDeclined;
}

// Blocks until an answer is read. Only a lower-case "y" as first character means yes; end of input
// means no.
bool moxUpdaterPrivate::ask()
{
    QIODevice *device = input;
    if (!device) {
        if (!standardInput) {
            standardInput = new QFile;
            // Unbuffered, so that no more of the program's standard input is consumed than the
            // characters asked for.
            standardInput->open(stdin, QIODevice::ReadOnly | QIODevice::Unbuffered);
        }
        device = standardInput;
    }
    char answer = 0;
    char endOfLine = 0;
    if (!device->getChar(&answer))
        return false;
    // Takes the line end, so that the next question starts at its own answer: "y\ny\n" agrees to
    // both the download and the installation.
    device->getChar(&endOfLine);
    return answer == 'y';
}

// Installs only when the file on disk has the checksum given in the version document; a missing
// checksum stops it as a mismatch does. The calling thread is blocked until the program ends or is
// killed.
void moxUpdaterPrivate::extract()
{
    if (!binaryFile) {
        fail("Nothing was downloaded, nothing is installed.");
        return;
    }
    if (checksum.isEmpty()) {
        fail(QString("The version document gives no sha256 checksum for \"%1\", nothing is installed.")
                 .arg(shown(downloadAddress)));
        return;
    }
    if (!binaryFile->open(QIODevice::ReadOnly)) {
        fail(QString("Unable to read the downloaded file: %1").arg(binaryFile->errorString()));
        return;
    }
    QCryptographicHash hash(QCryptographicHash::Sha256);
    // The hash is taken from the saved file, not from the network data, so damage while saving
    // shows up too.
    const bool hashed = hash.addData(binaryFile);
    binaryFile->close();
    const QString actual = QString::fromLatin1(hash.result().toHex());
    if (!hashed || actual != checksum) {
        fail(QString("Checksum mismatch for \"%1\" (expected %2, got %3), nothing is installed.")
                 .arg(shown(downloadAddress), checksum, actual));
        return;
    }

    // The file was created as plain data; without the owner's execute permission it could not be
    // started on Unix systems.
    binaryFile->setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QProcess installer;
    installer.setWorkingDirectory(directory->path());
    installer.start(binaryFile->fileName(), installArguments);
    if (!installer.waitForStarted()) {
        fail(QString("Unable to run the downloaded program: %1").arg(installer.errorString()));
        return;
    }
    if (!installer.waitForFinished(installTimeout)) {
        installer.kill();
        // Waits for the killed process to end before the QProcess is destroyed.
        installer.waitForFinished();
        fail(QString("The downloaded program did not finish within %1 ms.").arg(installTimeout));
        return;
    }
    if (installer.exitStatus() != QProcess::NormalExit || installer.exitCode() != 0) {
        fail(QString("The downloaded program failed (exit code %1).").arg(installer.exitCode()));
        return;
    }
    qDebug() << "Updates have been installed successfully";
    state = moxUpdater::Installed;
}

// moxUpdater

moxUpdater::moxUpdater(const QUrl &url) : d(new moxUpdaterPrivate)
{
    d->url = url;
    // Queued so that the settings below apply to the first request.
    QMetaObject::invokeMethod(d, "start", Qt::QueuedConnection);
}

moxUpdater::~moxUpdater()
{
    delete d;
    d = nullptr;
}

moxUpdater::State moxUpdater::state() const
{
    return d->state;
}

// True for every state but Checking and Downloading, so failures and declined questions count as
// finished. While the installer runs the state is still Downloading.
bool moxUpdater::isFinished() const
{
    return d->state != Checking && d->state != Downloading;
}

QString moxUpdater::errorString() const
{
    return d->error;
}

QUrl moxUpdater::downloadUrl() const
{
    return d->downloadAddress;
}

QString moxUpdater::checksum() const
{
    return d->checksum;
}

// The path lies in the temporary directory, which is removed with this object: copy the file
// before that to keep it.
QString moxUpdater::downloadedFile() const
{
    return d->binaryFile ? d->binaryFile->fileName() : QString();
}

// The device stays the caller's and must live as long as questions may be asked. With null, ask()
// reads standard input.
void moxUpdater::setInput(QIODevice *input)
{
    d->input = input;
}

void moxUpdater::setCaCertificates(const QList<QSslCertificate> &certificates)
{
    d->caCertificates = certificates;
}

// Read when a request is made, so a change after the check has started affects only the download.
void moxUpdater::setTimeout(int milliseconds)
{
    d->timeout = milliseconds;
}

void moxUpdater::setInstallArguments(const QStringList &arguments)
{
    d->installArguments = arguments;
}

// Returns -1, 0 or 1 as left is older than, equal to or newer than right. An invalid version also
// gives 0, so callers need ok to tell that from equality.
int moxUpdater::compareVersions(const QString &left, const QString &right, bool *ok)
{
    auto split = [](const QString &version, bool *valid) {
        QList<qulonglong> numbers;
        const QStringList parts = version.trimmed().split('.');
        *valid = !version.trimmed().isEmpty();
        for (const QString &part : parts) {
            bool isNumber = false;
            const qulonglong number = part.toULongLong(&isNumber);
            // The number conversion also accepts forms such as "+1"; this admits plain digits
            // only. An empty part, as in "1..2", is invalid, and so is a number too large for 64
            // bits.
            bool digitsOnly = !part.isEmpty();
            for (const QChar c : part)
                digitsOnly = digitsOnly && c >= QLatin1Char('0') && c <= QLatin1Char('9');
            if (!isNumber || !digitsOnly)
                *valid = false;
            numbers << number;
        }
        return numbers;
    };
    bool leftValid = false;
    bool rightValid = false;
    const QList<qulonglong> a = split(left, &leftValid);
    const QList<qulonglong> b = split(right, &rightValid);
    if (ok)
        *ok = leftValid && rightValid;
    if (!leftValid || !rightValid)
        return 0;
    // Parts compare as numbers and missing ones count as 0: "1.10" is newer than "1.9", and "1.2"
    // equals "1.2.0".
    for (int i = 0; i < qMax(a.size(), b.size()); ++i) {
        const qulonglong x = i < a.size() ? a.at(i) : 0;
        const qulonglong y = i < b.size() ? b.at(i) : 0;
        if (x != y)
            return x < y ? -1 : 1;
    }
    return 0;
}
