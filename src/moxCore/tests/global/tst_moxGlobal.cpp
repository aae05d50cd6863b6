/*
 * Checks what moxReadFile() returns for a missing path, for given bytes written to a temporary
 * file and for Qt resource paths. The byte table shows the rules: text stops at the first zero
 * byte, and bytes are decoded as Latin-1.
 */
#include <moxCore/moxGlobal>

#include <QTemporaryDir>
#include <QTest>

class tst_moxGlobal : public QObject
{
    Q_OBJECT

private slots:
    void readFileOfMissingPathIsEmptyWithDebugLine()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("missing.txt");
        // Must come before the call; the test also fails if the announced message does not arrive.
        QTest::ignoreMessage(QtDebugMsg, qPrintable("Unable to read file " + path));
        QVERIFY(moxReadFile(path).isEmpty());
    }

    void readFileOfBytes_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << QByteArray() << QString();
        QTest::newRow("lines") << QByteArray("a {\n  b: c;\n}\n") << QString("a {\n  b: c;\n}\n");
        // The length is given because the constructor would otherwise stop at the zero byte
        // itself.
        QTest::newRow("zero byte ends the text") << QByteArray("abc\0def", 7) << QString("abc");
        QTest::newRow("leading zero byte") << QByteArray("\0abc", 4) << QString();
        QTest::newRow("8-bit bytes are Latin-1") << QByteArray("caf\xe9") << QString::fromUtf8("caf\xc3\xa9");
    }

    void readFileOfBytes()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QTemporaryDir dir;
        QFile file(dir.filePath("file.txt"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(bytes), qint64(bytes.size()));
        // Closing flushes the buffered bytes, so the read below sees the full content.
        file.close();
        const QString read = moxReadFile(file.fileName());
        QCOMPARE(read, text);
    }

    void readFileOfResourcePath()
    {
        QCOMPARE(moxReadFile(":moxCoreTest/resourceText.txt"), QString("read from the resources\n"));
        QCOMPARE(moxReadFile(":/moxCoreTest/resourceText.txt"), QString("read from the resources\n"));
    }
};

QTEST_GUILESS_MAIN(tst_moxGlobal)
#include "tst_moxGlobal.moc"
