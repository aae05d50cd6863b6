#ifndef KELVARAHJB2DTIMESTEPCALCULATION_H
#define KELVARAHJB2DTIMESTEPCALCULATION_H

// Time step of the theta scheme and the number of steps covering the reference period. Fully
// implicit (theta 0): the user's step. Otherwise the step is limited by a CFL estimate at the
// largest spot price of the grid with every plant at full capacity.

#include <kelvaraHJB/kelvaraHJBAbstractTimeStepCalculation>

class kelvaraHJB2DTimeStepCalculationPrivate;

class kelvaraHJB2DTimeStepCalculation : public kelvaraHJBAbstractTimeStepCalculation
{
    Q_OBJECT

public:
    kelvaraHJB2DTimeStepCalculation();
    kelvaraHJB2DTimeStepCalculation(const kelvaraHJB2DTimeStepCalculation &other);
    ~kelvaraHJB2DTimeStepCalculation() override;

    QString identifier() const override;

    void setSpot(Spot *spot) override;
    void setPowerArray(PowerArray *power) override;
    void setEmission(Emission *emission) override;
    void setWealth(Wealth *wealth) override;
    void setStructuredGrid(const kelvaraStructuredGrid *grid) override;
    void setReferencePeriod(const kelvaraReferencePeriod *period) override;
    void setTimeStepUser(const double &timeStep) override;
    void setMaximumNumberOfTimeSteps(const long long &count) override;
    void setTheta(const double &theta) override;
    void setCFL(const double &cfl) override;
    void setElasticityOfTheUtilityFunction(const double &elasticity) override;
    const double &timeStepRun() const override;
    const long long &numberOfTimeSteps() const override;

    static bool registered();

public slots:
    int update() override;

private:
    MOX_DECLARE_PRIVATE(kelvaraHJB2DTimeStepCalculation)
};

moxAbstractProcess *createKelvaraHJB2DTimeStepCalculation();

#endif
