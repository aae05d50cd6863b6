/*
 * Holds one message of a line-based protocol and converts between its fields and their text form.
 * req writes the request line from the method, job id and rank; setMethod does the reverse, and
 * the other setters take the header lines and the content. The prefix table and the switch in req
 * describe the same request lines, so a new method needs an entry in both and a number within the
 * range isKnown tests. Each message owns its private object, and copying duplicates it.
 */
#include "moxDistributedMessage.h"
#include "moxDistributedMessage_p.h"

#include <moxLog/moxLog>

#include <QRegularExpression>
#include <QStringList>

namespace {

// Pairs the start of a request line with its method; the first row that matches wins.
struct Prefix
{
    const char *text;
    moxDistributedMessage::Method method;
};

// The reader's order of tests: "DELETE /job" before "DELETE /", the authentication lines last.
const Prefix prefixes[] = {
    {"GET /status", moxDistributedMessage::STATUS},
    {"OK /status", moxDistributedMessage::OKSTATUS},
    {"PUT /job", moxDistributedMessage::NEWJOB},
    {"OK /job", moxDistributedMessage::OKJOB},
    {"DELETE /job", moxDistributedMessage::DELJOB},
    {"OK /deleted", moxDistributedMessage::OKDEL},
    {"ERROR /deleted", moxDistributedMessage::ERRORDEL},
    {"STARTED /job", moxDistributedMessage::STARTJOB},
    {"ENDED /job", moxDistributedMessage::ENDJOB},
    {"DELETE /", moxDistributedMessage::STOP},
    {"POST /data", moxDistributedMessage::DATA},
    {"PUT /rank", moxDistributedMessage::SETRANK},
    {"AUTH /challenge/", moxDistributedMessage::AUTHCHALLENGE},
    {"AUTH /response/", moxDistributedMessage::AUTHRESPONSE},
};

// A header line cut at every colon and the blanks after it. Without a colon the name is the line
// without its line end, and the value is empty.
QStringList splitHeader(const QString &line)
{
    static const QRegularExpression separator(QStringLiteral(":\\s*"));
    QStringList pieces = line.split(separator);
    if (pieces.size() == 1) {
        QString &name = pieces.first();
        // With a colon present the line end falls to a value, which the callers trim. Here it
        // would spoil the name: "content-size\n" still counts as the size header, with an empty
        // value that reads as 0.
        while (name.endsWith(QLatin1Char('\n')) || name.endsWith(QLatin1Char('\r')))
            name.chop(1);
    }
    return pieces;
}

// A missing field reads as empty, so a line with too few separators does not index past the end of
// the list.
QString piece(const QStringList &pieces, int index)
{
    return index < pieces.size() ? pieces.at(index) : QString();
}

// req and setMethod share this key because the hash lookup is case-sensitive.
QString forwardedFor()
{
    return QStringLiteral("x-forwarded-for");
}

} // namespace

moxDistributedMessage::moxDistributedMessage() : d(new moxDistributedMessagePrivate) {}

moxDistributedMessage::moxDistributedMessage(Method method, QString jobid, qint16 rank, qint64 size,
                                             QString type, const QByteArray &content,
                                             const QHash<QString, QString> &headers)
    : d(new moxDistributedMessagePrivate)
{
    d->method = method;
    d->jobid = jobid;
    d->rank = rank;
    // Taken as given and not compared with the content, whereas setContent derives it from the
    // bytes.
    d->size = size;
    d->type = type;
    d->content = content;
    d->headers = headers;
}

// Duplicates the private object and not just the pointer, since each destructor deletes its own.
moxDistributedMessage::moxDistributedMessage(const moxDistributedMessage &other)
    : d(new moxDistributedMessagePrivate(*other.d))
{
}

// Assigns into the existing private object, so the pointer stays the same and self-assignment
// changes nothing.
moxDistributedMessage &moxDistributedMessage::operator=(const moxDistributedMessage &other)
{
    *d = *other.d;
    return *this;
}

moxDistributedMessage::~moxDistributedMessage()
{
    delete d;
}

moxDistributedMessage::Method moxDistributedMessage::method() const
{
    return d->method;
}

QString moxDistributedMessage::jobid() const
{
    return d->jobid;
}

qint16 moxDistributedMessage::rank() const
{
    return d->rank;
}

qint64 moxDistributedMessage::size() const
{
    return d->size;
}

QString moxDistributedMessage::type() const
{
    return d->type;
}

const QByteArray &moxDistributedMessage::content() const
{
    return d->content;
}

QHash<QString, QString> moxDistributedMessage::headers() const
{
    return d->headers;
}

QString moxDistributedMessage::header(const QString &key) const
{
    // An absent key gives an empty string, just like a header without a value; headers() tells the
    // two apart.
    return d->headers.value(key);
}

bool moxDistributedMessage::isKnown(int method)
{
    // A range test, correct only while STATUS is the lowest method, AUTHRESPONSE the highest and
    // no number between them is unused.
    return method >= STATUS && method <= AUTHRESPONSE;
}

