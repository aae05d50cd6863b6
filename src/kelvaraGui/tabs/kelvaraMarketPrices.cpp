#include "kelvaraMarketPrices.h"

#include <QDateTime>
#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <moxCore/moxSaveFile>
#include <QStringList>
#include <QTextStream>
#include <QVector>

#include <cmath>

namespace {

struct HourColumn
{
    int index; // field index in a row
    int hour;  // clock hour, 0 to 23
};

// From the last hour column to the first, and within one hour "B", "A", then the plain column. A
// column of hour i (plain, A or B) stands for clock hour i - 1, so a doubled hour does not shift
// the hours of the others. Empty when an hour has none of its columns.
QVector<HourColumn> hourColumns(const QStringList &header)
{
    QVector<HourColumn> columns;
    for (int i = 1; i <= 24; ++i) {
        bool found = false;
        for (const char *suffix : {"", "A", "B"}) {
            const int index = header.indexOf(QStringLiteral("Hour ") + QString::number(i) + suffix);
            if (index >= 0) {
                columns.prepend({index, i - 1});
                found = true;
            }
        }
        if (!found)
            return QVector<HourColumn>();
    }
    return columns;
}

void takeRow(const QStringList &fields, const QVector<HourColumn> &columns, int fromHour, int toHour,
             QList<double> &prices)
{
    for (const HourColumn &column : columns) {
        if (column.hour < fromHour || column.hour > toHour)
            continue;
        // A short row's missing fields count as empty.
        const double value = column.index < fields.size() ? fields.at(column.index).toDouble() : 0.0;
        // "nan", "inf" and overflowing numbers are no prices, as unreadable fields are not.
        if (value != 0.0 && std::isfinite(value))
            prices.append(value);
    }
}

} // namespace

kelvaraMarketPrices::Conversion kelvaraMarketPrices::convert(const QString &path, const QDate &startDate,
                                                             int startHour, const QDate &endDate, int endHour)
{
    Conversion result;
    if (QDateTime(startDate, QTime(startHour, 0), Qt::UTC) > QDateTime(endDate, QTime(endHour, 0), Qt::UTC)) {
        result.status = Reversed;
        result.message = QStringLiteral("Invalid reference period given. The period ends before it starts.");
        return result;
    }

    // A FIFO or a device would block the open or never end: only a regular file is read.
    const QFileInfo info(path);
    QFile file(path);
    if ((info.exists() && !info.isFile()) || !file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        const QString reason = info.exists() && !info.isFile() ? QStringLiteral("not a regular file")
                                                                : file.errorString();
        qDebug().noquote() << "Unable to read file" << path << reason;
        result.status = Unreadable;
        result.message = QStringLiteral("Unable to read file ") + path + QStringLiteral(": ") + reason;
        return result;
    }
    QTextStream in(&file);
    in.setCodec("UTF-8");
    in.setAutoDetectUnicode(true);

    in.readLine();
    const QVector<HourColumn> columns = hourColumns(in.readLine().split(QLatin1Char(',')));
    if (columns.isEmpty()) {
        result.status = UnknownFormat;
        result.message = QStringLiteral("Unknown file format.");
        return result;
    }

    bool first = true;
    QString lastDate;
    while (!in.atEnd()) {
        const QStringList fields = in.readLine().split(QLatin1Char(','));
        lastDate = fields.first();
        if (first) {
            result.newestDate = lastDate;
            first = false;
        }
        const QDate date = QDate::fromString(lastDate, QStringLiteral("dd/MM/yyyy"));
        if (!date.isValid())
            continue;
        if (date > startDate && date < endDate) {
            takeRow(fields, columns, 0, 23, result.prices);
        } else if (date == endDate && startDate == endDate) {
            takeRow(fields, columns, startHour, endHour, result.prices);
            break;
        } else if (date == endDate) {
            takeRow(fields, columns, 0, endHour, result.prices);
        } else if (date == startDate) {
            takeRow(fields, columns, startHour, 23, result.prices);
            break;
        }
    }

    if (!result.prices.isEmpty()) {
        result.status = Converted;
        return result;
    }
    // The oldest date is that of the file's last line.
    while (!in.atEnd())
        lastDate = in.readLine().split(QLatin1Char(',')).first();
    result.oldestDate = lastDate;
    result.status = OutsidePeriod;
    result.message =
        QStringLiteral("Invalid reference period given. Reference period found in Epex spot file "
                       "is between %1 and %2.")
            .arg(result.oldestDate, result.newestDate);
    return result;
}

bool kelvaraMarketPrices::writePrices(const QString &path, const QList<double> &prices)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text)) {
        qDebug().noquote() << "Unable to write file" << path;
        return false;
    }
    QTextStream out(&file);
    out.setCodec("UTF-8");
    out << prices.size() << '\n';
    for (const double price : prices)
        out << valueText(price) << '\n';
    out.flush();
    if (out.status() != QTextStream::Ok || !moxSaveFileCommit(file)) {
        qDebug().noquote() << "Unable to write file" << path;
        return false;
    }
    return true;
}

QString kelvaraMarketPrices::valueText(double value)
{
    return QString::number(value, 'g', 6);
}
