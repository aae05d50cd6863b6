#include "moxTextEditorDocument.h"
#include "moxTextEditorDocument_p.h"

#include "moxTextEditorDocumentLayout.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <moxCore/moxSaveFile>
#include <QTextBlock>
#include <QTextCodec>
#include <QTextDocument>

#include <limits>

void moxTextEditorDocumentPrivate::resetRevisions()
{
    // A document used without the editor's layout has no revisions to reset.
    auto *layout = qobject_cast<moxTextEditorDocumentLayout *>(textDocument->documentLayout());
    if (!layout)
        return;
    layout->setLastSaveRevision(0);
    // Setting the text marks its blocks with a new revision and the document as modified; the blocks of
    // a fresh text are unchanged, so that clearing the flag afterwards marks none of them.
    for (QTextBlock block = textDocument->begin(); block.isValid(); block = block.next())
        block.setRevision(0);
}

void moxTextEditorDocumentPrivate::rememberDisk()
{
    const QFileInfo info(fileName);
    diskSize = info.exists() ? info.size() : -1;
    diskModified = info.exists() ? info.lastModified() : QDateTime();
}

namespace {

// The largest file the editor opens: what one QByteArray can hold, with room for its header.
const qint64 maxFileSize = std::numeric_limits<int>::max() - 64;

bool isWideCodec(QTextCodec *codec)
{
    const QByteArray name = codec->name().toUpper();
    return name.startsWith("UTF-16") || name.startsWith("UTF-32") || name.startsWith("UCS-");
}

bool isSameFile(const QFileInfo &a, const QFileInfo &b)
{
    if (a.absoluteFilePath() == b.absoluteFilePath())
        return true;
    return a.exists() && b.exists() && a.canonicalFilePath() == b.canonicalFilePath();
}

} // namespace

moxTextEditorDocument::moxTextEditorDocument() : d(new moxTextEditorDocumentPrivate)
{
    d->codec = QTextCodec::codecForLocale();
    d->textDocument = new QTextDocument(this);
}

moxTextEditorDocument::~moxTextEditorDocument()
{
    delete d;
}

bool moxTextEditorDocument::open(const QString &fileName)
{
    if (fileName.isEmpty())
        return true;
    d->error.clear();
    const QFileInfo info(fileName);
    // Reading a FIFO or a device would block or never end.
    if (!info.exists()) {
        d->error = QStringLiteral("Unable to open %1: no such file").arg(fileName);
        return false;
    }
    if (!info.isFile()) {
        d->error = QStringLiteral("Unable to open %1: not a regular file").arg(fileName);
        return false;
    }
    // A byte array holds less than 2 GiB; QFile::readAll gives an empty one past that, without an error.
    if (info.size() > maxFileSize) {
        d->error = QStringLiteral("Unable to open %1: %2 bytes, more than the %3 bytes the editor holds")
                       .arg(fileName)
                       .arg(info.size())
                       .arg(maxFileSize);
        return false;
    }
    QFile file(info.absoluteFilePath());
    if (!file.open(QIODevice::ReadOnly)) {
        d->error = QStringLiteral("Unable to open %1: %2").arg(fileName, file.errorString());
        return false;
    }
    const qint64 expected = file.size();
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError || bytes.size() != expected) {
        d->error = QStringLiteral("Unable to open %1: %2 of its %3 bytes read")
                       .arg(fileName)
                       .arg(bytes.size())
                       .arg(expected);
        return false;
    }
    file.close();

    setContent(bytes);
    // Only a file that opened becomes the document's file, so a later save never reaches another one.
    d->fileName = info.absoluteFilePath();
    d->rememberDisk();
    emit titleChanged(info.fileName());
    return true;
}

void moxTextEditorDocument::setContent(const QByteArray &bytes)
{
    const int size = bytes.size();
    const auto startsWith = [&bytes](const char *mark, int length) {
        return bytes.size() >= length && bytes.startsWith(QByteArray::fromRawData(mark, length));
    };
    // The codec of the mark's byte order: the plain "UTF-16" and "UTF-32" codecs read either order but
    // write the machine's, so a big-endian file would not survive the round trip.
    QTextCodec *codec = nullptr;
    if (startsWith("\xff\xfe\x00\x00", 4))
        codec = QTextCodec::codecForName("UTF-32LE");
    else if (startsWith("\x00\x00\xfe\xff", 4))
        codec = QTextCodec::codecForName("UTF-32BE");
    else if (startsWith("\xff\xfe", 2))
        codec = QTextCodec::codecForName("UTF-16LE");
    else if (startsWith("\xfe\xff", 2))
        codec = QTextCodec::codecForName("UTF-16BE");
    // The codec in force stays for 8-bit text, but bytes without a mark are never read as UTF-16 or UTF-32.
    if (!codec)
        codec = d->codec && !isWideCodec(d->codec) ? d->codec : QTextCodec::codecForLocale();
    d->codec = codec;

    const QString text = codec->toUnicode(bytes);
    const QByteArray check = codec->fromUnicode(text);
    // The bytes survive when encoding gives them back, but for a byte-order mark that only one side holds.
    const auto isMark = [](const QByteArray &prefix) {
        for (const QByteArray &mark :
             {QByteArray("\xef\xbb\xbf", 3), QByteArray("\xff\xfe", 2), QByteArray("\xfe\xff", 2),
              QByteArray("\xff\xfe\0\0", 4), QByteArray("\0\0\xfe\xff", 4)})
            if (prefix == mark)
                return true;
        return false;
    };
    const QByteArray &longer = size >= check.size() ? bytes : check;
    const QByteArray &shorter = size >= check.size() ? check : bytes;
    d->decodingError =
        check != bytes && !(longer.endsWith(shorter) && isMark(longer.left(longer.size() - shorter.size())));

    const int lineFeed = text.indexOf('\n');
    d->crLf = lineFeed < 0 || (lineFeed >= 1 && text.at(lineFeed - 1) == '\r');

    d->textDocument->setModified(false);
    d->textDocument->setUndoRedoEnabled(false);
    d->textDocument->setPlainText(text);
    d->textDocument->setUndoRedoEnabled(true);
    d->resetRevisions();
    d->textDocument->setModified(false);
}

