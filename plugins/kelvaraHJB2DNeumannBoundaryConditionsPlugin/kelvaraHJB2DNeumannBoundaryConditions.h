#ifndef KELVARAHJB2DNEUMANNBOUNDARYCONDITIONS_H
#define KELVARAHJB2DNEUMANNBOUNDARYCONDITIONS_H

// Neumann values of the value function on the four sides of the emission x spot grid: zero except
// on the maximum emission side, where it is the derivative of the exponential starting value.

#include <kelvaraHJB/kelvaraHJBAbstractBoundaryConditions>

class kelvaraHJB2DNeumannBoundaryConditionsPrivate;

class kelvaraHJB2DNeumannBoundaryConditions : public kelvaraHJBAbstractBoundaryConditions
{
    Q_OBJECT

public:
    kelvaraHJB2DNeumannBoundaryConditions();
    kelvaraHJB2DNeumannBoundaryConditions(const kelvaraHJB2DNeumannBoundaryConditions &other);
    ~kelvaraHJB2DNeumannBoundaryConditions() override;

    QString identifier() const override;

    void setTime(const double &time) override;
    void setStructuredGrid(const kelvaraStructuredGrid *grid) override;
    void setData(const kelvaraData *data) override;
    kelvaraStructuredGridBoundary *boundaryConditions() const override;

    static bool registered();

public slots:
    int update() override;

private:
    MOX_DECLARE_PRIVATE(kelvaraHJB2DNeumannBoundaryConditions)
};

moxAbstractProcess *createKelvaraHJB2DNeumannBoundaryConditions();

#endif
