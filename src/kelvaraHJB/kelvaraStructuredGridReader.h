#ifndef KELVARASTRUCTUREDGRIDREADER_H
#define KELVARASTRUCTUREDGRIDREADER_H

// Reads the structured-grid text file (per dimension: name, minimum, maximum, number of points)
// into a grid given beforehand; a rejected file leaves the grid unchanged.

#include <moxCore/moxAbstractDataReader>

#include <QString>
#include <QStringList>

class kelvaraStructuredGrid;
class kelvaraStructuredGridReaderPrivate;

class kelvaraStructuredGridReader : public moxAbstractDataReader
{
    Q_OBJECT

public:
    // Largest number of points of one dimension, and of the whole grid (the solver's int point ids).
    static constexpr int maximumPointsPerDimension = 10000000;
    static constexpr long long maximumTotalPoints = 2147483647LL;

    kelvaraStructuredGridReader();
    ~kelvaraStructuredGridReader() override;

    void setStructuredGrid(kelvaraStructuredGrid *grid);
    kelvaraStructuredGrid *structuredGrid() const;

    QString description() const override;
    QStringList handled() const override;
    using moxAbstractDataReader::read;

public slots:
    bool read(const QString &fileName) override;

private:
    MOX_DECLARE_PRIVATE(kelvaraStructuredGridReader)
};

moxAbstractDataReader *createKelvaraStructuredGridReader();

#endif