QByteArray moxTextEditorDocument::encodedContent() const
{
    // The raw text keeps no-break spaces and line separators, which the plain text turns into blanks and
    // line feeds; blocks are separated by the paragraph separator.
    QString text = d->textDocument->toRawText();
    text.replace(QChar::ParagraphSeparator, d->crLf ? QStringLiteral("\r\n") : QStringLiteral("\n"));
    return d->codec->fromUnicode(text);
}

bool moxTextEditorDocument::save(const QString &fileName, bool replaceChanged)
{
    d->error.clear();
    // Without a name the document saves to the file it holds; a new or closed document holds none.
    if (fileName.isEmpty() && !QDir::isAbsolutePath(d->fileName)) {
        d->error = QStringLiteral("No file to save to");
        return false;
    }
    const QString target = fileName.isEmpty() ? d->fileName : fileName;
    if (target.isEmpty())
        return false;
    const QFileInfo info(target);
    const bool ownFile = QDir::isAbsolutePath(d->fileName) && isSameFile(info, QFileInfo(d->fileName));
    // The text of a file that did not decode without loss never replaces that file.
    if (d->decodingError && ownFile) {
        d->error = QStringLiteral("Unable to save %1: the file did not decode without loss").arg(target);
        return false;
    }
    // Another program's version of the file is not replaced by the older text unasked.
    if (ownFile && !replaceChanged && isChangedOnDisk()) {
        d->error = QStringLiteral("Unable to save %1: another program changed the file since it was opened")
                       .arg(target);
        return false;
    }
    const QByteArray bytes = encodedContent();

    QSaveFile file(info.absoluteFilePath());
    // A writable file in a read-only directory is written in place, without the whole-or-nothing guarantee.
    file.setDirectWriteFallback(true);
    // Unbuffered, so that a short write (file-size limit, full disk) shows in the count and not only in a
    // flush that commit does not report.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        d->error = QStringLiteral("Unable to save %1: %2").arg(target, file.errorString());
        return false;
    }
    qint64 written = 0;
    while (written < bytes.size()) {
        const qint64 count = file.write(bytes.constData() + written, bytes.size() - written);
        if (count <= 0)
            break;
        written += count;
    }
    if (written != bytes.size() || !file.flush()) {
        d->error = QStringLiteral("Unable to save %1: %2").arg(target, file.errorString());
        file.cancelWriting();
        file.commit();
        return false;
    }
    if (!moxSaveFileCommit(file)) {
        d->error = QStringLiteral("Unable to save %1: %2").arg(target, file.errorString());
        return false;
    }

    d->fileName = info.absoluteFilePath();
    d->rememberDisk();
    d->textDocument->setModified(false);
    emit titleChanged(info.fileName());
    emit changed();
    d->decodingError = false;
    return true;
}

bool moxTextEditorDocument::close()
{
    d->textDocument->setPlainText(QString());
    d->resetRevisions();
    d->textDocument->setModified(false);
    d->decodingError = false;
    d->fileName = "untitled";
    d->rememberDisk();
    emit titleChanged("untitled");
    emit changed();
    return true;
}

bool moxTextEditorDocument::isReadOnly() const
{
    if (d->decodingError)
        return true;
    if (d->fileName.isEmpty())
        return false;
    return !QFileInfo(d->fileName).isWritable();
}

bool moxTextEditorDocument::isModified() const
{
    return d->textDocument->isModified();
}

bool moxTextEditorDocument::hasDecodingError() const
{
    return d->decodingError;
}

bool moxTextEditorDocument::isChangedOnDisk() const
{
    if (!QDir::isAbsolutePath(d->fileName))
        return false;
    const QFileInfo info(d->fileName);
    if (!info.exists())
        return d->diskSize >= 0;
    return info.size() != d->diskSize || info.lastModified() != d->diskModified;
}

QString moxTextEditorDocument::errorString() const
{
    return d->error;
}

QString moxTextEditorDocument::fileName() const
{
    return d->fileName;
}

QTextDocument *moxTextEditorDocument::document() const
{
    return d->textDocument;
}

QTextCodec *moxTextEditorDocument::codec() const
{
    return d->codec;
}

bool moxTextEditorDocument::usesCrLf() const
{
    return d->crLf;
}
