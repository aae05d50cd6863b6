/*
 * Checks how a CSV of hourly prices is converted into a flat price list for a period, latest hour
 * first, and how such a list is written to a text file. Expected lists are computed by
 * fixturePrices from the same formula the fixture follows, while header and plainHours build the
 * headings of small files composed inside the tests. Data-driven tests fetch their rows from the
 * matching _data slot, call convert or writePrices, then compare status, prices and message or the
 * bytes on disk. Generated files go into one temporary directory shared by the test functions, so
 * file names must not clash in meaning.
 */
#include <kelvaraGui/kelvaraMarketPrices>

#include "../fifoUnblocker.h"
#include "moxCore/tests/moxFileSizeLimit.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCodec>

#include <cmath>
#include <memory>

namespace {

// The fixture's dates lie in January 2011, so a day number is enough to name one.
const QDate jan(int day)
{
    return QDate(2011, 1, day);
}

// The prices of epex.csv: day d, hour column i holds d * 100 + i, except the holes below. Newest day
// first, last hour column first, as the conversion lists them.
QList<double> fixturePrices(const QList<int> &days, int firstDayFromHour, int lastDayToHour)
{
    // days must be given newest first, because the first entry is taken as the end date and the
    // last one as the start date. With a single day both limits apply to it: {4}, 8, 17 runs from
    // i = 18 down to i = 9 and gives 418, 417, ... 409.
    QList<double> prices;
    for (int k = 0; k < days.size(); ++k) {
        const int day = days.at(k);
        for (int i = 24; i >= 1; --i) {
            // Column i covers the clock hour that starts at i - 1, so "Hour 1" is hour 0 and "Hour
            // 24" is hour 23. Limits are compared as clock hours, values are built from i.
            const int hour = i - 1;
            if (k == 0 && hour > lastDayToHour)
                continue;
            if (k == days.size() - 1 && hour < firstDayFromHour)
                continue;
            // The holes are hour 4 of day 4 and hours 9 and 10 of day 3. They are left out of the
            // expected list, not entered as 0, so a whole day 3 yields 22 prices.
            if ((day == 4 && i == 5) || (day == 3 && (i == 10 || i == 11)))
                continue;
            prices.append(day * 100 + i);
        }
    }
    return prices;
}

// Gives the heading row only. The tests put a title line before it, so it lands on the second line
// of their files.
QString header(const QStringList &hourColumns)
{
    return QStringLiteral("Date,") + hourColumns.join(QLatin1Char(','));
}

// The columns of an ordinary day. Tests that need a damaged or daylight-saving heading alter this
// list before passing it to header.
QStringList plainHours()
{
    QStringList columns;
    for (int i = 1; i <= 24; ++i)
        columns << QStringLiteral("Hour %1").arg(i);
    return columns;
}

// Gives an empty array both for an empty file and for one that can't be opened, so a comparison
// with expected bytes fails in the second case unless those are empty too.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// QTest::addColumn and QFETCH need the enum registered as a metatype. The macro has to stand at
// global scope, hence after the unnamed namespace and before the class.
Q_DECLARE_METATYPE(kelvaraMarketPrices::Status)

class tst_kelvaraMarketPrices : public QObject
{
    Q_OBJECT

private:
    // Lives as long as the test object and is removed with it. Files left by one test remain
    // visible to the next, so "missing.csv" must stay a name that no test writes.
    QTemporaryDir dir;

