/*
 * Declares a grid that is set up in steps: the number of dimensions first, because it sizes the
 * lists that the per-dimension setters write into, then counts, names and coordinates. Regions of
 * points are requested through indexes, and each multi-index it returns can be passed to pointId
 * to address data stored by linear id.
 */
#ifndef KELVARASTRUCTUREDGRID_H
#define KELVARASTRUCTUREDGRID_H

// Tensor-product grid of the HJB solver: per dimension a name, a point count and coordinates.
// Points are addressed by multi-index or by linear id, dimension 0 varying fastest.

#include <moxContainer/moxContainerVector>
#include <moxCore/moxAbstractData>

#include <QString>
#include <QVector>

class kelvaraStructuredGridPrivate;

class kelvaraStructuredGrid : public moxAbstractData
{
    Q_OBJECT

public:
    enum IndexesType
    {
        AllPoints = 0,
        // Leaves out the first and last point of each dimension.
        Inside = 1,
        // Both faces of each dimension in turn, trimmed so that shared edges appear once.
        AllBoundaries = 2,
        // One complete face, edges included; the only kind that uses the dimension and index
        // arguments.
        Boundary = 3
    };

    kelvaraStructuredGrid();
    kelvaraStructuredGrid(const kelvaraStructuredGrid &other);
    ~kelvaraStructuredGrid() override;

    kelvaraStructuredGrid &operator=(const kelvaraStructuredGrid &other);
    bool operator==(const kelvaraStructuredGrid &other) const;

    QString description() const override;
    QString identifier() const override;

    void clear();
    void setNumberOfDimensions(int dimensions);
    void setDimensionName(int dimension, const QString &name);
    void setNumberOfPoints(int dimension, long long count);
    void setCoordinate(int dimension, long long k, double value);
    void setCoordinates(int dimension, const moxContainerVector<double> &values);

    const int &numberOfDimensions() const;
    // Refers to the grid's own entry, so do not keep the reference across clear or a change of
    // dimensions.
    const long long &numberOfPoints(int dimension) const;
    long long totalNumberOfPoints() const;
    const QString &dimensionName(int dimension) const;
    double coordinate(int dimension, long long k) const;
    const moxContainerVector<double> &coordinates(int dimension) const;

    long long pointId(const QVector<long long> &indexes) const;
    moxContainerVector<QVector<long long>> indexes(IndexesType type, int dimension = -1,
                                                   long long index = -1) const;

private:
    moxContainerVector<QVector<long long>> searchIndexes(int width, int dimension, long long index) const;

    MOX_DECLARE_PRIVATE(kelvaraStructuredGrid)
};

moxAbstractData *createKelvaraStructuredGrid();

#endif
