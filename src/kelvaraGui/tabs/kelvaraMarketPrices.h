#ifndef KELVARAMARKETPRICES_H
#define KELVARAMARKETPRICES_H

// Observed hourly prices: the part of an Epex spot file (comma-separated day-ahead prices, one column
// per hour) that lies inside a reference period, and the spot price text file they are written to.

#include <QDate>
#include <QList>
#include <QString>

class kelvaraMarketPrices
{
public:
    enum Status
    {
        Converted = 0,
        Unreadable,    // the file cannot be opened
        UnknownFormat, // an hour of the day has none of its columns
        OutsidePeriod, // no price inside the period
        Reversed       // the period ends before it starts
    };

    struct Conversion
    {
        Status status = Unreadable;
        // Newest first, so the last one is the earliest price of the period.
        QList<double> prices;
        // The date texts of the first and the last data row as they stand in the file.
        QString newestDate;
        QString oldestDate;
        // The text of the box that reports a failure; empty on success.
        QString message;
    };

    // Reads the file once, top to bottom; hours are 0 to 23, both ends included.
    static Conversion convert(const QString &path, const QDate &startDate, int startHour,
                              const QDate &endDate, int endHour);

    // The count, then one value per line in six significant digits. Written through a save file, so a
    // failed write leaves an existing file as it was.
    static bool writePrices(const QString &path, const QList<double> &prices);
    // Six significant digits, fixed or exponent form whichever is shorter.
    static QString valueText(double value);
};

#endif