    // Replaces a file of the same name, which lets successive data rows reuse one name. The QFile
    // is closed when it goes out of scope on return, so the bytes are flushed before the caller
    // hands the path to convert. A null string means the file could not be opened.
    QString write(const QString &name, const QByteArray &bytes)
    {
        const QString path = dir.filePath(name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            return QString();
        file.write(bytes);
        return path;
    }

    QByteArray fixture() const { return readAll(QFINDTESTDATA("epex.csv")); }

private slots:
    // Qt Test runs this slot first and then the test of the same name once per row. Column names
    // and types must match the QFETCH lines there.
    void periodOverTheFixture_data()
    {
        QTest::addColumn<QDate>("start");
        QTest::addColumn<int>("startHour");
        QTest::addColumn<QDate>("end");
        QTest::addColumn<int>("endHour");
        QTest::addColumn<kelvaraMarketPrices::Status>("status");
        QTest::addColumn<QList<double>>("prices");
        QTest::addColumn<QString>("message");

        const QString none;
        QTest::newRow("whole days") << jan(3) << 0 << jan(4) << 23 << kelvaraMarketPrices::Converted
                                    << fixturePrices({4, 3}, 0, 23) << none;
        QTest::newRow("three days, inner day whole")
            << jan(2) << 0 << jan(4) << 23 << kelvaraMarketPrices::Converted
            << fixturePrices({4, 3, 2}, 0, 23) << none;
        QTest::newRow("one day between two hours")
            << jan(4) << 8 << jan(4) << 17 << kelvaraMarketPrices::Converted << fixturePrices({4}, 8, 17)
            << none;
        // The start hour trims only the start date: day 3 begins at 307, while days 4 and 5 keep
        // their early hours.
        QTest::newRow("start hour inside the start date")
            << jan(3) << 6 << jan(5) << 23 << kelvaraMarketPrices::Converted
            << fixturePrices({5, 4, 3}, 6, 23) << none;
        QTest::newRow("end hour inside the end date")
            << jan(3) << 0 << jan(5) << 4 << kelvaraMarketPrices::Converted << fixturePrices({5, 4, 3}, 0, 4)
            << none;
        // A period may begin before the first day of the file; the overlap is converted, here 213
        // down to 201.
        QTest::newRow("partly before the file")
            << QDate(2010, 12, 1) << 0 << jan(2) << 12 << kelvaraMarketPrices::Converted
            << fixturePrices({2}, 0, 12) << none;
        QTest::newRow("outside the file")
            << QDate(2012, 1, 1) << 0 << QDate(2012, 12, 31) << 23 << kelvaraMarketPrices::OutsidePeriod
            << QList<double>()
            << "Invalid reference period given. Reference period found in Epex spot file is between "
               "02/01/2011 and 05/01/2011.";
        // Day 3 is in the file, but hours 9 and 10 are exactly its two empty fields. With no price
        // left, the result is the same as for a period that misses the file.
        QTest::newRow("only a hole inside")
            << jan(3) << 9 << jan(3) << 10 << kelvaraMarketPrices::OutsidePeriod << QList<double>()
            << "Invalid reference period given. Reference period found in "
               "Epex spot file is between 02/01/2011 and 05/01/2011.";
        QTest::newRow("reversed") << jan(5) << 0 << jan(3) << 23 << kelvaraMarketPrices::Reversed
                                  << QList<double>()
                                  << "Invalid reference period given. The period ends before it starts.";
        // With equal dates the hours decide the order, so 17 to 8 counts as reversed.
        QTest::newRow("reversed hours of one day")
            << jan(4) << 17 << jan(4) << 8 << kelvaraMarketPrices::Reversed << QList<double>()
            << "Invalid reference period given. The period ends before it starts.";
    }

    void periodOverTheFixture()
    {
        QFETCH(QDate, start);
        QFETCH(int, startHour);
        QFETCH(QDate, end);
        QFETCH(int, endHour);
        QFETCH(kelvaraMarketPrices::Status, status);
        QFETCH(QList<double>, prices);
        QFETCH(QString, message);

        const kelvaraMarketPrices::Conversion result =
            kelvaraMarketPrices::convert(QFINDTESTDATA("epex.csv"), start, startHour, end, endHour);
        QCOMPARE(result.status, status);
        QCOMPARE(result.prices, prices);
        QCOMPARE(result.message, message);
        // Fixture values grow with time, as day * 100 + i does, which is why comparing values can
        // stand in for comparing dates.
        if (!prices.isEmpty()) // the earliest price of the period comes last
            QVERIFY(result.prices.last() <= result.prices.first() || prices.size() == 1);
    }

    void fileForms_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<kelvaraMarketPrices::Status>("status");
        QTest::addColumn<QList<double>>("prices");
        QTest::addColumn<QString>("message");

        const QByteArray lf = fixture();
        QByteArray crlf = lf;
        crlf.replace("\n", "\r\n");
        const QList<double> all = fixturePrices({5, 4, 3, 2}, 0, 23);
        const QString none;
        QTest::newRow("LF") << lf << kelvaraMarketPrices::Converted << all << none;
        QTest::newRow("CRLF") << crlf << kelvaraMarketPrices::Converted << all << none;
        QTest::newRow("UTF-8 BOM") << QByteArray("\xEF\xBB\xBF") + crlf << kelvaraMarketPrices::Converted
                                   << all << none;
        QTextCodec *utf16 = QTextCodec::codecForName("UTF-16LE");
        QTest::newRow("UTF-16 BOM") << QByteArray("\xFF\xFE") + utf16->fromUnicode(QString::fromUtf8(lf))
                                    << kelvaraMarketPrices::Converted << all << none;

        // Only the separator differs from the accepted fixture, so this row shows that a comma is
        // required.
        QByteArray semicolons = lf;
        semicolons.replace(',', ';');
        QTest::newRow("semicolons") << semicolons << kelvaraMarketPrices::UnknownFormat << QList<double>()
                                    << "Unknown file format.";
        QTest::newRow("empty file") << QByteArray() << kelvaraMarketPrices::UnknownFormat << QList<double>()
                                    << "Unknown file format.";
        // 37 is odd, so the formula passes through all 256 byte values in each run of 256 steps.
        // The content includes zero bytes and line breaks and is the same on each run.
        QByteArray binary;
        for (int i = 0; i < 2048; ++i)
            binary.append(char((i * 37 + 11) % 256));
        QTest::newRow("binary") << binary << kelvaraMarketPrices::UnknownFormat << QList<double>()
                                << "Unknown file format.";

        // "Hour 7" goes and "Hour 17A" comes in, so the heading still has 24 hour columns.
        // Counting columns would accept it; only looking at the names reveals the gap.
        QStringList noSeven = plainHours();
        noSeven.removeAt(6);
        noSeven << "Hour 17A";
        QTest::newRow("an hour missing")
            << QString("title\n" + header(noSeven) + "\n02/01/2011,1,2,3\n").toUtf8()
            << kelvaraMarketPrices::UnknownFormat << QList<double>() << "Unknown file format.";
        // The comma in the search text limits the change to the one column, and the row shows that
        // names are matched with case.
        QTest::newRow("lower-case hour")
            << QString("title\n" + header(plainHours()).replace("Hour 9,", "hour 9,") + "\n").toUtf8()
            << kelvaraMarketPrices::UnknownFormat << QList<double>() << "Unknown file format.";
        // The heading is valid, so the format is recognised, but there are no dates to report.
        // Both places in the message stay empty, which explains the two spaces before "and".
        QTest::newRow("no data row")
            << QString("title\n" + header(plainHours()) + "\n").toUtf8() << kelvaraMarketPrices::OutsidePeriod
            << QList<double>()
            << "Invalid reference period given. Reference period found in Epex spot file is between  and .";

        // A short row: the missing hours read as empty.
        QString shortRow = "title\n" + header(plainHours()) + "\n03/01/2011";
        // Fills hours 0 to 11 with 301 to 312 and ends the row there. The expected list runs from
        // 312 down to 301 with nothing for the other twelve hours.
        for (int i = 1; i <= 12; ++i)
            shortRow += QStringLiteral(",%1").arg(300 + i);
        QList<double> firstTwelve;
        for (int i = 12; i >= 1; --i)
            firstTwelve << 300 + i;
        QTest::newRow("short row") << (shortRow + "\n").toUtf8() << kelvaraMarketPrices::Converted
                                   << firstTwelve << none;
    }

