#ifndef KELVARAHJBABSTRACTDISCRETESCHEME_H
#define KELVARAHJBABSTRACTDISCRETESCHEME_H

// Fills the rows of the system matrix and the right-hand-side contributions for a list of grid points.
// Implementations live in plugins and are created by type name through the process factory.

#include <QVector>
#include <moxContainer/moxContainerVector>
#include <moxCore/moxAbstractProcess>

class kelvaraSparseMatrix;
class kelvaraStructuredGrid;
class kelvaraStructuredGridBoundary;
class kelvaraData;
class kelvaraHJBAbstractDiscreteSchemePrivate;

class kelvaraHJBAbstractDiscreteScheme : public moxAbstractProcess
{
    Q_OBJECT

public:
    kelvaraHJBAbstractDiscreteScheme();
    kelvaraHJBAbstractDiscreteScheme(const kelvaraHJBAbstractDiscreteScheme &other);
    ~kelvaraHJBAbstractDiscreteScheme() override;

    kelvaraHJBAbstractDiscreteScheme &operator=(const kelvaraHJBAbstractDiscreteScheme &other);
    QString identifier() const override;

    virtual void setSystemMatrix(kelvaraSparseMatrix *matrix) = 0;
    virtual void setContributionRhsVector(moxContainerVector<double> *vector) = 0;
    virtual void setStructuredGrid(kelvaraStructuredGrid *grid) = 0;
    virtual void setIndexesList(const moxContainerVector<QVector<long long>> *indexes) = 0;
    virtual void setData(const kelvaraData *data) = 0;
    virtual void setU(const moxContainerVector<double> *u) = 0;
    virtual void setBoundaryConditions(const kelvaraStructuredGridBoundary *boundary);
    virtual kelvaraSparseMatrix *systemMatrix() = 0;
    virtual moxContainerVector<double> *contributionRhsVector() = 0;

    // The implicit step's system, which a scheme may fill in the pass that writes its rows: per listed
    // point k the row of M = I - weight A (each value a * -weight, the diagonal's then plus 1) and
    // R(k) = c(k) weight + E(k). A null matrix stops it. implicitStepWritten() tells whether the last
    // update() wrote both for every listed point; this interface's own implementation never does.
    virtual void setImplicitStep(kelvaraSparseMatrix *matrix, double weight,
                                 const moxContainerVector<double> *explicitPart,
                                 moxContainerVector<double> *rightHandSide);
    virtual bool implicitStepWritten() const;

protected:
    // Why the inputs of an assembly cannot be used (empty when they can): pointers set, a grid of two
    // dimensions with at least two points each, vectors and matrix of one entry or line per point,
    // two in-range indexes per listed point, and for interior points all four neighbours present. Without
    // scanIndexes the list's entries are left to pointError, which an assembly calls as it goes.
    static QString
    inputError(const kelvaraSparseMatrix *matrix, const moxContainerVector<double> *contribution,
               const kelvaraStructuredGrid *grid, const moxContainerVector<QVector<long long>> *indexes,
               const moxContainerVector<double> *u, bool interiorOnly, bool scanIndexes = true);
    // Why entry i of the list is not a point (an interior point) of the n0 x n1 grid, or empty.
    static QString pointError(const QVector<long long> &point, long long i, long long n0, long long n1,
                              bool interiorOnly);

    kelvaraHJBAbstractDiscreteScheme(kelvaraHJBAbstractDiscreteSchemePrivate &d, QObject *parent);
    kelvaraHJBAbstractDiscreteScheme(kelvaraHJBAbstractDiscreteSchemePrivate &d,
                                     const kelvaraHJBAbstractDiscreteScheme &other);

private:
    MOX_DECLARE_PRIVATE(kelvaraHJBAbstractDiscreteScheme)
};

#endif