QString moxDistributedMessage::req() const
{
    QString line;
    switch (d->method) {
    case STATUS:
        line = QStringLiteral("GET /status");
        break;
    case OKSTATUS:
        line = QStringLiteral("OK /status/") + d->jobid;
        break;
    case NEWJOB:
        line = QStringLiteral("PUT /job");
        break;
    case OKJOB:
        line = QStringLiteral("OK /job/") + d->jobid;
        break;
    case DELJOB:
        line = QStringLiteral("DELETE /job/") + d->jobid;
        break;
    case OKDEL:
        line = QStringLiteral("OK /deleted/") + d->jobid;
        break;
    case ERRORDEL:
        line = QStringLiteral("ERROR /deleted/") + d->jobid;
        break;
    case STARTJOB:
        line = QStringLiteral("STARTED /job/") + d->jobid;
        break;
    case ENDJOB:
        line = QStringLiteral("ENDED /job/") + d->jobid;
        break;
    case DATA:
        // Job "7" and rank 2 give "POST /data/7/2". With size 0 and sender "0" the line becomes
        // "POST /data/7/2/0", and setMethod takes the sender back from the fifth field.
        line = QStringLiteral("POST /data/%1/%2").arg(d->jobid).arg(d->rank);
        // A message without content has no header lines: its sender follows the rank, a field
        // that readers of the rank alone pass over.
        if (d->size == 0 && d->headers.contains(forwardedFor()))
            line += QLatin1Char('/') + d->headers.value(forwardedFor());
        break;
    case SETRANK:
        line = QStringLiteral("PUT /rank/%1/%2").arg(d->jobid).arg(d->rank);
        break;
    case STOP:
        line = QStringLiteral("DELETE /");
        break;
    case AUTHCHALLENGE:
        line = QStringLiteral("AUTH /challenge/") + d->jobid;
        break;
    case AUTHRESPONSE:
        line = QStringLiteral("AUTH /response/") + d->jobid;
        break;
    // The caller still gets a line here, consisting of the line end alone.
    default:
        moxWarn() << "Unsupported method";
        break;
    }
    return line + QLatin1Char('\n');
}

void moxDistributedMessage::setMethod(QString line)
{
    // "PUT /rank/7/2" splits into "PUT ", "rank", "7" and "2", so index 2 is the job id and index
    // 3 the rank.
    const QStringList fields = line.split(QLatin1Char('/'));
    for (const Prefix &prefix : prefixes) {
        if (!line.startsWith(QLatin1String(prefix.text)))
            continue;
        d->method = prefix.method;
        switch (prefix.method) {
        case OKJOB:
        case DELJOB:
        case OKDEL:
        case ERRORDEL:
        case STARTJOB:
        case ENDJOB:
            d->jobid = piece(fields, 2).trimmed();
            break;
        case DATA:
        case SETRANK:
            d->jobid = piece(fields, 2);
            // Without this field the rank keeps its earlier value; text that is no number reads as
            // 0.
            if (fields.size() > 3)
                d->rank = qint16(fields.at(3).trimmed().toInt());
            // Only a DATA line carries a sender. Trimming removes the line end, which sticks to
            // the last field.
            if (prefix.method == DATA && fields.size() > 4)
                d->headers.insert(forwardedFor(), fields.at(4).trimmed());
            break;
        case AUTHCHALLENGE:
        case AUTHRESPONSE:
            // Cuts behind the prefix and not at slashes, so a text that contains one stays whole:
            // "AUTH /response/a/b" gives "a/b".
            d->jobid = line.mid(int(qstrlen(prefix.text))).trimmed();
            break;
        default:
            break;
        }
        return;
    }
    // Reached when no prefix matched; method, job id and rank keep their earlier values.
    moxWarn() << "void moxDistributedMessage::setMethod(QString)"
              << "Unsupported method " << line;
}

void moxDistributedMessage::setSize(const QString &line)
{
    const QStringList pieces = splitHeader(line);
    // The name is compared in lower case. "Content-Size: 12" gives 12, and a value that is no
    // number gives 0, while a line with another name gives -1, so a caller can tell a wrong header
    // from an empty content.
    if (pieces.first().toLower() == QLatin1String("content-size")) {
        d->size = qint64(piece(pieces, 1).trimmed().toInt());
        return;
    }
    moxWarn() << "Error: Not a size header ! " << line;
    d->size = -1;
}

void moxDistributedMessage::setType(const QString &line)
{
    const QStringList pieces = splitHeader(line);
    if (pieces.first().toLower() == QLatin1String("content-type")) {
        d->type = piece(pieces, 1).trimmed();
        return;
    }
    moxWarn() << "Error: Not a content type header ! " << line;
    // Replaces an earlier type too, so the wrong header does not go unnoticed.
    d->type = QStringLiteral("unknown");
}

void moxDistributedMessage::setHeader(const QString &line)
{
    const QStringList pieces = splitHeader(line);
    // The name keeps the case it came in, so header() must be asked with the same spelling; a
    // repeated name replaces the earlier value.
    d->headers.insert(pieces.first(), piece(pieces, 1).trimmed());
}

void moxDistributedMessage::addHeader(QString key, QString value)
{
    d->headers.insert(key, value);
}

void moxDistributedMessage::setContent(QByteArray &bytes)
{
    d->content = bytes;
    // Replaces a size read from a header, so that size and content agree after this call.
    d->size = bytes.size();
}
