/*
 * Interface for the object that gives the value function its starting values. A caller sets the
 * grid and the vector to work on, and the data where an implementation uses it, then reads the
 * vector back through the getter. The calculation itself belongs to the derived class.
 */
#ifndef KELVARAHJBABSTRACTINITIALCONDITIONS_H
#define KELVARAHJBABSTRACTINITIALCONDITIONS_H

// Fills the value function before the first time step.
// Implementations live in plugins and are created by type name through the process factory.

#include <moxContainer/moxContainerVector>
#include <moxCore/moxAbstractProcess>

class kelvaraStructuredGrid;
class kelvaraData;
class kelvaraHJBAbstractInitialConditionsPrivate;

class kelvaraHJBAbstractInitialConditions : public moxAbstractProcess
{
    Q_OBJECT

public:
    kelvaraHJBAbstractInitialConditions();
    kelvaraHJBAbstractInitialConditions(const kelvaraHJBAbstractInitialConditions &other);
    ~kelvaraHJBAbstractInitialConditions() override;

    kelvaraHJBAbstractInitialConditions &operator=(const kelvaraHJBAbstractInitialConditions &other);
    QString identifier() const override;

    virtual void setStructuredGrid(const kelvaraStructuredGrid *grid) = 0;
    // Takes a non-const pointer, so an implementation can write straight into the caller's vector.
    virtual void setValueFunctionApproximation(moxContainerVector<double> *u) = 0;
    // Not pure, unlike the other setters: the default discards the data.
    virtual void setData(const kelvaraData *data);
    virtual moxContainerVector<double> *valueFunctionApproximation() = 0;

protected:
    kelvaraHJBAbstractInitialConditions(kelvaraHJBAbstractInitialConditionsPrivate &d, QObject *parent);
    kelvaraHJBAbstractInitialConditions(kelvaraHJBAbstractInitialConditionsPrivate &d,
                                        const kelvaraHJBAbstractInitialConditions &other);

private:
    MOX_DECLARE_PRIVATE(kelvaraHJBAbstractInitialConditions)
};

#endif
