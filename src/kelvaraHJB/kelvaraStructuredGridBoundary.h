#ifndef KELVARASTRUCTUREDGRIDBOUNDARY_H
#define KELVARASTRUCTUREDGRIDBOUNDARY_H

// One value per dimension on the minimum side (index 0) and on the maximum side (index n - 1)
// of a structured grid, written by the boundary conditions and read by the boundary scheme.

#include <moxCore/moxAbstractData>

class kelvaraStructuredGrid;
class kelvaraStructuredGridBoundaryPrivate;

class kelvaraStructuredGridBoundary : public moxAbstractData
{
    Q_OBJECT

public:
    kelvaraStructuredGridBoundary();
    kelvaraStructuredGridBoundary(const kelvaraStructuredGridBoundary &other);
    ~kelvaraStructuredGridBoundary() override;

    kelvaraStructuredGridBoundary &operator=(const kelvaraStructuredGridBoundary &other);
    bool operator==(const kelvaraStructuredGridBoundary &other) const;

    QString description() const override;
    QString identifier() const override;

    void setStructuredGrid(const kelvaraStructuredGrid *grid);
    const kelvaraStructuredGrid *structuredGrid() const;
    void initialize();

    void setMinimum(int dimension, const double &value);
    void setMaximum(int dimension, const double &value);
    // The number of dimensions that hold values (those of the grid at the last initialize()).
    int numberOfDimensions() const;
    const double &minimum(int dimension) const;
    const double &maximum(int dimension) const;

private:
    MOX_DECLARE_PRIVATE(kelvaraStructuredGridBoundary)
};

moxAbstractData *createKelvaraStructuredGridBoundary();

#endif