    // Over the fixture's whole range, 2 January 00:00 to 5 January 23:00.
    void fileForms()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(kelvaraMarketPrices::Status, status);
        QFETCH(QList<double>, prices);
        QFETCH(QString, message);

        const QString path = write(QStringLiteral("form.csv"), bytes);
        const kelvaraMarketPrices::Conversion result =
            kelvaraMarketPrices::convert(path, jan(2), 0, jan(5), 23);
        QCOMPARE(result.status, status);
        QCOMPARE(result.prices, prices);
        QCOMPARE(result.message, message);
    }

    // A daylight-saving day splits clock hour 2 into "Hour 3A" and "Hour 3B"; the columns after them
    // keep their clock hours. Ordinary days leave "Hour 3B" empty.
    void daylightSavingHoursAreClockHours()
    {
        // "Hour 3" becomes two columns, which makes 25 and moves "Hour 4" and later ones one place
        // to the right.
        QStringList ab = plainHours();
        ab.replace(2, "Hour 3A");
        ab.insert(3, "Hour 3B");
        QString text = "title\n" + header(ab) + "\n";
        for (int day : {28, 27}) {
            text += QStringLiteral("%1/03/2011").arg(day);
            for (int i = 1; i <= 24; ++i) {
                text += QStringLiteral(",%1").arg(day * 100 + i);
                // The extra field follows the third value. The row of the 27th reads 2701, 2702,
                // 2703, 2750, 2704 and so on to 2724; the 28th has an empty field in place of
                // 2750.
                if (i == 3)
                    text += day == 27 ? QStringLiteral(",2750") : QStringLiteral(",");
            }
            text += "\n";
        }
        const QString path = write(QStringLiteral("dst.csv"), text.toUtf8());
        const QDate dst(2011, 3, 27);
        const QDate next(2011, 3, 28);
        // Three clock hours give four prices, because hour 2 occurs twice. The later half, 2750,
        // comes before 2703.
        QCOMPARE(kelvaraMarketPrices::convert(path, dst, 0, dst, 2).prices,
                 QList<double>() << 2750 << 2703 << 2702 << 2701);
        // Without the mend the last column would count as hour 22 and hour 23 would be empty.
        QCOMPARE(kelvaraMarketPrices::convert(path, dst, 23, dst, 23).prices, QList<double>() << 2724);
        // "Hour 7" is now the eighth hour column. Counting by position would return 2706 here.
        QCOMPARE(kelvaraMarketPrices::convert(path, dst, 6, dst, 6).prices, QList<double>() << 2707);
        // The ordinary day's empty "Hour 3B" is skipped like a zero.
        QCOMPARE(kelvaraMarketPrices::convert(path, dst, 22, next, 3).prices,
                 QList<double>() << 2804 << 2803 << 2802 << 2801 << 2724 << 2723);
        // A start at hour 1 must end the list with "Hour 2", unaffected by the split hour after
        // it.
        const kelvaraMarketPrices::Conversion start = kelvaraMarketPrices::convert(path, dst, 1, next, 23);
        QCOMPARE(start.prices.last(), 2702.0);
    }

