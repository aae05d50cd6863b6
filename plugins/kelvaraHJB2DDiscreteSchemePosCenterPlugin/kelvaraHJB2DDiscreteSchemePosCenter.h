/*
 * The public face of a process that is given its grid, index list, data, current values and target
 * objects by pointer through setters, and does its work in update(). The private class behind it
 * holds those pointers, null until set, together with tables that outlive a single assembly.
 */
#ifndef KELVARAHJB2DDISCRETESCHEMEPOSCENTER_H
#define KELVARAHJB2DDISCRETESCHEMEPOSCENTER_H

// Rows of the HJB operator at interior points of the emission x spot grid: forward difference
// along emission, centred differences along spot with upwinding where a coefficient would be negative.

#include <kelvaraHJB/kelvaraHJBAbstractDiscreteScheme>

class kelvaraHJB2DDiscreteSchemePosCenterPrivate;

class kelvaraHJB2DDiscreteSchemePosCenter : public kelvaraHJBAbstractDiscreteScheme
{
    Q_OBJECT

public:
    kelvaraHJB2DDiscreteSchemePosCenter();
    kelvaraHJB2DDiscreteSchemePosCenter(const kelvaraHJB2DDiscreteSchemePosCenter &other);
    ~kelvaraHJB2DDiscreteSchemePosCenter() override;

    QString identifier() const override;

    void setSystemMatrix(kelvaraSparseMatrix *matrix) override;
    void setContributionRhsVector(moxContainerVector<double> *vector) override;
    void setStructuredGrid(kelvaraStructuredGrid *grid) override;
    // The private class keeps a shared copy of this list and the runs found in it, so an unchanged
    // list lets a later assembly reuse them.
    void setIndexesList(const moxContainerVector<QVector<long long>> *indexes) override;
    void setData(const kelvaraData *data) override;
    void setU(const moxContainerVector<double> *u) override;
    kelvaraSparseMatrix *systemMatrix() override;
    moxContainerVector<double> *contributionRhsVector() override;
    // Names a second matrix that is filled together with the rows, and the weight, explicit part
    // and right-hand side that go with it.
    void setImplicitStep(kelvaraSparseMatrix *matrix, double weight, const moxContainerVector<double> *explicitPart,
                         moxContainerVector<double> *rightHandSide) override;
    bool implicitStepWritten() const override;

    static bool registered();

public slots:
    int update() override;

private:
    MOX_DECLARE_PRIVATE(kelvaraHJB2DDiscreteSchemePosCenter)
};

moxAbstractProcess *createKelvaraHJBDiscreteSchemePosCenter();

#endif
