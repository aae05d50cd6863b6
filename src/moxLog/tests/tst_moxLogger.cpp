/*
 * Checks the logger through the text it writes. Before each test, and before each data row, init
 * attaches a fresh file to the shared logger instance; the test streams statements and then reads
 * the file back with lines(), and cleanup detaches it. message() strips the level word and date,
 * so tests compare only the streamed text. The logger outlives the individual tests, which is why
 * its level and destination are reset around each of them.
 */
#include <moxLog/moxLog>

#include <QDateTime>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <atomic>

// Lets a Level be stored in a QVariant, which addColumn and QFETCH need to carry it in test data.
Q_DECLARE_METATYPE(moxLog::Level)

// Lines reach a file destination in a temporary directory; each test reads them back.
class tst_moxLogger : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir dir;
    // Set by init for the running test and used by lines(), so both work on the same file.
    QString path;

    // A file that cannot be opened gives an empty list, so a missing file and an empty one look
    // the same to the tests.
    QStringList lines() const
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
            return {};
        QStringList result = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
        // The newline after the last line leaves one empty piece: "a\nb\n" splits into "a", "b"
        // and "", and two lines remain. Only one piece is dropped, so an extra blank line would
        // still be counted.
        if (!result.isEmpty() && result.last().isEmpty())
            result.removeLast();
        return result;
    }

    // The message part of a line, after checking the level word and the date.
    static QString message(const QString &line, const QString &word)
    {
        const QString prefix = word + QStringLiteral(" - ");
        // Problems come back as text that matches no expected message, so the caller's QCOMPARE
        // fails and shows the whole line.
        if (!line.startsWith(prefix))
            return QStringLiteral("<bad prefix: %1>").arg(line);
        // The search starts behind the prefix, so the first separator found is the one that ends
        // the date; a later " - " stays in the message.
        const int end = line.indexOf(QStringLiteral(" - "), prefix.size());
        const QDateTime when = QDateTime::fromString(line.mid(prefix.size(), end - prefix.size()), Qt::TextDate);
        // The text date has whole seconds only, and time passes between writing and reading, hence
        // a tolerance instead of equality.
        if (!when.isValid() || qAbs(when.secsTo(QDateTime::currentDateTime())) > 60)
            return QStringLiteral("<bad date: %1>").arg(line);
        return line.mid(end + 3);
    }

