/*
 * Turns a text file into the names, point counts and evenly spaced coordinates of a grid. The
 * target grid must be set before read() runs. Reading goes in two passes: the first parses one
 * record per line and checks it in full, the second writes to the grid. Since every rejection
 * returns from the first pass, the grid is touched only once the whole file has been accepted.
 */
#include "kelvaraStructuredGridReader.h"
#include "kelvaraStructuredGridReader_p.h"

#include "kelvaraStructuredGrid.h"

#include <moxLog/moxLog>

#include <QDebug>
#include <QFile>
#include <QTextStream>
#include <QVector>

#include <cmath>

namespace {

struct GridRecord
{
    QString name;
    double minimum = 0.0;
    double maximum = 0.0;
    int count = 0;
};

const char *const minMaxMessage =
    "Minimum value must be lower than maximum value in file of StructuredGridReader node. Nothing is done";
const char *const countMessage =
    "Number of points must be greater than 1 in file of StructuredGridReader node. Nothing is done";
const char *const finiteMessage =
    "Minimum and maximum values must be finite numbers with a finite difference in file "
    "of StructuredGridReader node. Nothing is done";
const char *const distinctMessage =
    "Minimum and maximum values must lie far enough apart for distinct coordinates in file "
    "of StructuredGridReader node. Nothing is done";

// True when min + k * step increases strictly with k, as the coordinates are computed.
bool distinctCoordinates(const GridRecord &record)
{
    // Relies on the earlier check that count is above 1; a count of 1 would divide by zero here.
    const double step = (record.maximum - record.minimum) / (record.count - 1);
    double previous = record.minimum;
    for (int k = 1; k < record.count; ++k) {
        const double x = record.minimum + k * step;
        // Rounding can swallow a small step: from 1e16 to 1e16 + 2 with 5 points the step is 0.5,
        // and 1e16 + 0.5 rounds back to 1e16, so the test fails at k = 1.
        if (!(x > previous))
            return false;
        previous = x;
    }
    return true;
}

} // namespace

kelvaraStructuredGridReader::kelvaraStructuredGridReader()
    : moxAbstractDataReader(*new kelvaraStructuredGridReaderPrivate, nullptr)
{
}

kelvaraStructuredGridReader::~kelvaraStructuredGridReader() = default;

void kelvaraStructuredGridReader::setStructuredGrid(kelvaraStructuredGrid *grid)
{
    // Stores the address only, so the grid must still exist when read() is called.
    d_func()->grid = grid;
}

kelvaraStructuredGrid *kelvaraStructuredGridReader::structuredGrid() const
{
    return d_func()->grid;
}

QString kelvaraStructuredGridReader::description() const
{
    return QString();
}

QStringList kelvaraStructuredGridReader::handled() const
{
    return QStringList();
}

bool kelvaraStructuredGridReader::read(const QString &fileName)
{
    kelvaraStructuredGrid *grid = d_func()->grid;
    if (!grid) {
        moxWarn() << "You must set the grid first using setStructuredGrid method. Nothing is done";
        return false;
    }

    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        qDebug() << "Unable to read file" << fileName;
        return false;
    }

    QTextStream stream(&file);
    QVector<GridRecord> records;
    long long totalPoints = 1;
    QString name, minimumWord, maximumWord, countWord;
    // The first record is read ahead of the loop, so an empty file still goes through the checks
    // below and is rejected rather than giving a grid without dimensions.
    stream >> name >> minimumWord >> maximumWord >> countWord;
    for (;;) {
        // A word that is not a number reads as 0.
        GridRecord record;
        record.name = name;
        record.minimum = minimumWord.toDouble();
        record.maximum = maximumWord.toDouble();
        record.count = countWord.toInt();

        // Written as a negated "less than" so that NaN, which compares false with everything, is
        // rejected along with equal or reversed bounds. Empty or unreadable words give 0 < 0 and
        // end here too.
        if (!(record.minimum < record.maximum)) {
            moxWarn() << minMaxMessage;
            return false;
        }
        // Infinite bounds can pass the test above, and finite ones can still differ by too much:
        // -1e308 and 1e308 lie 2e308 apart, which overflows to infinity and would spoil the step.
        if (!std::isfinite(record.minimum) || !std::isfinite(record.maximum) ||
            !std::isfinite(record.maximum - record.minimum)) {
            moxWarn() << finiteMessage;
            return false;
        }
        if (record.count <= 1) {
            moxWarn() << countMessage;
            return false;
        }
        if (record.count > maximumPointsPerDimension) {
            moxWarn() << "Number of points must be at most" << maximumPointsPerDimension
                      << "in file of StructuredGridReader node. Nothing is done";
            return false;
        }
        // Cannot overflow 64 bits: the running total is at most 2147483647 and the count at most
        // 10000000 at this point, giving about 2.1e16. The count check must therefore stay ahead
        // of this product.
        totalPoints *= record.count;
        if (totalPoints > maximumTotalPoints) {
            moxWarn() << "Total number of points must be at most" << maximumTotalPoints
                      << "in file of StructuredGridReader node. Nothing is done";
            return false;
        }
        // Later steps divide by the difference of neighbouring coordinates.
        if (!distinctCoordinates(record)) {
            moxWarn() << distinctMessage;
            return false;
        }
        records.append(record);

        // The rest of the line may hold a comment.
        stream.readLine();
        // Sampled before the next words are read. Reading a last line without a line break also
        // reaches the end, so a test made afterwards would drop that record. Trailing blank lines
        // leave the name empty and stop the loop as well.
        const bool atEnd = stream.atEnd();
        name.clear();
        minimumWord.clear();
        maximumWord.clear();
        countWord.clear();
        stream >> name >> minimumWord >> maximumWord >> countWord;
        if (atEnd || name.isEmpty())
            break;
    }
    file.close();

    const int dimensions = records.count();
    grid->setNumberOfDimensions(dimensions);
    for (int i = 0; i < dimensions; ++i) {
        const GridRecord &record = records.at(i);
        // Same formula as in distinctCoordinates, so the values stored are the ones checked there.
        // For 0 to 1 with 5 points the step is 0.25 and the coordinates are 0, 0.25, 0.5, 0.75 and
        // 1.
        const double step = (record.maximum - record.minimum) / (record.count - 1);
        moxContainerVector<double> coordinates(record.count);
        for (int k = 0; k < record.count; ++k)
            coordinates[k] = record.minimum + k * step;
        grid->setDimensionName(i, record.name);
        grid->setNumberOfPoints(i, record.count);
        grid->setCoordinates(i, coordinates);
    }
    return true;
}

moxAbstractDataReader *createKelvaraStructuredGridReader()
{
    return new kelvaraStructuredGridReader;
}
