/*
 * Checks the text editor and its document against real files: decoding, saving, refusals, margin
 * painting, zoom and stored settings. A typical test writes a fixture, opens it, edits through a
 * text cursor, saves, and compares the bytes on disk with the expected ones. The tests share one
 * temporary directory, so a fixture written under a used name replaces the earlier file. Painting
 * is judged by pixels from a grabbed image, and an operation that could block or must hit a
 * resource limit runs in a child process.
 */
#include <moxGui/moxTextEditor>
#include <moxGui/moxTextEditorDocument>
#include <moxGui/moxTextEditorDocumentLayout>

#include "moxCore/tests/moxFileSizeLimit.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCodec>
#include <QTextCursor>
#include <QTextDocument>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The marker text keeps a file that cannot be opened from comparing equal to an empty one.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray("<unreadable>");
    return file.readAll();
}

// An existing file is truncated first, and a short write counts as failure.
bool writeAll(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Appends text at the end of the document, as typing there would.
void typeAtEnd(QTextDocument *document, const QString &text)
{
    QTextCursor cursor(document);
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(text);
}

// Types text at the start of the given block of the editor.
void typeInLine(moxTextEditor &editor, int blockNumber, const QString &text)
{
    QTextCursor cursor(editor.document()->findBlockByNumber(blockNumber));
    // The editor gets a copy of the cursor, which makes this block the current line; the text goes
    // in through the local cursor.
    editor.setTextCursor(cursor);
    cursor.insertText(text);
}

// The colour of the margin's revision bar beside a block, read from the rendered editor.
QColor barColor(moxTextEditor &editor, int blockNumber)
{
    const QImage image = editor.grab().toImage();
    const QTextCursor cursor(editor.document()->findBlockByNumber(blockNumber));
    // cursorRect() is relative to the viewport but the grabbed image covers the whole editor, so
    // the rectangle is shifted by the viewport's position.
    const QRect line = editor.cursorRect(cursor).translated(editor.viewport()->geometry().topLeft());
    // The bar lies in the last pixel column of the margin, directly left of the text.
    const int x = editor.contentsRect().left() + editor.extraAreaWidth() - 1;
    return image.pixelColor(x, line.center().y());
}

QColor bandColor(moxTextEditor &editor)
{
    const QImage image = editor.grab().toImage();
    const QRect line = editor.cursorRect().translated(editor.viewport()->geometry().topLeft());
    // Sampled 10 pixels from the right edge, beyond the short test lines, so that no glyph colours
    // the pixel.
    return image.pixelColor(editor.viewport()->geometry().right() - 10, line.center().y());
}

// The numbers are joined without a line end after the last, so the text has exactly count blocks.
QString lines(int count)
{
    QStringList list;
    for (int i = 1; i <= count; ++i)
        list << QString::number(i);
    return list.join('\n');
}

} // namespace

// An editor whose question about a file changed by another program is answered by the test.
class answeringEditor : public moxTextEditor
{
public:
    // False stands for keeping the other program's file, so a test must choose to replace it.
    bool answer = false;
    QStringList asked;

protected:
    bool askReplaceChanged(const QString &fileName) override
    {
        // Recording the name lets a test check both that the question came and that it came only
        // once.
        asked << fileName;
        return answer;
    }
};

class tst_moxTextEditor : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir dir;

    // Aborts the run when the file cannot be written: the QVERIFY macros return without a value,
    // so they cannot be used in a function that returns one.
    QString fixture(const QString &name, const QByteArray &bytes)
    {
        const QString path = dir.filePath(name);
        if (!writeAll(path, bytes))
            qFatal("cannot write fixture %s", qPrintable(path));
        return path;
    }

