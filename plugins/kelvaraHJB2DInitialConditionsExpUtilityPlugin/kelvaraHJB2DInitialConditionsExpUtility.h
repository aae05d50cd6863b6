/*
 * Declares the process that writes the starting values. Callers pass the inputs through the
 * setters, run update(), and read the result from the vector they supplied; a return value of 0
 * means it was filled, 1 that an input was refused.
 */
#ifndef KELVARAHJB2DINITIALCONDITIONSEXPUTILITY_H
#define KELVARAHJB2DINITIALCONDITIONSEXPUTILITY_H

// Starting value function exp(gamma * tau * e) for positive emission e, 1 elsewhere, the same
// at every spot price.

#include <kelvaraHJB/kelvaraHJBAbstractInitialConditions>

class kelvaraHJB2DInitialConditionsExpUtilityPrivate;

class kelvaraHJB2DInitialConditionsExpUtility : public kelvaraHJBAbstractInitialConditions
{
    Q_OBJECT

public:
    kelvaraHJB2DInitialConditionsExpUtility();
    kelvaraHJB2DInitialConditionsExpUtility(const kelvaraHJB2DInitialConditionsExpUtility &other);
    ~kelvaraHJB2DInitialConditionsExpUtility() override;

    QString identifier() const override;

    void setStructuredGrid(const kelvaraStructuredGrid *grid) override;
    // Must hold one value per grid point before update(), which overwrites the values.
    void setValueFunctionApproximation(moxContainerVector<double> *u) override;
    void setData(const kelvaraData *data) override;
    moxContainerVector<double> *valueFunctionApproximation() override;

    static bool registered();

public slots:
    int update() override;

private:
    MOX_DECLARE_PRIVATE(kelvaraHJB2DInitialConditionsExpUtility)
};

moxAbstractProcess *createKelvaraHJB2DInitialConditionsExpUtility();

#endif
