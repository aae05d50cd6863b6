#ifndef MOXCOMPOSERNODEFILE_P_H
#define MOXCOMPOSERNODEFILE_P_H

#include <moxComposer/moxComposerTransmitterEmitter>
#include <moxComposer/moxComposerTransmitterReceiver>

#include <QList>
#include <QObject>
#include <QSslCertificate>
#include <QString>
#include <QUrl>

class moxComposerNodeFilePrivate : public QObject
{
    Q_OBJECT

public:
    // Downloads url into a new temporary file; false when the download itself failed (the
    // reason is logged and the file removed).
    bool download(const QUrl &url);

public slots:
    void onRequestFinished(int id, bool error);

public:
    QString fileName;
    QString temporaryName;
    int requestId = 0;
    int requestFinished = 1;
    moxComposerTransmitterReceiver<QString> name;
    moxComposerTransmitterEmitter<QString> file;

    QList<QSslCertificate> caCertificates;
    int timeout = 30000;
};

#endif // MOXCOMPOSERNODEFILE_P_H