private slots:
    void newDocument()
    {
        moxTextEditorDocument document;
        QCOMPARE(document.fileName(), QString("untitled"));
        QCOMPARE(document.codec(), QTextCodec::codecForLocale());
        // CR LF is the default as long as no line end in a file says otherwise; the round trip
        // rows for an empty file and for one without a line end rely on it.
        QVERIFY(document.usesCrLf());
        QVERIFY(!document.hasDecodingError());
        QVERIFY(!document.isModified());
        QCOMPARE(document.document()->parent(), &document);
    }

    void roundTrip_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QByteArray>("codec");
        QTest::addColumn<bool>("crLf");
        QTest::addColumn<QByteArray>("saved");
        // The length is given because the text holds zero bytes, at which a plain C string would
        // end. The literal is split after the mark because the hex escape would otherwise take the
        // letter a as another digit.
        const QByteArray utf16("\xff\xfe"
                               "a\0\r\0\n\0\xe9\0",
                               10);
        // This mark begins with the two bytes of the UTF-16LE mark, so detection has to tell the
        // longer one apart before it settles for the shorter.
        const QByteArray utf32("\xff\xfe\0\0"
                               "a\0\0\0\n\0\0\0",
                               12);
        // QTextDocument::toPlainText() turns a no-break space into a space and a line separator
        // into a line feed, so a save built on it alone would alter this file.
        const QByteArray marks("a\xc2\xa0"
                               "b\xe2\x80\xa8"
                               "c\n");
        const QByteArray utf16be("\xfe\xff"
                                 "\0a\0\n",
                                 6);
        const QByteArray utf32be("\0\0\xfe\xff"
                                 "\0\0\0a",
                                 8);
        QTest::newRow("UTF-16LE with mark") << utf16 << QByteArray("UTF-16LE") << true << utf16;
        QTest::newRow("UTF-16BE with mark") << utf16be << QByteArray("UTF-16BE") << false << utf16be;
        QTest::newRow("UTF-32LE with mark") << utf32 << QByteArray("UTF-32LE") << false << utf32;
        QTest::newRow("UTF-32BE with mark") << utf32be << QByteArray("UTF-32BE") << true << utf32be;
        QTest::newRow("CR LF") << QByteArray("one\r\ntwo\r\n") << QByteArray("UTF-8") << true
                               << QByteArray("one\r\ntwo\r\n");
        QTest::newRow("LF") << QByteArray("one\ntwo") << QByteArray("UTF-8") << false
                            << QByteArray("one\ntwo");
        QTest::newRow("no line end") << QByteArray("one") << QByteArray("UTF-8") << true << QByteArray("one");
        QTest::newRow("empty") << QByteArray() << QByteArray("UTF-8") << true << QByteArray();
        QTest::newRow("no-break space and line separator") << marks << QByteArray("UTF-8") << false << marks;
        // The text document reads a lone carriage return as a line end too.
        QTest::newRow("lone CR") << QByteArray("a\rb\nc\n") << QByteArray("UTF-8") << false
                                 << QByteArray("a\nb\nc\n");
        // Unlike the UTF-16 and UTF-32 marks, which are written back, the UTF-8 mark is dropped on
        // saving.
        QTest::newRow("UTF-8 mark consumed")
            << QByteArray("\xef\xbb\xbfx\n") << QByteArray("UTF-8") << false << QByteArray("x\n");
    }

    void roundTrip()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QByteArray, codec);
        QFETCH(bool, crLf);
        QFETCH(QByteArray, saved);
        const QString path = fixture("roundTrip.txt", bytes);
        moxTextEditorDocument document;
        QVERIFY(document.open(path));
        // A file without a mark is read with the locale's codec, so the UTF-8 rows need a UTF-8
        // locale to pass.
        QCOMPARE(document.codec()->name(), codec);
        QVERIFY(!document.hasDecodingError());
        QVERIFY(!document.isReadOnly());
        QCOMPARE(document.usesCrLf(), crLf);
        // Taken before the save, to show that encodedContent() already yields the bytes the save
        // will write.
        QCOMPARE(document.encodedContent(), saved);
        // An empty name means the file that is open.
        QVERIFY(document.save(QString()));
        QCOMPARE(readAll(path), saved);
    }

    void typedLineEndsFollowTheFile_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QByteArray>("saved");
        QTest::newRow("CR LF") << QByteArray("a\r\n") << QByteArray("a\r\nb\r\nc");
        QTest::newRow("LF") << QByteArray("a\n") << QByteArray("a\nb\nc");
        // Nothing in this file sets a line end, so the default applies: the typed break and the
        // one inside "b\nc" are both written as CR LF.
        QTest::newRow("no line end") << QByteArray("a") << QByteArray("a\r\nb\r\nc");
    }

    void typedLineEndsFollowTheFile()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QByteArray, saved);
        const QString path = fixture("typed.txt", bytes);
        moxTextEditorDocument document;
        QVERIFY(document.open(path));
        QTextCursor cursor(document.document());
        cursor.movePosition(QTextCursor::End);
        // Brings each row to the start of a new line, so the same text can be typed in all three.
        if (!bytes.endsWith('\n'))
            cursor.insertText("\n");
        cursor.insertText("b\nc");
        QVERIFY(document.isModified());
        QVERIFY(document.save(QString()));
        QVERIFY(!document.isModified());
        QCOMPARE(readAll(path), saved);
    }

    // In UTF-8 the byte E9 opens a three-byte sequence, and the line feed after it cannot continue
    // one, so the file does not decode.
    void latin1FileIsFlaggedAndReadOnly()
    {
        const QString path = fixture("latin1.txt", QByteArray("caf\xe9\n"));
        moxTextEditor editor;
        // The qualified call reads the flag of the base class, which the editor's own isReadOnly()
        // hides. Both are checked because the base flag is the one that stops typing.
        QVERIFY(!editor.QPlainTextEdit::isReadOnly());
        QVERIFY(editor.open(path));
        QVERIFY(editor.textEditorDocument()->hasDecodingError());
        QVERIFY(editor.isReadOnly());
        QVERIFY(editor.QPlainTextEdit::isReadOnly());
        // A clean file opens editable again.
        QVERIFY(editor.open(fixture("clean.txt", "clean\n")));
        QVERIFY(!editor.isReadOnly());
        QVERIFY(!editor.QPlainTextEdit::isReadOnly());
    }

    // The three rows reach the same file by no name, by its path and by a path with "./" in it, so
    // comparing the names as plain strings would miss the last.
    void damagedFileIsNotSavedOver_data()
    {
        QTest::addColumn<QString>("target");
        QTest::newRow("the open file") << QString();
        QTest::newRow("its path") << "damaged.txt";
        QTest::newRow("another spelling of its path") << "./damaged.txt";
    }

    void damagedFileIsNotSavedOver()
    {
        QFETCH(QString, target);
        const QByteArray bytes("caf\xe9\r\n");
        const QString path = fixture("damaged.txt", bytes);
        moxTextEditor editor;
        QVERIFY(editor.open(path));
        QVERIFY(editor.textEditorDocument()->hasDecodingError());
        QSignalSpy titles(&editor, &moxTextEditor::titleChanged);
        QVERIFY(!editor.save(target.isEmpty() ? QString() : dir.filePath(target)));
        QCOMPARE(readAll(path), bytes);
        // A refused save must leave no trace: no title signal, the same name, and the decoding
        // flag still set.
        QCOMPARE(titles.count(), 0);
        QVERIFY(editor.textEditorDocument()->hasDecodingError());
        QCOMPARE(editor.fileName(), path);

        // Save As another name goes on and leaves the damaged file as it was.
        const QString other = dir.filePath("copy.txt");
        QVERIFY(editor.save(other));
        // The undecodable byte became U+FFFD, which UTF-8 writes as EF BF BD, while the CR LF of
        // the source is kept. The copy decodes without loss, so the flag is cleared afterwards.
        QCOMPARE(readAll(other), QByteArray("caf\xef\xbf\xbd\r\n"));
        QCOMPARE(readAll(path), bytes);
        QCOMPARE(editor.fileName(), other);
        QVERIFY(!editor.textEditorDocument()->hasDecodingError());
    }

    void saveWithoutFileNameWritesNothing_data()
    {
        QTest::addColumn<bool>("closed");
        QTest::newRow("new document") << false;
        QTest::newRow("after close") << true;
    }

    // The placeholder name "untitled" must not be taken for a path. The test works in a directory
    // that holds a file of that name, which a save to the relative name would overwrite.
    void saveWithoutFileNameWritesNothing()
    {
        QFETCH(bool, closed);
        QTemporaryDir work;
        const QString previous = QDir::currentPath();
        QVERIFY(QDir::setCurrent(work.path()));
        const QString untitled = work.filePath("untitled");
        QVERIFY(writeAll(untitled, "a user's file\n"));
        const QString opened = fixture("opened.txt", "opened\n");
        moxTextEditor editor;
        if (closed) {
            QVERIFY(editor.open(opened));
            QVERIFY(editor.close());
        }
        typeInLine(editor, 0, "typed");
        // Both results are kept until the working directory is restored, because a failing QVERIFY
        // returns at once and would leave later tests in the temporary directory.
        const bool saved = editor.save();
        // The document is asked directly too, to show that the refusal does not depend on the
        // editor around it.
        const bool savedByDocument = editor.textEditorDocument()->save(QString());
        QVERIFY(QDir::setCurrent(previous));
        QVERIFY(!saved);
        QVERIFY(!savedByDocument);
        QCOMPARE(readAll(untitled), QByteArray("a user's file\n"));
        QCOMPARE(readAll(opened), QByteArray("opened\n"));
        QCOMPARE(editor.fileName(), QString("untitled"));
        QVERIFY(editor.isModified());
    }

    void fileWithoutMarkAfterWideMark_data()
    {
        QTest::addColumn<QByteArray>("wide");
        QTest::addColumn<QByteArray>("plain");
        const QByteArray utf16("\xff\xfe"
                               "a\0\n\0",
                               6);
        const QByteArray utf16be("\xfe\xff"
                                 "\0a\0\n",
                                 6);
        const QByteArray utf32("\xff\xfe\0\0"
                               "a\0\0\0",
                               8);
        // The lengths matter if the earlier codec lingers: 17 bytes leave half a UTF-16 unit over,
        // but 18 bytes fill whole UTF-16 units and 20 fill whole UTF-32 units, so nothing is left
        // over at the end to give the wrong codec away.
        QTest::newRow("UTF-16, odd length") << utf16 << QByteArray("plain utf-8 text\n");
        QTest::newRow("UTF-16, even length") << utf16 << QByteArray("plain utf-8 text!\n");
        QTest::newRow("UTF-16BE") << utf16be << QByteArray("plain utf-8 text!\n");
        QTest::newRow("UTF-32") << utf32 << QByteArray("plain utf-8 text!!!\n");
    }

    void fileWithoutMarkAfterWideMark()
    {
        QFETCH(QByteArray, wide);
        QFETCH(QByteArray, plain);
        moxTextEditorDocument document;
        QVERIFY(document.open(fixture("wide.txt", wide)));
        QVERIFY(!document.hasDecodingError());
        const QString path = fixture("plain.txt", plain);
        QVERIFY(document.open(path));
        // The codec found by the first file's mark must not outlive that file; without a mark the
        // choice returns to the locale.
        QCOMPARE(document.codec(), QTextCodec::codecForLocale());
        QVERIFY(!document.hasDecodingError());
        QCOMPARE(document.document()->toPlainText(), QString::fromUtf8(plain));
        typeAtEnd(document.document(), "more");
        QVERIFY(document.save(QString()));
        QCOMPARE(readAll(path), plain + "more");
    }

    // Opening a FIFO for reading normally waits for a writer, so the kind of file has to be found
    // out without a blocking open.
    void nonRegularFileIsRefused_data()
    {
        QTest::addColumn<QString>("target");
        QTest::newRow("FIFO") << "fifo";
        QTest::newRow("character device") << "/dev/null";
    }

    void nonRegularFileIsRefused()
    {
        QFETCH(QString, target);
        const QString fifo = dir.filePath("fifo");
        // Both rows share the directory, so the FIFO may already exist, and mkfifo() fails on an
        // existing name.
        if (!QFile::exists(fifo))
            QVERIFY(mkfifo(QFile::encodeName(fifo).constData(), 0600) == 0);
        const QString path = target.startsWith('/') ? target : dir.filePath(target);
        const QString first = fixture("regular.txt", "regular\n");
        // The child opens, so that a blocking open ends with the alarm and not with the test run.
        const pid_t child = fork();
        QVERIFY(child >= 0);
        if (child == 0) {
            // The default action of SIGALRM ends the process, so a blocked child does not count as
            // having exited and the WIFEXITED check reports it.
            alarm(10);
            moxTextEditorDocument document;
            if (!document.open(first))
                _exit(8);
            const bool opened = document.open(path);
            // Each failure has its own bit: 1 for a successful open, 2 for a changed name, 4 for
            // changed text. A status of 6 would mean that the open was refused but name and text
            // were lost. The value 8 is kept for a failed first open, and _exit() skips the exit
            // handlers copied from the parent.
            _exit((opened ? 1 : 0) | (document.fileName() == first ? 0 : 2) |
                  (document.document()->toPlainText() == "regular\n" ? 0 : 4));
        }
        int status = 0;
        QCOMPARE(waitpid(child, &status, 0), child);
        QVERIFY2(WIFEXITED(status), "the open blocked");
        QCOMPARE(WEXITSTATUS(status), 0);
    }

    // A file past what one byte array holds is refused, not opened empty (a save would truncate it).
    void fileTooLargeToReadWholeIsRefused()
    {
        const QString path = dir.filePath("large.txt");
        {
            // The size is 2600 MiB, or 2,726,297,600 bytes, above the 2,147,483,647 a signed
            // 32-bit length can hold. The factor is widened to qint64 first, as the product would
            // overflow an int. The inner scope closes the file before it is opened for the test.
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("start\n");
            // Sparse: no disk blocks are written.
            QVERIFY(file.resize(qint64(2600) * 1024 * 1024));
        }
        const QString first = fixture("small.txt", "small\n");
        moxTextEditorDocument document;
        QVERIFY(document.open(first));
        QVERIFY(!document.open(path));
        // The message must mention bytes, which ties the refusal to the size and not to some other
        // failure.
        QVERIFY2(document.errorString().contains("bytes"), qPrintable(document.errorString()));
        QCOMPARE(document.fileName(), first);
        QCOMPARE(document.document()->toPlainText(), QString("small\n"));
        QCOMPARE(QFileInfo(path).size(), qint64(2600) * 1024 * 1024);
    }

    void saveOverFileChangedElsewhereAsksFirst_data()
    {
        // "ORIGINAL\n" has the same 9 bytes in length as the file it replaces, so a comparison of
        // sizes alone would miss that change.
        QTest::addColumn<QByteArray>("replacement");
        QTest::addColumn<bool>("answer");
        QTest::newRow("other size, keep") << QByteArray("changed by another program\n") << false;
        QTest::newRow("other size, replace") << QByteArray("changed by another program\n") << true;
        QTest::newRow("same size, keep") << QByteArray("ORIGINAL\n") << false;
    }

    void saveOverFileChangedElsewhereAsksFirst()
    {
        QFETCH(QByteArray, replacement);
        QFETCH(bool, answer);
        const QString path = fixture("watched.txt", "original\n");
        answeringEditor editor;
        editor.answer = answer;
        QVERIFY(editor.open(path));
        // The editor's own save also changes the file on disk, so the document must take note of
        // the new state or it would ask about its own work.
        QVERIFY(editor.save());
        QVERIFY(editor.asked.isEmpty());
        // Another program replaces the file (a new inode, a later time).
        QTest::qWait(20);
        const QString other = fixture("watched.txt.new", replacement);
        // QFile::rename() does not overwrite, so the old file has to go first.
        QVERIFY(QFile::remove(path));
        QVERIFY(QFile::rename(other, path));
        QVERIFY(editor.textEditorDocument()->isChangedOnDisk());
        QCOMPARE(editor.save(), answer);
        QCOMPARE(editor.asked, QStringList({path}));
        QCOMPARE(readAll(path), answer ? QByteArray("original\n") : replacement);
        // The document alone refuses too, unless told to replace.
        if (!answer) {
            QVERIFY(!editor.textEditorDocument()->save(QString()));
            QVERIFY(!editor.textEditorDocument()->errorString().isEmpty());
            // The second argument is the consent to replace, which the editor otherwise gets by
            // asking.
            QVERIFY(editor.textEditorDocument()->save(QString(), true));
            QCOMPARE(readAll(path), QByteArray("original\n"));
        }
        // Reached by both answers: whichever way the replacing save came about, the document must
        // regard the file as its own again.
        QVERIFY(!editor.textEditorDocument()->isChangedOnDisk());
    }

    // The second row decodes to U+FFFD and a zero, which encode as EF BF BD 00. The last two of
    // those bytes equal the whole file, so a check that compares only the end would find no
    // damage.
    void flagsBytesThatDoNotSurviveDecoding_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("Latin-1 in UTF-8") << QByteArray("caf\xe9\n");
        // The encoded replacement character ends in the same bytes as the file.
        QTest::newRow("stray byte before a zero byte") << QByteArray("\xbd\0", 2);
    }

    void flagsBytesThatDoNotSurviveDecoding()
    {
        QFETCH(QByteArray, bytes);
        moxTextEditorDocument document;
        document.setContent(bytes);
        QVERIFY(document.hasDecodingError());
    }

    // An empty name counts as success with nothing to do: the file, the text and the title stay as
    // they are.
    void openWithEmptyNameChangesNothing()
    {
        const QString path = fixture("kept.txt", "kept\n");
        moxTextEditorDocument document;
        QVERIFY(document.open(path));
        QSignalSpy titles(&document, &moxTextEditorDocument::titleChanged);
        QVERIFY(document.open(QString()));
        QCOMPARE(document.fileName(), path);
        QCOMPARE(document.document()->toPlainText(), QString("kept\n"));
        QCOMPARE(titles.count(), 0);
    }

    void openEmitsTitleAndCloseResets()
    {
        const QString path = fixture("title.txt", "x\n");
        moxTextEditor editor;
        QSignalSpy titles(&editor, &moxTextEditor::titleChanged);
        QVERIFY(editor.open(path));
        QCOMPARE(titles.count(), 1);
        // takeFirst() empties the spy, so the count after close() starts from zero. The title is
        // the bare file name, while fileName() keeps the path.
        QCOMPARE(titles.takeFirst().at(0).toString(), QString("title.txt"));
        QCOMPARE(editor.fileName(), path);
        typeInLine(editor, 0, "y");
        QVERIFY(editor.isModified());
        // The editor's own close() resets the document and drops the typed text without asking; a
        // caller that wants to keep it has to test isModified() first.
        QVERIFY(editor.close());
        QCOMPARE(titles.count(), 1);
        QCOMPARE(titles.takeFirst().at(0).toString(), QString("untitled"));
        QCOMPARE(editor.fileName(), QString("untitled"));
        QCOMPARE(editor.toPlainText(), QString());
        QVERIFY(!editor.isModified());
    }

    void failedOpenKeepsTheFile_data()
    {
        QTest::addColumn<QString>("target");
        QTest::newRow("missing") << "missing.txt";
        QTest::newRow("directory") << ".";
        // The path runs through a regular file as if it were a directory.
        QTest::newRow("under a regular file") << "first.txt/inner.txt";
    }

    void failedOpenKeepsTheFile()
    {
        QFETCH(QString, target);
        const QString first = fixture("first.txt", "first\n");
        moxTextEditorDocument document;
        QVERIFY(document.open(first));
        QSignalSpy titles(&document, &moxTextEditorDocument::titleChanged);
        QVERIFY(!document.open(dir.filePath(target)));
        QCOMPARE(titles.count(), 0);
        QCOMPARE(document.fileName(), first);
        QCOMPARE(document.document()->toPlainText(), QString("first\n"));
        // Saving afterwards proves that the document is still bound to the first file, not only
        // that it shows its name.
        typeAtEnd(document.document(), "more");
        QVERIFY(document.save(QString()));
        QCOMPARE(readAll(first), QByteArray("first\nmore"));
        // A failed open must not create the file it looked for.
        QVERIFY(!QFile::exists(dir.filePath("missing.txt")));
    }

    // Supplies the rows for failedSaveKeepsNameAndModifiedFlag(), further down; Qt Test pairs the
    // two by name, so their places do not matter.
    void failedSaveKeepsNameAndModifiedFlag_data()
    {
        QTest::addColumn<QString>("target");
        QTest::newRow("under a regular file") << "original.txt/inner.txt";
        QTest::newRow("directory") << "subdir";
    }

    // A save the file-size limit cuts short fails and keeps the old file.
    void shortWriteKeepsTheOldFile()
    {
        const QString original = fixture("short.txt", "original\n");
        moxTextEditorDocument document;
        QVERIFY(document.open(original));
        // With the 9 bytes already there the new content has 209 bytes, well over the limit of 64.
        // The expected 0 stands for a save() that returned false.
        typeAtEnd(document.document(), QString(200, QLatin1Char('x')));
        QCOMPARE(moxRunWithFileSizeLimit(64, [&] { return document.save(QString()); }), 0);
        QCOMPARE(readAll(original), QByteArray("original\n"));
    }

    void failedSaveKeepsNameAndModifiedFlag()
    {
        QFETCH(QString, target);
        QVERIFY(QDir(dir.path()).mkpath("subdir"));
        const QString original = fixture("original.txt", "original\n");
        moxTextEditorDocument document;
        QVERIFY(document.open(original));
        typeAtEnd(document.document(), "edit");
        QSignalSpy titles(&document, &moxTextEditorDocument::titleChanged);
        QVERIFY(!document.save(dir.filePath(target)));
        QCOMPARE(titles.count(), 0);
        QCOMPARE(document.fileName(), original);
        // The flag must survive a failed save, or the edit would pass for stored and could be
        // dropped without notice.
        QVERIFY(document.isModified());
        QCOMPARE(readAll(original), QByteArray("original\n"));
    }

    void shortWriteKeepsTheOriginalWhole()
    {
        const QString original = fixture("limited.txt", "original\n");
        moxTextEditorDocument document;
        QVERIFY(document.open(original));
        // Together with the original 9 bytes this makes 8201, so the limit of 1024 is hit partway
        // through the content.
        typeAtEnd(document.document(), QString(8192, 'x'));
        // The child saves under a file-size limit below the new content's size: the save fails and
        // the document stays modified, under its own name.
        QCOMPARE(moxRunWithFileSizeLimit(1024, [&]() {
                     // The terms are joined so that any wrong outcome gives true; only a failed
                     // save with flag and name intact gives the expected 0.
                     return document.save(QString()) || !document.isModified() ||
                            document.fileName() != original;
                 }),
                 0);
        QCOMPARE(readAll(original), QByteArray("original\n"));
        // The wildcard would also match a partly written file left beside the original under a
        // longer name.
        QCOMPARE(QDir(dir.path()).entryList(QStringList() << "limited.txt*", QDir::Files),
                 QStringList() << "limited.txt");
    }

    void documentWithoutEditorLayout()
    {
        moxTextEditorDocument document;
        // Without an editor the text document keeps Qt's own layout, so this cast gives null and
        // open() and close() must manage without the editor's layout.
        QVERIFY(!qobject_cast<moxTextEditorDocumentLayout *>(document.document()->documentLayout()));
        QVERIFY(document.open(fixture("plain.txt", "plain\n")));
        QVERIFY(document.close());
        QCOMPARE(document.fileName(), QString("untitled"));
    }

    void marginWidth()
    {
        moxTextEditor editor;
        QVERIFY(editor.showLineNumbers() && editor.showRevisions() && editor.showCurrentLine());
        editor.setPlainText(lines(99));
        QCOMPARE(editor.blockCount(), 99);
        const int width99 = editor.extraAreaWidth();
        editor.setPlainText(lines(100));
        const int width100 = editor.extraAreaWidth();
        editor.setPlainText(lines(1000));
        const int width1000 = editor.extraAreaWidth();
        // One more digit in the highest line number widens the margin by one digit width, so the
        // difference gives that width whatever the font. With a digit of 8 pixels the three widths
        // are 20, 28 and 36.
        const int digit = width100 - width99;
        QVERIFY(digit > 0);
        QCOMPARE(width99, 2 * digit + 4);
        QCOMPARE(width100, 3 * digit + 4);
        QCOMPARE(width1000, 4 * digit + 4);
        QCOMPARE(editor.viewport()->x() - editor.contentsRect().left(), width1000);
        editor.setShowLineNumbers(false);
        // The 4 pixels left over belong to the revision bar and go only when that is switched off
        // too.
        QCOMPARE(editor.extraAreaWidth(), 4);
        editor.setShowRevisions(false);
        QCOMPARE(editor.extraAreaWidth(), 0);
        QCOMPARE(editor.viewport()->x() - editor.contentsRect().left(), 0);
    }

    void currentLineBand_data()
    {
        QTest::addColumn<QColor>("base");
        QTest::addColumn<QColor>("band");
        // The band moves away from the base colour in either direction: white drops from 255 to
        // 247, black rises from 0 to 15.
        QTest::newRow("white") << QColor(Qt::white) << QColor(247, 247, 247);
        QTest::newRow("black") << QColor(Qt::black) << QColor(15, 15, 15);
    }

    void currentLineBand()
    {
        QFETCH(QColor, base);
        QFETCH(QColor, band);
        moxTextEditor editor;
        editor.setBackgroundColor(base);
        QCOMPARE(editor.backgroundColor(), base);
        editor.setPlainText("one\ntwo\nthree");
        // The cursor goes to the middle line, the one whose band is then sampled.
        editor.setTextCursor(QTextCursor(editor.document()->findBlockByNumber(1)));
        editor.resize(300, 200);
        editor.show();
        QVERIFY(QTest::qWaitForWindowExposed(&editor));
        QCOMPARE(bandColor(editor), band);
        editor.setShowCurrentLine(false);
        QCOMPARE(bandColor(editor), base);
    }

    void revisionBars()
    {
        const QString path = fixture("bars.txt", "one\ntwo\nthree\n");
        moxTextEditor editor;
        editor.resize(300, 200);
        editor.show();
        QVERIFY(QTest::qWaitForWindowExposed(&editor));
        QVERIFY(editor.open(path));
        // The colour beside an untouched line serves as the reference, so the test does not depend
        // on the margin's background.
        const QColor none = barColor(editor, 0);
        QCOMPARE(barColor(editor, 1), none);
        QVERIFY(none != QColor(Qt::red) && none != QColor(Qt::darkGreen));

        // Follows a bar through its states: none after opening, red once the line is edited, dark
        // green once that edit is saved.
        typeInLine(editor, 1, "X");
        QCOMPARE(barColor(editor, 1), QColor(Qt::red));
        QCOMPARE(barColor(editor, 0), none);
        QVERIFY(editor.save());
        QCOMPARE(barColor(editor, 1), QColor(Qt::darkGreen));
        QCOMPARE(barColor(editor, 2), none);

        typeInLine(editor, 2, "Y");
        QCOMPARE(barColor(editor, 2), QColor(Qt::red));
        QCOMPARE(barColor(editor, 1), QColor(Qt::darkGreen));
        QVERIFY(editor.save());
        // Lines saved since the open stay marked.
        QCOMPARE(barColor(editor, 2), QColor(Qt::darkGreen));
        QCOMPARE(barColor(editor, 1), QColor(Qt::darkGreen));
        QCOMPARE(barColor(editor, 0), none);

        // Opening again starts without bars.
        QVERIFY(editor.open(path));
        QCOMPARE(barColor(editor, 1), none);
        QCOMPARE(barColor(editor, 2), none);
    }

    void zoom()
    {
        moxTextEditor editor;
        QFont font = editor.font();
        font.setPointSize(10);
        editor.setFont(font);
        // A step that would take the size below the smallest allowed is ignored as a whole, not
        // cut down to fit, so the size stays 10.
        editor.zoomOut(100);
        QCOMPARE(editor.font().pointSize(), 10);
        editor.zoomIn(3);
        QCOMPARE(editor.font().pointSize(), 13);
        editor.zoomOut();
        QCOMPARE(editor.font().pointSize(), 12);

        const auto wheel = [&editor](int delta, Qt::KeyboardModifiers modifiers) {
            // The event goes to the viewport, where a scroll area receives its wheel input. A
            // delta of 120 is one notch and changes the size by one point, but only with Control
            // held.
            QWheelEvent event(QPointF(10, 10), editor.viewport()->mapToGlobal(QPoint(10, 10)), QPoint(),
                              QPoint(0, delta), Qt::NoButton, modifiers, Qt::NoScrollPhase, false);
            QCoreApplication::sendEvent(editor.viewport(), &event);
        };
        wheel(120, Qt::ControlModifier);
        QCOMPARE(editor.font().pointSize(), 13);
        wheel(-120, Qt::ControlModifier);
        wheel(-120, Qt::ControlModifier);
        QCOMPARE(editor.font().pointSize(), 11);
        wheel(120, Qt::NoModifier);
        QCOMPARE(editor.font().pointSize(), 11);
    }

    void settings()
    {
        // Empties the stored group first, so that the first read finds no values whatever an
        // earlier run left there.
        QSettings("orvane", "mox").remove("editor");
        moxTextEditor editor;
        QFont big = editor.font();
        big.setPointSize(23);
        editor.setFont(big);
        editor.readSettings();
        // With nothing stored the three options read as false, although a new editor starts with
        // them on, and the font falls back to the application's default.
        QVERIFY(!editor.showLineNumbers());
        QVERIFY(!editor.showRevisions());
        QVERIFY(!editor.showCurrentLine());
        QCOMPARE(editor.font(), QFont());
        QCOMPARE(editor.extraAreaWidth(), 0);

        // Revisions stay off on purpose, so that the round trip covers a stored false as well as a
        // stored true.
        editor.setShowLineNumbers(true);
        editor.setShowCurrentLine(true);
        editor.setFont(big);
        editor.writeSettings();
        QSettings store("orvane", "mox");
        QCOMPARE(store.value("editor/showLineNumbers"), QVariant(true));
        QCOMPARE(store.value("editor/showRevisions"), QVariant(false));
        moxTextEditor other;
        other.readSettings();
        QVERIFY(other.showLineNumbers());
        QVERIFY(!other.showRevisions());
        QVERIFY(other.showCurrentLine());
        QCOMPARE(other.font().pointSize(), 23);
    }

    void cursorQueries()
    {
        moxTextEditor editor;
        editor.setPlainText("alpha beta\ngamma delta");
        QTextCursor cursor(editor.document()->findBlockByNumber(1));
        // Seven steps from the line start put the cursor after the d of "delta". Line and column
        // count from 1, so the expected values are 2 and 8.
        cursor.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor, 7);
        editor.setTextCursor(cursor);
        QCOMPARE(editor.currentLineNumber(), 2);
        QCOMPARE(editor.currentColumnNumber(), 8);
        QCOMPARE(editor.currentLine(), QString("gamma delta"));
        QCOMPARE(editor.textUnderCursor(), QString("delta"));
    }

    void closeEventEmitsClosed()
    {
        moxTextEditor editor;
        QSignalSpy closed(&editor, &moxTextEditor::closed);
        editor.show();
        // The qualified call is needed because the editor's own close() hides the one of QWidget;
        // this one sends the close event that closed() is emitted from.
        QVERIFY(editor.QWidget::close());
        QCOMPARE(closed.count(), 1);
    }
};

// Provides main() with a QApplication, which the widgets, fonts and grabbed images here require.
QTEST_MAIN(tst_moxTextEditor)
#include "tst_moxTextEditor.moc"
