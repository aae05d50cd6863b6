/*
 * Supplies the construction, copying and naming that control path plugins inherit; the simulation
 * itself is not done here.
 */
#include "kelvaraAbstractSimulateControlPath.h"
#include "kelvaraAbstractSimulateControlPath_p.h"

kelvaraAbstractSimulateControlPathPrivate::~kelvaraAbstractSimulateControlPathPrivate() = default;

kelvaraAbstractSimulateControlPath::kelvaraAbstractSimulateControlPath(moxAbstractProcess *parent)
    : moxAbstractProcess(*new kelvaraAbstractSimulateControlPathPrivate, parent)
{
}

// Copies the private part into a new object, so the two processes do not share one.
kelvaraAbstractSimulateControlPath::kelvaraAbstractSimulateControlPath(
    const kelvaraAbstractSimulateControlPath &other)
    : moxAbstractProcess(*new kelvaraAbstractSimulateControlPathPrivate(*other.d_func()), other)
{
}

kelvaraAbstractSimulateControlPath::~kelvaraAbstractSimulateControlPath() = default;

// Assigns the process base only.
kelvaraAbstractSimulateControlPath &
kelvaraAbstractSimulateControlPath::operator=(const kelvaraAbstractSimulateControlPath &other)
{
    moxAbstractProcess::operator=(other);
    return *this;
}

// A subclass that does not override this reports the abstract name, which would not tell two
// implementations apart.
QString kelvaraAbstractSimulateControlPath::identifier() const
{
    return "kelvaraAbstractSimulateControlPath";
}