private slots:
    void init()
    {
        // All data rows of one test share this file name, so the file is removed first; otherwise
        // a row could count the lines of the row before it.
        path = dir.filePath(QStringLiteral("%1.log").arg(QTest::currentTestFunction()));
        QFile::remove(path);
        moxLogger::instance()->setLevel(moxLog::Info);
        moxLogger::instance()->attachFile(path);
    }

    void cleanup()
    {
        // Without this, statements of later tests would still go to this test's file as well.
        moxLogger::instance()->detachFile(path);
        moxLogger::instance()->setLevel(moxLog::Info);
    }

    void defaultLevelIsInfo() { QCOMPARE(moxLogger::instance()->level(), moxLog::Info); }

    // Builds all 36 pairs of logger level and statement level. A statement is expected in the file
    // when its level is not below the logger's: with Info (16) against a Warn logger (17), 16 >=
    // 17 is false and nothing is written.
    void levelFilter_data()
    {
        QTest::addColumn<moxLog::Level>("loggerLevel");
        QTest::addColumn<moxLog::Level>("statementLevel");
        QTest::addColumn<bool>("written");
        const moxLog::Level levels[] = {moxLog::Trace, moxLog::Debug, moxLog::Info,
                                        moxLog::Warn,  moxLog::Error, moxLog::Fatal};
        for (moxLog::Level logger : levels)
            for (moxLog::Level statement : levels)
                QTest::addRow("%s/%s", qPrintable(moxLogLevel2String(logger).trimmed()),
                              qPrintable(moxLogLevel2String(statement).trimmed()))
                    << logger << statement << (statement >= logger);
    }

    void levelFilter()
    {
        QFETCH(moxLog::Level, loggerLevel);
        QFETCH(moxLog::Level, statementLevel);
        QFETCH(bool, written);
        moxLogger::instance()->setLevel(loggerLevel);
        int evaluated = 0;
        // The increment shows whether the streamed operands are evaluated at all; a filtered
        // statement must skip them, not just drop the text.
        MOX_LOG_STATEMENT(statementLevel) << ++evaluated;
        QCOMPARE(evaluated, written ? 1 : 0);
        QCOMPARE(lines().size(), written ? 1 : 0);
    }

    void statementFormsUseTheirLevels()
    {
        // The lowest level lets all six statement forms through.
        moxLogger::instance()->setLevel(moxLog::Trace);
        moxTrace() << "t";
        moxDebug() << "d";
        moxInfo() << "i";
        moxWarn() << "w";
        moxError() << "e";
        moxFatal() << "f";
        const QStringList got = lines();
        const QStringList words = {"TRACE", "DEBUG", "INFO ", "WARN ", "ERROR", "FATAL"};
        // The blank after each text comes from the stream, which puts a space after every item by
        // default.
        const QStringList texts = {"t ", "d ", "i ", "w ", "e ", "f "};
        QCOMPARE(got.size(), 6);
        for (int i = 0; i < 6; ++i)
            QCOMPARE(message(got.at(i), words.at(i)), texts.at(i));
    }

    // The debug statement must not call the lambda; the warning after it proves that the lambda
    // does set the flag when a statement is active.
    void debugSkippedAtDefaultLevel()
    {
        bool evaluated = false;
        auto sideEffect = [&evaluated]() {
            evaluated = true;
            return 1;
        };
        moxDebug() << sideEffect();
        QVERIFY(!evaluated);
        moxWarn() << sideEffect();
        QVERIFY(evaluated);
        QCOMPARE(lines().size(), 1);
    }

    void setLevelFromWord_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<moxLog::Level>("expected");
        QTest::newRow("trace") << "trace" << moxLog::Trace;
        QTest::newRow("debug") << "debug" << moxLog::Debug;
        QTest::newRow("info") << "info" << moxLog::Info;
        QTest::newRow("warn") << "warn" << moxLog::Warn;
        QTest::newRow("error") << "error" << moxLog::Error;
        QTest::newRow("fatal") << "fatal" << moxLog::Fatal;
        // A word that is not an exact lower-case match leaves the level as it was, which shows as
        // the Error set by the test before the call: "Warn" does not select Warn.
        QTest::newRow("capital") << "Warn" << moxLog::Error;
        QTest::newRow("unknown") << "verbose" << moxLog::Error;
        QTest::newRow("empty") << "" << moxLog::Error;
    }

    void setLevelFromWord()
    {
        QFETCH(QString, word);
        QFETCH(moxLog::Level, expected);
        moxLogger::instance()->setLevel(moxLog::Error);
        moxLogger::instance()->setLevel(word);
        QCOMPARE(moxLogger::instance()->level(), expected);
    }

    // Levels are plain integers here so that values without an enumerator can be tried too. INFO
    // and WARN are padded to five characters, which keeps the columns of the file aligned.
    void levelWords_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<QString>("word");
        QTest::newRow("trace") << 0 << "TRACE";
        QTest::newRow("debug") << 1 << "DEBUG";
        QTest::newRow("info") << 16 << "INFO ";
        QTest::newRow("warn") << 17 << "WARN ";
        QTest::newRow("error") << 256 << "ERROR";
        QTest::newRow("fatal") << 257 << "FATAL";
        QTest::newRow("other") << 5 << "UNKNOWN";
        QTest::newRow("far outside") << 100000 << "UNKNOWN";
        QTest::newRow("negative") << -3 << "UNKNOWN";
    }

    // Creating the engine directly bypasses the level check of the statement forms, so even level
    // 0 is written while the logger stands at Info.
    void levelWords()
    {
        QFETCH(int, level);
        QFETCH(QString, word);
        QCOMPARE(moxLogLevel2String(static_cast<moxLog::Level>(level)), word);
        { moxLogEngine(static_cast<moxLog::Level>(level)).stream() << "x"; }
        const QStringList got = lines();
        QCOMPARE(got.size(), 1);
        QCOMPARE(message(got.first(), word), QStringLiteral("x "));
    }

    // A streaming expression cannot be kept in a table, so form selects the case in
    // messageFormatting; numbers and cases must be changed together.
    void messageFormatting_data()
    {
        QTest::addColumn<int>("form");
        QTest::addColumn<QString>("expected");
        QTest::newRow("nothing streamed") << 0 << "";
        QTest::newRow("literal, QString, literal") << 1 << "Opening \"a b.txt\" now ";
        // Placeholders and percent signs in a message must come through untouched, not be taken as
        // part of a format.
        QTest::newRow("percent kept") << 2 << "%1 and %2 done 100% ";
        QTest::newRow("numbers and booleans") << 3 << "3 2.5 true ";
        QTest::newRow("nospace") << 4 << "a=1";
        // Only the outer quotes are added; the inner quotes, the backslash and the tab stay as
        // they are, where QDebug on its own would escape them.
        QTest::newRow("QString kept as it is") << 5 << "Path \"C:\\a \"b\"\tc\" ";
        QTest::newRow("noquote") << 6 << "a\"b ";
    }

    void messageFormatting()
    {
        QFETCH(int, form);
        QFETCH(QString, expected);
        switch (form) {
        case 0:
            moxInfo();
            break;
        case 1:
            moxInfo() << "Opening" << QStringLiteral("a b.txt") << "now";
            break;
        case 2:
            moxInfo().noquote() << QStringLiteral("%1 and %2") << "done 100%";
            break;
        case 3:
            moxInfo() << 3 << 2.5 << true;
            break;
        case 4:
            moxInfo().nospace() << "a=" << 1;
            break;
        case 5:
            moxInfo() << "Path" << QStringLiteral("C:\\a \"b\"\tc");
            break;
        case 6:
            moxInfo().noquote() << QStringLiteral("a\"b");
            break;
        }
        const QStringList got = lines();
        QCOMPARE(got.size(), 1);
        QCOMPARE(message(got.first(), QStringLiteral("INFO ")), expected);
    }

    // Removes the file that init attached; cleanup then detaches the same path a second time.
    void noDestinationWritesNothing()
    {
        moxLogger::instance()->detachFile(path);
        moxError() << "nowhere";
        QVERIFY(lines().isEmpty());
    }

    // Eight threads write 400 lines each at the same time; 3200 whole lines must arrive, with each
    // thread's own numbers in sequence.
    void threadsWriteWholeLines()
    {
        // The pattern below reads the thread number as a single digit, so threads must not exceed
        // 10.
        const int threads = 8, perThread = 400;
        QList<QThread *> workers;
        for (int t = 0; t < threads; ++t) {
            workers << QThread::create([t]() {
                for (int i = 0; i < perThread; ++i)
                    moxInfo().nospace() << "thread " << t << " line " << i << " " << QByteArray(40, 'x').constData();
            });
        }
        for (QThread *w : workers)
            w->start();
        // Each thread must have finished before it is deleted, and all of them before the file is
        // read.
        for (QThread *w : workers) {
            w->wait();
            delete w;
        }
        const QStringList got = lines();
        QCOMPARE(got.size(), threads * perThread);
        // Anchored at both ends, so a line that was cut, or mixed with another thread's text, does
        // not match.
        const QRegularExpression whole(QStringLiteral("^INFO  - .+ - thread (\\d) line (\\d+) x{40}$"));
        // Holds the next line number expected from each thread; lines of different threads may
        // interleave freely.
        QVector<int> next(threads, 0);
        for (const QString &line : got) {
            const QRegularExpressionMatch m = whole.match(line);
            QVERIFY2(m.hasMatch(), qPrintable(line));
            const int t = m.captured(1).toInt();
            QCOMPARE(m.captured(2).toInt(), next[t]++); // each thread's lines keep their order
        }
    }
};

// Supplies a main without a GUI application. The moc include after it is needed because the class
// is declared in a .cpp file.
QTEST_GUILESS_MAIN(tst_moxLogger)
#include "tst_moxLogger.moc"
