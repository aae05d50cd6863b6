#ifndef KELVARAHJB2DDISCRETESCHEMEPOSBOUNDARYNEUMANN_H
#define KELVARAHJB2DDISCRETESCHEMEPOSBOUNDARYNEUMANN_H

// Rows of the HJB operator at the boundary points of the emission x spot grid: a neighbour outside
// the grid is a ghost point mirrored from inside with the prescribed Neumann derivative, whose known
// part goes to the right-hand-side contribution.

#include <kelvaraHJB/kelvaraHJBAbstractDiscreteScheme>

class kelvaraHJB2DDiscreteSchemePosBoundaryNeumannPrivate;

class kelvaraHJB2DDiscreteSchemePosBoundaryNeumann : public kelvaraHJBAbstractDiscreteScheme
{
    Q_OBJECT

public:
    kelvaraHJB2DDiscreteSchemePosBoundaryNeumann();
    kelvaraHJB2DDiscreteSchemePosBoundaryNeumann(const kelvaraHJB2DDiscreteSchemePosBoundaryNeumann &other);
    ~kelvaraHJB2DDiscreteSchemePosBoundaryNeumann() override;

    QString identifier() const override;

    void setSystemMatrix(kelvaraSparseMatrix *matrix) override;
    void setContributionRhsVector(moxContainerVector<double> *vector) override;
    void setStructuredGrid(kelvaraStructuredGrid *grid) override;
    void setIndexesList(const moxContainerVector<QVector<long long>> *indexes) override;
    void setData(const kelvaraData *data) override;
    void setU(const moxContainerVector<double> *u) override;
    void setBoundaryConditions(const kelvaraStructuredGridBoundary *boundary) override;
    kelvaraSparseMatrix *systemMatrix() override;
    moxContainerVector<double> *contributionRhsVector() override;
    void setImplicitStep(kelvaraSparseMatrix *matrix, double weight, const moxContainerVector<double> *explicitPart,
                         moxContainerVector<double> *rightHandSide) override;
    bool implicitStepWritten() const override;

    static bool registered();

public slots:
    int update() override;

private:
    MOX_DECLARE_PRIVATE(kelvaraHJB2DDiscreteSchemePosBoundaryNeumann)
};

moxAbstractProcess *createKelvaraHJB2DDiscreteSchemePosBoundaryNeumann();

#endif
