/*
 * Sets up the common base of the initial conditions: private object, copying, assignment,
 * identifier and a default for the one optional input. The grid and the value function vector have
 * no default here, so a derived class must handle both.
 */
#include "kelvaraHJBAbstractInitialConditions.h"
#include "kelvaraHJBAbstractInitialConditions_p.h"

kelvaraHJBAbstractInitialConditions::kelvaraHJBAbstractInitialConditions()
    : moxAbstractProcess(*new kelvaraHJBAbstractInitialConditionsPrivate, nullptr)
{
}

kelvaraHJBAbstractInitialConditions::kelvaraHJBAbstractInitialConditions(
    const kelvaraHJBAbstractInitialConditions &other)
    : moxAbstractProcess(*new kelvaraHJBAbstractInitialConditionsPrivate(*other.d_func()), other)
{
}

kelvaraHJBAbstractInitialConditions::kelvaraHJBAbstractInitialConditions(
    kelvaraHJBAbstractInitialConditionsPrivate &d, QObject *parent)
    : moxAbstractProcess(d, parent)
{
}

// Copying for derived classes: they pass an already copied private object as d, while other lets
// the base copy its share.
kelvaraHJBAbstractInitialConditions::kelvaraHJBAbstractInitialConditions(
    kelvaraHJBAbstractInitialConditionsPrivate &d, const kelvaraHJBAbstractInitialConditions &other)
    : moxAbstractProcess(d, other)
{
}

kelvaraHJBAbstractInitialConditions::~kelvaraHJBAbstractInitialConditions() = default;

kelvaraHJBAbstractInitialConditions &
kelvaraHJBAbstractInitialConditions::operator=(const kelvaraHJBAbstractInitialConditions &other)
{
    moxAbstractProcess::operator=(other);
    return *this;
}

QString kelvaraHJBAbstractInitialConditions::identifier() const
{
    return QStringLiteral("kelvaraHJBAbstractInitialConditions");
}

// Ignores the data, so initial conditions that need none can skip the override.
void kelvaraHJBAbstractInitialConditions::setData(const kelvaraData *) {}
