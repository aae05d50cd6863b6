/*
 * Implements the shared base of the time step calculations: constructors that create or forward a
 * private object, assignment through moxAbstractProcess, an identifier, and empty defaults for two
 * optional settings. The choice of the step and of the number of steps is left to derived classes.
 */
#include "kelvaraHJBAbstractTimeStepCalculation.h"
#include "kelvaraHJBAbstractTimeStepCalculation_p.h"

kelvaraHJBAbstractTimeStepCalculation::kelvaraHJBAbstractTimeStepCalculation()
    : moxAbstractProcess(*new kelvaraHJBAbstractTimeStepCalculationPrivate, nullptr)
{
}

kelvaraHJBAbstractTimeStepCalculation::kelvaraHJBAbstractTimeStepCalculation(
    const kelvaraHJBAbstractTimeStepCalculation &other)
    : moxAbstractProcess(*new kelvaraHJBAbstractTimeStepCalculationPrivate(*other.d_func()), other)
{
}

kelvaraHJBAbstractTimeStepCalculation::kelvaraHJBAbstractTimeStepCalculation(
    kelvaraHJBAbstractTimeStepCalculationPrivate &d, QObject *parent)
    : moxAbstractProcess(d, parent)
{
}

kelvaraHJBAbstractTimeStepCalculation::kelvaraHJBAbstractTimeStepCalculation(
    kelvaraHJBAbstractTimeStepCalculationPrivate &d, const kelvaraHJBAbstractTimeStepCalculation &other)
    : moxAbstractProcess(d, other)
{
}

kelvaraHJBAbstractTimeStepCalculation::~kelvaraHJBAbstractTimeStepCalculation() = default;

kelvaraHJBAbstractTimeStepCalculation &
kelvaraHJBAbstractTimeStepCalculation::operator=(const kelvaraHJBAbstractTimeStepCalculation &other)
{
    moxAbstractProcess::operator=(other);
    return *this;
}

QString kelvaraHJBAbstractTimeStepCalculation::identifier() const
{
    return QStringLiteral("kelvaraHJBTimeStepCalculation");
}

// The requested step is discarded here, so it has an effect just where a derived class overrides
// this setter.
void kelvaraHJBAbstractTimeStepCalculation::setTimeStepUser(const double &) {}

// Without an override no limit is recorded, and the caller gets no sign of that.
void kelvaraHJBAbstractTimeStepCalculation::setMaximumNumberOfTimeSteps(const long long &) {}
