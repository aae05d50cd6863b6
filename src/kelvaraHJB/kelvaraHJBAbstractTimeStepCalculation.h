/*
 * Interface for choosing how time is divided. The models, the grid, the reference period and the
 * numerical parameters are set first, and the step and the step count are then read as a pair. Two
 * of the setters are optional and the rest must be implemented.
 */
#ifndef KELVARAHJBABSTRACTTIMESTEPCALCULATION_H
#define KELVARAHJBABSTRACTTIMESTEPCALCULATION_H

// Decides the time step and the number of time steps that cover the reference period.
// Implementations live in plugins and are created by type name through the process factory.

#include <moxContainer/moxContainerVector>
#include <moxCore/moxAbstractProcess>

class Spot;
class PowerArray;
class Emission;
class Wealth;
class kelvaraStructuredGrid;
class kelvaraReferencePeriod;
class kelvaraHJBAbstractTimeStepCalculationPrivate;

class kelvaraHJBAbstractTimeStepCalculation : public moxAbstractProcess
{
    Q_OBJECT

public:
    kelvaraHJBAbstractTimeStepCalculation();
    kelvaraHJBAbstractTimeStepCalculation(const kelvaraHJBAbstractTimeStepCalculation &other);
    ~kelvaraHJBAbstractTimeStepCalculation() override;

    kelvaraHJBAbstractTimeStepCalculation &operator=(const kelvaraHJBAbstractTimeStepCalculation &other);
    QString identifier() const override;

    virtual void setSpot(Spot *spot) = 0;
    virtual void setPowerArray(PowerArray *power) = 0;
    virtual void setEmission(Emission *emission) = 0;
    virtual void setWealth(Wealth *wealth) = 0;
    virtual void setStructuredGrid(const kelvaraStructuredGrid *grid) = 0;
    virtual void setReferencePeriod(const kelvaraReferencePeriod *period) = 0;
    // Optional: the default ignores the value, so a calculation that derives its own step need not
    // override it.
    virtual void setTimeStepUser(const double &timeStep);
    virtual void setMaximumNumberOfTimeSteps(const long long &count);
    virtual void setTheta(const double &theta) = 0;
    virtual void setCFL(const double &cfl) = 0;
    virtual void setElasticityOfTheUtilityFunction(const double &elasticity) = 0;
    // Returns a reference, so the implementation must keep the value in storage that outlives the
    // call, and a caller that needs it beyond the object's lifetime must copy it.
    virtual const double &timeStepRun() const = 0;
    virtual const long long &numberOfTimeSteps() const = 0;

protected:
    // Lets an implementation pass its own private class, where its inputs and results live.
    kelvaraHJBAbstractTimeStepCalculation(kelvaraHJBAbstractTimeStepCalculationPrivate &d, QObject *parent);
    kelvaraHJBAbstractTimeStepCalculation(kelvaraHJBAbstractTimeStepCalculationPrivate &d,
                                          const kelvaraHJBAbstractTimeStepCalculation &other);

private:
    MOX_DECLARE_PRIVATE(kelvaraHJBAbstractTimeStepCalculation)
};

#endif
