/*
 * Fills an array of reals from text and emits it. run() hands the input string to open(), which
 * picks readFile for an existing path and readContent for anything else. Both parse into a local
 * container and call adopt() only after the last entry, so a refusal midway leaves the node's
 * array as it was. The first entry decides whether all entries are plain values or index and value
 * pairs. The two parsers differ in strictness: after the first entry readFile goes by words, while
 * readContent goes by lines.
 */
#include "moxComposerNodeArrayScalarReader.h"
#include "moxComposerNodeArrayLog_p.h"
#include "moxComposerNodeArrayScalarReader_p.h"

#include <QByteArray>
#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <climits>
#include <cstring>

namespace {

const char *const countFault = "the count is not a whole number, or is negative";
const char *const entriesFault = "there are fewer entries than the count";
const char *const indexFault = "an index lies outside the array";
const char *const pairFault = "an index entry has fewer than two tokens";

// Separates the words of a file; tokens() is narrower and splits at the space only.
bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// Words and lines of a file's bytes; never reads past the end.
class byteReader
{
public:
    explicit byteReader(const QByteArray &bytes) : m_bytes(bytes) {}

    // The next white-space-delimited word; false at the end.
    bool word(QByteArray &out)
    {
        const int n = m_bytes.size();
        while (m_pos < n && isBlank(m_bytes.at(m_pos)))
            ++m_pos;
        if (m_pos >= n)
            return false;
        const int start = m_pos;
        while (m_pos < n && !isBlank(m_bytes.at(m_pos)))
            ++m_pos;
        // Copied into the caller's buffer, which keeps its capacity from word to word.
        out.resize(m_pos - start);
        std::memcpy(out.data(), m_bytes.constData() + start, size_t(m_pos - start));
        return true;
    }
    // Moves to the start of the next line, or to the end of the bytes when no line end is left.
    void skipLine()
    {
        const int n = m_bytes.size();
        while (m_pos < n && m_bytes.at(m_pos) != '\n')
            ++m_pos;
        if (m_pos < n)
            ++m_pos;
    }
    // The next line that holds more than white space, without its line end; false at the end.
    bool filledLine(QByteArray &out)
    {
        const int n = m_bytes.size();
        while (m_pos < n) {
            // The last line may lack a line end; it then runs to the end of the bytes.
            int end = m_bytes.indexOf('\n', m_pos);
            if (end < 0)
                end = n;
            QByteArray line = m_bytes.mid(m_pos, end - m_pos);
            // The position moves on before the line is judged, so a blank line is consumed and the
            // loop always advances.
            m_pos = end < n ? end + 1 : n;
            if (line.endsWith('\r'))
                line.chop(1);
            for (char c : qAsConst(line)) {
                if (!isBlank(c)) {
                    out = line;
                    return true;
                }
            }
        }
        return false;
    }

private:
    // A reference, not a copy: the byte array must outlive the reader and stay unchanged while it
    // is in use.
    const QByteArray &m_bytes;
    int m_pos = 0;
};

// Tokens of an entry line: only the space separates them.
QList<QByteArray> tokens(const QByteArray &line)
{
    QList<QByteArray> result;
    // Repeated spaces give empty parts, dropped below: "1  2.5" yields "1" and "2.5". A tab stays
    // inside its token, so a tab between the two numbers leaves one token.
    const QList<QByteArray> parts = line.split(' ');
    for (const QByteArray &part : parts) {
        if (!part.isEmpty())
            result.append(part);
    }
    return result;
}

// Unreadable numbers read as 0.
double realOf(const QByteArray &token)
{
    bool ok = false;
    const double value = token.toDouble(&ok);
    return ok ? value : 0.0;
}

// Follows the same rule as realOf: a token that is not a whole number, such as "1.5", gives index
// 0.
long long indexOf(const QByteArray &token)
{
    bool ok = false;
    const long long value = token.toLongLong(&ok, 10);
    return ok ? value : 0;
}

// Writes value at index when it lies inside the array.
bool store(moxContainerVector<double> &array, long long index, double value)
{
    // Indices start at 0 and the array never grows to fit: with a count of 3, index 2 is accepted
    // and 3 is refused.
    if (index < 0 || index >= array.count())
        return false;
    array[index] = value;
    return true;
}

// A path is written quoted, literal text as the word content.
template <typename Source> void refuse(const Source &source, const char *fault)
{
    moxComposerArrayLog::warn("Scalar array not read from", source, ":", fault);
}

} // namespace

void moxComposerNodeArrayScalarReaderPrivate::adopt(moxContainerVector<double> &read)
{
    // Allocates here as well as in run(), because open() and the two readers are public and may be
    // called first. Later reads assign into the same container, so a pointer already given to
    // arrayOut stays valid.
    if (!own)
        own = new moxContainerVector<double>;
    *own = read;
}

moxComposerNodeArrayScalarReader::moxComposerNodeArrayScalarReader()
    : d(new moxComposerNodeArrayScalarReaderPrivate)
{
    appendReceiver(&d->fileIn);
    appendEmitter(&d->arrayOut);
}

moxComposerNodeArrayScalarReader::~moxComposerNodeArrayScalarReader()
{
    // The private class has no destructor of its own, so the array must be freed before d, through
    // which it is reached.
    delete d->own;
    delete d;
}

QString moxComposerNodeArrayScalarReader::type()
{
    return QStringLiteral("array_scalar_reader");
}

QString moxComposerNodeArrayScalarReader::titleHint()
{
    return QStringLiteral("Scalar array : reader");
}

QString moxComposerNodeArrayScalarReader::inputLabelHint(int port)
{
    return port == 0 ? QStringLiteral("file") : QStringLiteral("port");
}