    void unreadablePaths_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("reason");
        QTest::newRow("missing") << "missing.csv" << "No such file or directory";
        QTest::newRow("folder") << "." << "not a regular file";
        QTest::newRow("FIFO") << "fifo.csv" << "not a regular file";
        QTest::newRow("device") << "/dev/null" << "not a regular file";
    }

    // Only a regular file is read: a FIFO would block the window in open() for good.
    void unreadablePaths()
    {
        QFETCH(QString, name);
        QFETCH(QString, reason);
        // An absolute name is used as it is, "." stands for the temporary directory itself, and
        // other names are placed inside it.
        const QString path = name.startsWith('/') ? name : (name == "." ? dir.path() : dir.filePath(name));
        // Declared outside the if so that it outlives the convert call and can be asked afterwards
        // whether the FIFO was opened.
        std::unique_ptr<fifoUnblocker> fifo;
        if (name == "fifo.csv") {
            fifo.reset(new fifoUnblocker(path));
            QVERIFY(fifo->made());
        }
        const kelvaraMarketPrices::Conversion result = kelvaraMarketPrices::convert(path, jan(2), 0, jan(5), 23);
        QCOMPARE(result.status, kelvaraMarketPrices::Unreadable);
        QCOMPARE(result.message, "Unable to read file " + path + ": " + reason);
        QVERIFY(result.prices.isEmpty());
        if (fifo)
            QVERIFY(!fifo->opened());
    }

    void nonFinitePricesAreSkipped_data()
    {
        QTest::addColumn<QString>("field");
        // Covers spelled-out forms in different case as well as 1e999 and -1e999, which look like
        // ordinary numbers but exceed the range of a double.
        for (const char *text : {"nan", "inf", "-inf", "1e999", "-1e999", "NaN", "infinity"})
            QTest::newRow(text) << QString(text);
    }

    // A non-finite hour field counts as unreadable: skipped, like an empty one.
    void nonFinitePricesAreSkipped()
    {
        QFETCH(QString, field);
        QString text = "title\n" + header(plainHours()) + "\n03/01/2011";
        // Only column 5 gets the tested text, so 305 never enters the file and the other 23 values
        // must survive.
        for (int i = 1; i <= 24; ++i)
            text += i == 5 ? "," + field : QStringLiteral(",%1").arg(300 + i);
        const QString path = write(QStringLiteral("nonfinite.csv"), (text + "\n").toUtf8());
        const kelvaraMarketPrices::Conversion result = kelvaraMarketPrices::convert(path, jan(3), 0, jan(3), 23);
        QCOMPARE(result.status, kelvaraMarketPrices::Converted);
        QCOMPARE(result.prices.size(), 23);
        for (const double price : result.prices)
            QVERIFY2(std::isfinite(price) && price != 305, qPrintable(QString::number(price)));
    }

    // When skipping leaves nothing at all, the outcome is OutsidePeriod, not a conversion with an
    // empty list.
    void onlyNonFinitePricesAreOutsideThePeriod()
    {
        QString text = "title\n" + header(plainHours()) + "\n03/01/2011";
        for (int i = 1; i <= 24; ++i)
            text += ",nan";
        const QString path = write(QStringLiteral("allnan.csv"), (text + "\n").toUtf8());
        const kelvaraMarketPrices::Conversion result = kelvaraMarketPrices::convert(path, jan(3), 0, jan(3), 23);
        QCOMPARE(result.status, kelvaraMarketPrices::OutsidePeriod);
        QVERIFY(result.prices.isEmpty());
    }

    // The first line is the number of prices, then one price per line with six significant digits:
    // 0.1234567 becomes 0.123457. From 1e6 upwards the exponent form takes over, while 999999
    // still fits in six digits. An empty list is written as a count of 0.
    void writePricesFormat_data()
    {
        QTest::addColumn<QList<double>>("prices");
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("three values")
            << (QList<double>() << 45.5 << 12 << 0.1234567) << QByteArray("3\n45.5\n12\n0.123457\n");
        QTest::newRow("exponent form")
            << (QList<double>() << 1e6 << 1234567 << 999999) << QByteArray("3\n1e+06\n1.23457e+06\n999999\n");
        QTest::newRow("negative and tiny")
            << (QList<double>() << -2.5 << 1e-16) << QByteArray("2\n-2.5\n1e-16\n");
        QTest::newRow("none") << QList<double>() << QByteArray("0\n");
    }

    void writePricesFormat()
    {
        QFETCH(QList<double>, prices);
        QFETCH(QByteArray, text);
        const QString path = dir.filePath("spot.txt");
        QVERIFY(kelvaraMarketPrices::writePrices(path, prices));
        QCOMPARE(readAll(path), text);
    }

    // Neither call may succeed: the first would need folders that don't exist, the second would
    // have to replace a directory. The subfolder "inside" makes that directory non-empty and shows
    // afterwards that it was left alone.
    void failedWriteKeepsTheOldFile()
    {
        QVERIFY(
            !kelvaraMarketPrices::writePrices(dir.filePath("no/such/folder/spot.txt"), QList<double>() << 1));
        // A directory in the file's place cannot be replaced.
        const QString folder = dir.filePath("taken");
        QVERIFY(QDir().mkpath(folder + "/inside"));
        QVERIFY(!kelvaraMarketPrices::writePrices(folder, QList<double>() << 1));
        QVERIFY(QFileInfo(folder + "/inside").isDir());
    }

    // A write the file-size limit cuts short fails and keeps the old file.
    void shortWriteKeepsTheOldFile()
    {
        const QString path = dir.filePath("kept.txt");
        QVERIFY(kelvaraMarketPrices::writePrices(path, QList<double>() << 1));
        // The new content is a count line of 4 bytes plus 100 lines of 7 bytes, such as "1000.5",
        // so 704 bytes in all, far beyond the limit of 64. The old file with its single price must
        // still read "1\n1\n" afterwards.
        QList<double> prices;
        for (int i = 0; i < 100; ++i)
            prices << 1000.5 + i;
        QCOMPARE(moxRunWithFileSizeLimit(64, [&] { return kelvaraMarketPrices::writePrices(path, prices); }), 0);
        QCOMPARE(readAll(path), QByteArray("1\n1\n"));
    }
};

// Runs the tests with a QCoreApplication, so no display is needed. The .moc include below it is
// required because the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(tst_kelvaraMarketPrices)
#include "tst_kelvaraMarketPrices.moc"
