/*
 * Holds the working state behind moxUpdater as a QObject, so that slots such as
 * onRequestFinished() and onReadyRead() can be connected to signals while the public class stays a
 * plain one. The check and the download each have their own reply pointer.
 */
#ifndef MOXUPDATER_P_H
#define MOXUPDATER_P_H

#include "moxUpdater.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QUrl>

class QFile;
class QNetworkAccessManager;
class QNetworkReply;
class QTemporaryDir;

class moxUpdaterPrivate : public QObject
{
    Q_OBJECT

public:
    moxUpdaterPrivate();
    ~moxUpdaterPrivate() override;

    void check(const QUrl &url);
    void downl(const QUrl &url);
    void extract();

    bool accept(const QUrl &url);
    QNetworkReply *get(const QUrl &url);
    void parse();
    bool ask();
    void fail(const QString &message);

public slots:
    void start();
    void onRequestFinished();
    void onReadyRead();

public:
    QNetworkAccessManager *http = nullptr;
    QTemporaryDir *directory = nullptr;
    QByteArray versionFile;
    QFile *binaryFile = nullptr;
    /* A QPointer turns null by itself once the reply is deleted, so test it before use. */
    QPointer<QNetworkReply> checkRequest;
    QPointer<QNetworkReply> downloadRequest;
    QUrl downloadAddress;

    QUrl url;
    QString checksum;
    moxUpdater::State state = moxUpdater::Checking;
    QString error;
    QIODevice *input = nullptr;
    QFile *standardInput = nullptr;
    QList<QSslCertificate> caCertificates;
    int timeout = 30000;
    QStringList installArguments;
    bool writeFailed = false;
};

#endif
