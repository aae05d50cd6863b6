/*
 * Drives the logger's file, console and text editor destinations through attach, log and detach
 * calls, then reads the result back from the file, from a redirected standard error or from the
 * editor's text. The logger is one object for the whole process, so tests detach or destroy what
 * they attached; a destination left behind would receive the lines of later tests. Lines logged by
 * a worker thread reach an editor only once the editor's thread delivers them, and several tests
 * depend on exactly when that happens.
 */
#include <moxLog/moxLog>
#include <moxLog/moxLogPath>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QSemaphore>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <new>
#include <sys/resource.h>
#include <unistd.h>

namespace {

// Counts line breaks, so a last line without one is not counted. The result -1 means the file
// could not be opened, which keeps that case apart from an empty file's 0.
int countLines(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return -1;
    return file.readAll().count('\n');
}

// Collects what Qt's own debug stream prints while it is alive.
QStringList qtMessages;
void recordQtMessage(QtMsgType, const QMessageLogContext &, const QString &message)
{
    qtMessages << message;
}

// Points standard error at a file while alive.
class StderrCapture
{
public:
    explicit StderrCapture(const QString &path)
    {
        // Text still buffered belongs to the old target and has to leave before the descriptor is
        // switched.
        std::fflush(stderr);
        saved = dup(STDERR_FILENO);
        FILE *f = std::fopen(QFile::encodeName(path).constData(), "w");
        // After dup2 the standard error descriptor refers to the file by itself, so closing f
        // below does not end the capture.
        dup2(fileno(f), STDERR_FILENO);
        std::fclose(f);
    }
    ~StderrCapture()
    {
        // Flushed first, so that text buffered during the capture lands in the file and not in the
        // restored standard error.
        std::fflush(stderr);
        dup2(saved, STDERR_FILENO);
        close(saved);
    }

private:
    int saved;
};

} // namespace

class tst_moxLogDestinations : public QObject
{
    Q_OBJECT

private:
    // Shared by all tests of the run, so each test picks file names of its own; a reused name
    // would bring in lines from an earlier test and upset the counts.
    QTemporaryDir dir;

private slots:
    // Runs after every test, also after one that returned early from a failed check with its own
    // handler still installed.
    void cleanup() { qInstallMessageHandler(nullptr); }

    void sameFileAttachedOnce()
    {
        const QString path = dir.filePath(QStringLiteral("twice.log"));
        moxLogger::instance()->attachFile(path);
        moxLogger::instance()->attachFile(path);
        moxWarn() << "one";
        moxLogger::instance()->detachFile(path);
        // Two attaches followed by one detach: a second destination for the same path would have
        // made this 2.
        QCOMPARE(countLines(path), 1);
    }

    void fileDirectoryChainCreatedAndDetachCloses()
    {
        const QString path = dir.filePath(QStringLiteral("a/b/c/deep.log"));
        moxLogger::instance()->attachFile(path);
        // The file exists from the attach on, before any line has been logged.
        QVERIFY(QFile::exists(path));
        moxWarn() << "first";
        QCOMPARE(countLines(path), 1); // flushed at the end of the statement
        moxWarn() << "second";
        QCOMPARE(countLines(path), 2);
        moxLogger::instance()->detachFile(path);
        moxWarn() << "after detach";
        QCOMPARE(countLines(path), 2);
        moxLogger::instance()->detachFile(path); // not attached: nothing happens
    }

