/*
 * Resolves a name to a file name and publishes it on the output port. run() takes the name from
 * the input or, failing that, the stored fileName, and either downloads it or looks it up among
 * the registered views. A download blocks inside run(): the private object starts the request,
 * waits, and leaves the result in temporaryName, which run() then copies to fileName. The emitter
 * is given the address of fileName, so that member must live as long as the port.
 */
#include "moxComposerNodeFile.h"
#include <moxComposer/moxComposerDownload>
#include "moxComposerNodeFile_p.h"

#include <moxCore/moxAbstractView>
#include <moxCore/moxAbstractViewFactory>
#include <moxLog/moxLog>

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>

bool moxComposerNodeFilePrivate::download(const QUrl &url)
{
    // Cleared first, so that run() cannot pick up the name left by an earlier download.
    temporaryName.clear();
    requestFinished = 0;

    // An empty path (the temporary directory does not exist) would put the file in the current
    // directory.
    const QString directory = QDir::tempPath();
    QString nameTemplate = QDir(directory).filePath(QStringLiteral("moxComposerNodeFile-XXXXXX"));
    // The whole suffix is kept: "/data/scan.tar.gz" gives a temporary name ending in ".tar.gz", so
    // the file type can still be told from the name.
    const QString suffix = QFileInfo(url.path(QUrl::FullyDecoded)).completeSuffix();
    if (!suffix.isEmpty())
        nameTemplate += QLatin1Char('.') + suffix;
    QTemporaryFile temporary(nameTemplate);
    // The file has to outlive this local object, so the failure paths below must remove it
    // themselves.
    temporary.setAutoRemove(false);
    if (directory.isEmpty() || !temporary.open()) {
        qDebug() << "void moxComposerNodeFilePrivate::download(const QUrl&)"
                 << "Unable to file for saving";
        return true;
    }

    // Decoded first, so that an address already holding "%25" is not encoded twice.
    const QByteArray path = QUrl::toPercentEncoding(url.path(QUrl::FullyDecoded), "!$&'()*+,;=:@/");
    if (path.isEmpty()) {
        qDebug() << "void moxComposerNodeFilePrivate::download(const QUrl&)"
                 << "Invalid path" << url.path();
        temporary.remove();
        return true;
    }
    QUrl target = url;
    // Strict mode takes the percent codes as they stand. A path "/my file%25.png" is decoded to
    // "/my file%.png" and set as "/my%20file%25.png".
    target.setPath(QString::fromLatin1(path), QUrl::StrictMode);
    target.setQuery(QString());
    target.setFragment(QString());

    moxComposerDownload http;
    http.setCaCertificates(caCertificates);
    http.setTimeout(timeout);
    QObject::connect(&http, &moxComposerDownload::requestFinished, this,
                     &moxComposerNodeFilePrivate::onRequestFinished);
    requestId = http.get(target, &temporary);
    // Both are needed: wait() must succeed and the slot must have seen this request's id.
    const bool ok = http.wait(requestId) && requestFinished;
    temporary.close();
    if (!ok) {
        moxError() << "Unable to download" << url.toDisplayString(QUrl::RemovePassword) << ":"
                   << http.errorString();
        temporary.remove();
        return false;
    }
    // Made absolute, so that the published name does not depend on the current directory.
    temporaryName = QFileInfo(temporary.fileName()).absoluteFilePath();
    return true;
}

// The error flag is not used, because success is judged by the result of wait() in download(). A
// signal for another request leaves requestFinished at 0.
void moxComposerNodeFilePrivate::onRequestFinished(int id, bool error)
{
    Q_UNUSED(error);
    if (id == requestId)
        requestFinished = 1;
}

moxComposerNodeFile::moxComposerNodeFile() : d(new moxComposerNodeFilePrivate)
{
    appendReceiver(&d->name);
    appendEmitter(&d->file);
    d->file.setData(&d->fileName);
}

moxComposerNodeFile::~moxComposerNodeFile()
{
    delete d;
}

QString moxComposerNodeFile::type()
{
    return QStringLiteral("file");
}

QString moxComposerNodeFile::titleHint()
{
    return QStringLiteral("File");
}

QString moxComposerNodeFile::inputLabelHint(int port)
{
    if (port == 0)
        return QStringLiteral("name");
    return moxComposerNodeLeaf::inputLabelHint(port);
}

QString moxComposerNodeFile::outputLabelHint(int port)
{
    if (port == 0)
        return QStringLiteral("file");
    return moxComposerNodeLeaf::outputLabelHint(port);
}

void moxComposerNodeFile::run()
{
    // A name given through setValue() is used when the input is empty or its data is null.
    QString path = d->fileName;
    if (!d->name.isEmpty()) {
        if (QString *name = d->name.data())
            path = *name;
    }
    // Only the first four characters count, in lower case, so "https" addresses take this way too.
    if (path.startsWith(QLatin1String("http"))) {
        const bool downloaded = d->download(QUrl(path));
        // After a success, fileName holds the local file, so a later run without an input name
        // does not download again. Without a temporary file the address stays, and such a run
        // tries it once more.
        d->fileName = d->temporaryName.isEmpty() ? path : d->temporaryName;
        // A failed download publishes nothing until a later run succeeds.
        if (downloaded)
            d->file.setData(&d->fileName);
        else
            d->file.setData(nullptr);
        return;
    }
    d->fileName = path;
    updateValue();
    d->file.setData(&d->fileName);
}

QString moxComposerNodeFile::value()
{
    updateValue();
    return d->fileName;
}

void moxComposerNodeFile::setValue(const QString &value)
{
    d->fileName = value;
}

void moxComposerNodeFile::updateValue()
{
    // The name is overwritten by the content, so a second call looks up the content and not the
    // former view name. With no view registered, the name stays as it is.
    if (moxAbstractView *view = moxAbstractViewFactory::instance()->view(d->fileName))
        d->fileName = view->content();
}

void moxComposerNodeFile::setCaCertificates(const QList<QSslCertificate> &certificates)
{
    d->caCertificates = certificates;
}

void moxComposerNodeFile::setTimeout(int milliseconds)
{
    d->timeout = milliseconds;
}
