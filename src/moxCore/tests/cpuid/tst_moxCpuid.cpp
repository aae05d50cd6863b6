/*
 * Checks that moxCpuid gives a twelve-character vendor name that stays the same on a repeated call
 * and from a second object, is printable ASCII on x86, and is logged for the reader.
 */
#include <moxCore/moxCpuid>

#include <QTest>

class tst_moxCpuid : public QObject
{
    Q_OBJECT

private slots:
    void vendorIsTwelveStableCharacters()
    {
        moxCpuid cpuid;
        const QString first = cpuid.vendor();
        QCOMPARE(first.size(), 12);
        QCOMPARE(cpuid.vendor(), first);
        QCOMPARE(moxCpuid().vendor(), first);
#if defined(__i386__) || defined(__x86_64__)
        // Every x86 vendor string is printable ASCII.
        for (const QChar c : first)
            QVERIFY2(c.unicode() >= 0x20 && c.unicode() < 0x7F, qPrintable(first));
#endif
        qInfo("vendor: %s", qPrintable(first));
    }
};

QTEST_GUILESS_MAIN(tst_moxCpuid)
#include "tst_moxCpuid.moc"