    void existingContentKept()
    {
        const QString path = dir.filePath(QStringLiteral("existing.log"));
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("old line\n");
        }
        // Attaching must append: the old line stays first and the new one follows it. A truncating
        // open would make the new line the first.
        moxLogger::instance()->attachFile(path);
        moxInfo() << "new";
        moxLogger::instance()->detachFile(path);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QList<QByteArray> got = file.readAll().split('\n');
        QCOMPARE(got.first(), QByteArray("old line"));
        QVERIFY(got.at(1).startsWith("INFO  - "));
    }

    void unopenableFileReportedAndRetried()
    {
        // A directory where the file should be: the open fails.
        const QString path = dir.filePath(QStringLiteral("blocked.log"));
        // Makes a directory of that very name, parents included, so opening it as a file fails
        // even for a privileged user.
        QVERIFY(QDir().mkpath(path));
        qtMessages.clear();
        qInstallMessageHandler(recordQtMessage);
        moxLogger::instance()->attachFile(path);
        qInstallMessageHandler(nullptr);
        // Compares the whole list, so a second message from the same attach would fail the test as
        // well.
        QCOMPARE(qtMessages, QStringList{QStringLiteral("Unable to open \"%1\" for writing").arg(path)});
        moxWarn() << "lost";

        // Once the path can be opened, attaching the same path again works.
        QVERIFY(QDir(path).removeRecursively());
        moxLogger::instance()->attachFile(path);
        moxWarn() << "kept";
        moxLogger::instance()->detachFile(path);
        // Only "kept" is there: a line logged while the path could not be opened is not held back
        // for a later attach.
        QCOMPARE(countLines(path), 1);
    }

    // A file-size limit (SIGXFSZ ignored, so that the write fails with EFBIG) makes writes fail for a while:
    // the lines after the limit is lifted reach the file again, and standard error says once that lines
    // were lost.
    void failedWritesReopenTheFileAndSaySoOnce()
    {
        const QString path = dir.filePath(QStringLiteral("limited/log.txt"));
        const QString console = dir.filePath(QStringLiteral("stderr-limited.txt"));
        struct rlimit saved;
        QVERIFY(getrlimit(RLIMIT_FSIZE, &saved) == 0);
        const auto formerHandler = std::signal(SIGXFSZ, SIG_IGN);
        {
            StderrCapture capture(console);
            moxLogger::instance()->attachFile(path);
            moxWarn() << "before the limit";
            // The limit holds for every file, the captured standard error too: the log is made long
            // enough for the console's line to fit below it.
            moxWarn() << QString(8000, QLatin1Char('p'));
            struct rlimit limited = saved;
            // Only the soft limit is lowered, so the process may raise it again later. With a log
            // of 8100 bytes the limit becomes 8110, and the next line, with its 200 characters,
            // cannot fit.
            limited.rlim_cur = rlim_t(QFileInfo(path).size() + 10);
            QVERIFY(setrlimit(RLIMIT_FSIZE, &limited) == 0);
            moxWarn() << QString(200, QLatin1Char('x'));
            moxWarn() << "lost as well";
            QVERIFY(setrlimit(RLIMIT_FSIZE, &saved) == 0);
            // The first line after the limit is lifted must already arrive; it is not spent on
            // noticing that writing works again.
            moxWarn() << "after the limit";
            moxWarn() << "and on";
            moxLogger::instance()->detachFile(path);
        }
        // Signal dispositions belong to the whole process, so the former one is put back for the
        // tests that follow.
        std::signal(SIGXFSZ, formerHandler);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString text = QString::fromLocal8Bit(file.readAll());
        QVERIFY2(text.contains(QStringLiteral(" - before the limit \n")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral(" - after the limit \n")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral(" - and on \n")), qPrintable(text));
        QVERIFY(!text.contains(QStringLiteral("lost as well")));
        QFile said(console);
        QVERIFY(said.open(QIODevice::ReadOnly));
        const QString saidText = QString::fromLocal8Bit(said.readAll());
        // Two lines failed while the limit held, yet the notice appears once.
        QCOMPARE(saidText.count(QStringLiteral("moxLog: lines were lost: writing to the log file ")), 1);
        QVERIFY2(saidText.contains(path), qPrintable(saidText));
    }

    void consoleAttachedPerCall()
    {
        const QString path = dir.filePath(QStringLiteral("stderr.txt"));
        {
            StderrCapture capture(path);
            // Unlike files, editors and models, the console is not deduplicated: two attaches
            // print each line twice, and each detach takes away one of them.
            moxLogger::instance()->attachConsole();
            moxLogger::instance()->attachConsole();
            moxWarn() << "twice";
            moxLogger::instance()->detachConsole();
            moxWarn() << "once";
            moxLogger::instance()->detachConsole();
            moxWarn() << "never";
            moxLogger::instance()->detachConsole(); // not attached: nothing happens
        }
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString text = QString::fromLocal8Bit(file.readAll());
        QCOMPARE(text.count(QStringLiteral(" - twice \n")), 2);
        QCOMPARE(text.count(QStringLiteral(" - once \n")), 1);
        QCOMPARE(text.count(QStringLiteral("never")), 0);
    }

    void textDestination()
    {
        QPlainTextEdit editor;
        moxLogger::instance()->attachText(&editor);
        moxLogger::instance()->attachText(&editor);
        moxWarn() << "first";
        QStringList shown = editor.toPlainText().split(QLatin1Char('\n'));
        // One line gives two pieces, because the editor's text starts with an empty line. The
        // second attach of the same editor added nothing, or there would be three.
        QCOMPARE(shown.size(), 2);
        QVERIFY(shown.first().isEmpty());
        QVERIFY(shown.at(1).endsWith(QStringLiteral(" - first ")));

        // Lines from a worker reach the editor on its own thread, in order.
        QThread *worker = QThread::create([]() {
            for (int i = 0; i < 20; ++i)
                moxWarn() << "worker" << i;
        });
        worker->start();
        // Waiting blocks this thread without running its event loop, so the worker's lines are
        // still undelivered when it returns.
        worker->wait();
        delete worker;
        // Logging from the editor's own thread brings in the waiting worker lines before its own,
        // which is why no explicit event processing is needed here.
        moxWarn() << "gui";
        shown = editor.toPlainText().split(QLatin1Char('\n'));
        // 1 empty line + "first" + 20 worker lines + "gui" = 23. The worker lines therefore start
        // at index 2.
        QCOMPARE(shown.size(), 23);
        for (int i = 0; i < 20; ++i)
            QVERIFY2(shown.at(2 + i).endsWith(QStringLiteral(" - worker %1 ").arg(i)), qPrintable(shown.at(2 + i)));
        QVERIFY(shown.last().endsWith(QStringLiteral(" - gui ")));

        moxLogger::instance()->detachText(&editor);
        moxWarn() << "gone";
        QCOMPARE(editor.toPlainText().split(QLatin1Char('\n')).size(), 23);
    }

    void queuedLinesToDeletedEditorDropped()
    {
        auto *editor = new QPlainTextEdit;
        QPlainTextEdit witness;
        moxLogger::instance()->attachText(editor);
        moxLogger::instance()->attachText(&witness);
        QThread *worker = QThread::create([]() { moxWarn() << "late"; });
        worker->start();
        worker->wait();
        delete worker;
        // Queued for both editors, delivered to neither yet.
        QVERIFY(!editor->toPlainText().contains(QStringLiteral("late")));
        QVERIFY(!witness.toPlainText().contains(QStringLiteral("late")));
        moxLogger::instance()->detachText(editor);
        delete editor;
        QCoreApplication::processEvents(); // the queued delivery finds no editor
        // The second editor proves that the queued delivery really ran; without it the test would
        // also pass if nothing had been delivered at all.
        QCOMPARE(witness.toPlainText().count(QStringLiteral(" - late ")), 1);
        moxLogger::instance()->detachText(&witness);
    }

    // An editor deleted without a detach leaves the logger: workers logging meanwhile post nothing to
    // it, and an editor made later at the same address is attached as a new one.
    void editorDestroyedWhileAttachedIsDetached()
    {
        QSemaphore started;
        std::atomic<bool> stop{false};
        QThread *worker = QThread::create([&]() {
            for (int i = 0; !stop.load(); ++i) {
                moxWarn() << "busy" << i;
                // Released after 51 lines, so the editor is deleted while the worker is in the
                // middle of logging and not before it has begun.
                if (i == 50)
                    started.release();
            }
        });
        auto *editor = new QPlainTextEdit;
        moxLogger::instance()->attachText(editor);
        worker->start();
        started.acquire();
        delete editor;
        stop.store(true);
        // The worker's lambda refers to started and stop on this stack, so it must have finished
        // before the function goes on to its end.
        QVERIFY(worker->wait(10000));
        delete worker;
        QCoreApplication::processEvents();

        // Building both editors in the same storage guarantees equal addresses, which two calls of
        // plain new would not. An entry left over from the first would make the second look
        // already attached.
        alignas(QPlainTextEdit) unsigned char storage[sizeof(QPlainTextEdit)];
        auto *first = new (storage) QPlainTextEdit;
        moxLogger::instance()->attachText(first);
        first->~QPlainTextEdit();
        auto *second = new (storage) QPlainTextEdit;
        moxLogger::instance()->attachText(second);
        moxWarn() << "reaches the new editor";
        // The text is copied and checked only at the end, because a failing check returns at once
        // and would skip the detach and the explicit destructor call.
        const QString shown = second->toPlainText();
        moxLogger::instance()->detachText(second);
        second->~QPlainTextEdit();
        QVERIFY2(shown.contains(QStringLiteral(" - reaches the new editor ")), qPrintable(shown));
    }

    void logPath()
    {
        // The name has to be set before the path is asked for, as the file name is built from it.
        QCoreApplication::setApplicationName(QStringLiteral("Kelvara"));
        const QString path = moxLogPath(QCoreApplication::instance());
        QCOMPARE(QFileInfo(path).fileName(), QStringLiteral("Kelvara.log"));
        QCOMPARE(QFileInfo(path).absolutePath(),
                 QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation));
        // Asking for the path does not create the file.
        QVERIFY(!QFile::exists(path));
    }
};

QTEST_MAIN(tst_moxLogDestinations)
#include "tst_moxLogDestinations.moc"
