#include "../moxFileSizeLimit.h"

#include <moxCore/moxSaveFile>

#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(none)");
}

} // namespace

class tst_moxSaveFile : public QObject
{
    Q_OBJECT

private slots:
    void commits()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("a.txt"));
        QSaveFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("new text");
        QVERIFY(moxSaveFileCommit(file));
        QCOMPARE(contents(path), QByteArray("new text"));
        QSaveFile closed(path);
        QVERIFY(!moxSaveFileCommit(closed));
        QCOMPARE(contents(path), QByteArray("new text"));
    }

    void shortWrite_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<bool>("unbuffered");
        QTest::newRow("buffered, small") << 300 << false;
        QTest::newRow("buffered, past the buffer") << 100000 << false;
        QTest::newRow("unbuffered") << 300 << true;
    }

    // A write that the file-size limit cuts short keeps the old file, and so does a buffered one
    // whose count was met.
    void shortWrite()
    {
        QFETCH(int, size);
        QFETCH(bool, unbuffered);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("kept.txt"));
        {
            QFile old(path);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("old");
        }
        const int answer = moxRunWithFileSizeLimit(64, [&] {
            QSaveFile file(path);
            if (!file.open(unbuffered ? QIODevice::WriteOnly | QIODevice::Unbuffered : QIODevice::WriteOnly))
                return true;
            // A write past the buffer goes to the file at once and shows a short count; a buffered
            // one shows in the flush only.
            return file.write(QByteArray(size, 'x')) == size && moxSaveFileCommit(file);
        });
        QCOMPARE(answer, 0);
        QCOMPARE(contents(path), QByteArray("old"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("kept.txt")});
    }
};

QTEST_GUILESS_MAIN(tst_moxSaveFile)
#include "tst_moxSaveFile.moc"
