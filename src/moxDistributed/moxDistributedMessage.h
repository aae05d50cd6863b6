#ifndef MOXDISTRIBUTEDMESSAGE_H
#define MOXDISTRIBUTEDMESSAGE_H

// One job-protocol message: a request line, the size and type headers, extra headers and a payload.
// The request-line writer and the line parsers live here; moxDistributedSocket moves the bytes.

#include <QByteArray>
#include <QHash>
#include <QString>

class moxDistributedMessagePrivate;

class moxDistributedMessage
{
public:
    enum Method : int
    {
        UNKNOWN = -1, // a message whose request line was not recognised
        STATUS = 0,
        OKSTATUS = 1,
        NEWJOB = 2,
        OKJOB = 3,
        DELJOB = 4,
        OKDEL = 5,
        ERRORDEL = 6,
        STARTJOB = 7,
        ENDJOB = 8,
        DATA = 9,
        SETRANK = 10,
        STOP = 11,
        AUTHCHALLENGE = 12, // "AUTH /challenge/" + nonce, carried in the job id
        AUTHRESPONSE = 13   // "AUTH /response/" + MAC [+ "/" + nonce], carried in the job id
    };

    moxDistributedMessage();
    moxDistributedMessage(Method method, QString jobid, qint16 rank, qint64 size, QString type,
                          const QByteArray &content, const QHash<QString, QString> &headers);
    moxDistributedMessage(const moxDistributedMessage &other);
    moxDistributedMessage &operator=(const moxDistributedMessage &other);
    virtual ~moxDistributedMessage();

    Method method() const;
    QString jobid() const;
    qint16 rank() const;
    qint64 size() const;
    QString type() const;
    const QByteArray &content() const;
    QHash<QString, QString> headers() const;
    // One extra header's value; empty when absent.
    QString header(const QString &key) const;

    // The request line followed by one LF.
    QString req() const;

    void setMethod(QString line);
    void setSize(const QString &line);
    void setType(const QString &line);
    void setHeader(const QString &line);

    void addHeader(QString key, QString value);
    // Stores the payload; size becomes its length.
    void setContent(QByteArray &bytes);

    // True for the twelve methods of the protocol and the two authentication methods.
    static bool isKnown(int method);

private:
    moxDistributedMessagePrivate *d;
};

#endif