QString moxComposerNodeArrayScalarReader::outputLabelHint(int port)
{
    return port == 0 ? QStringLiteral("array") : QStringLiteral("port");
}

void moxComposerNodeArrayScalarReader::run()
{
    const QString *text = d->fileIn.isEmpty() ? nullptr : d->fileIn.constData();
    if (!text) {
        moxComposerArrayLog::warn("File not specified in Scalar Array Reader node. Nothing is done");
        d->arrayOut.clearData();
        return;
    }
    if (!d->own)
        d->own = new moxContainerVector<double>;
    // After a refusal the output is neither set nor cleared; only a missing input clears it.
    if (open(*text))
        d->arrayOut.setData(d->own);
}

bool moxComposerNodeArrayScalarReader::open(const QString &text)
{
    // An existing path wins over literal text. A directory exists too, so it goes to readFile and
    // is refused there. Empty text goes to readContent, which refuses it for want of a count.
    if (!text.isEmpty() && QFileInfo::exists(text))
        return readFile(text);
    return readContent(text);
}

bool moxComposerNodeArrayScalarReader::readFile(const QString &path)
{
    // Only a regular file: a directory cannot be read, and a device or pipe may never end.
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        qDebug() << "Unable to read file" << path;
        return false;
    }
    const QByteArray bytes = file.readAll();
    file.close();

    byteReader reader(bytes);
    QByteArray word;
    bool ok = false;
    // With no word at all ok stays false, so an empty file is refused as having a bad count.
    const int count = reader.word(word) ? word.toInt(&ok, 10) : 0;
    if (!ok || count < 0) {
        refuse(path, countFault);
        return false;
    }
    // Each entry takes at least one byte: a larger count cannot be met.
    if (count > bytes.size()) {
        refuse(path, entriesFault);
        return false;
    }
    // The zeros remain wherever no entry names an index, and a repeated index keeps its last
    // value: count 3 with the pairs "0 5", "2 7", "0 1" gives {1, 0, 7}.
    moxContainerVector<double> read(count, 0.0);
    if (count == 0) {
        d->adopt(read);
        return true;
    }

    // Whatever follows the count on its line is ignored.
    reader.skipLine();
    QByteArray line;
    if (!reader.filledLine(line)) {
        refuse(path, entriesFault);
        return false;
    }
    const QList<QByteArray> first = tokens(line);
    // Exactly two tokens on the first filled line mean pairs for the whole file; one token, or
    // three and more, mean plain values, with only the first token of that line used.
    const bool indexed = first.size() == 2;
    if (indexed) {
        if (!store(read, indexOf(first.at(0)), realOf(first.at(1)))) {
            refuse(path, indexFault);
            return false;
        }
    } else {
        // A line of tabs only has no space-separated token; it reads as 0.
        read[0] = first.isEmpty() ? 0.0 : realOf(first.at(0));
    }

    // The remaining entries are read word by word, so line ends do not matter: count 3, then the
    // lines "1" and "2 4", gives {1, 2, 4}.
    for (int i = 1; i < count; ++i) {
        if (!reader.word(word)) {
            refuse(path, entriesFault);
            return false;
        }
        if (!indexed) {
            read[i] = realOf(word);
            continue;
        }
        // The value may stand on the line after its index, since word() crosses line ends.
        QByteArray value;
        if (!reader.word(value)) {
            refuse(path, pairFault);
            return false;
        }
        if (!store(read, indexOf(word), realOf(value))) {
            refuse(path, indexFault);
            return false;
        }
    }
    d->adopt(read);
    return true;
}

bool moxComposerNodeArrayScalarReader::readContent(const QString &text)
{
    const char *const source = "content";
    QList<QByteArray> lines;
    const QList<QByteArray> all = text.toLatin1().split('\n');
    for (QByteArray line : all) {
        if (line.endsWith('\r'))
            line.chop(1);
        // A line of spaces only counts as empty.
        bool filled = false;
        for (char c : qAsConst(line))
            filled = filled || c != ' ';
        // Dropping the empty lines first puts the count at position 0 and entry k at position k,
        // which the loop below relies on.
        if (filled)
            lines.append(line);
    }
    if (lines.isEmpty()) {
        refuse(source, countFault);
        return false;
    }

    bool ok = false;
    // The whole line must be the number: "3 x" is refused here, while readFile would take the 3.
    const qulonglong count = lines.first().trimmed().toULongLong(&ok, 10);
    // A leading minus is refused whatever the conversion says, so even "-0" is no count here.
    if (!ok || lines.first().trimmed().startsWith('-')) {
        refuse(source, countFault);
        return false;
    }
    // One line is the count, the others are entries. Surplus lines are ignored: "2", "5", "6", "7"
    // gives {5, 6}. The INT_MAX bound keeps the cast in the loop within range.
    if (count > qulonglong(lines.size() - 1) || count > qulonglong(INT_MAX)) {
        refuse(source, entriesFault);
        return false;
    }
    moxContainerVector<double> read(static_cast<long long>(count), 0.0);
    if (count == 0) {
        d->adopt(read);
        return true;
    }

    const bool indexed = tokens(lines.at(1)).size() == 2;
    for (int k = 1; k <= int(count); ++k) {
        // One line is one entry here: plain mode uses its first token, pair mode its first two,
        // and further tokens are ignored.
        const QList<QByteArray> entry = tokens(lines.at(k));
        if (!indexed) {
            read[k - 1] = entry.isEmpty() ? 0.0 : realOf(entry.first());
            continue;
        }
        if (entry.size() < 2) {
            refuse(source, pairFault);
            return false;
        }
        if (!store(read, indexOf(entry.at(0)), realOf(entry.at(1)))) {
            refuse(source, indexFault);
            return false;
        }
    }
    d->adopt(read);
    return true;
}
