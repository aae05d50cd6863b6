/*
 * Implements what spot simulators share, namely the private object, copying, assignment and a
 * default name, and leaves the price path to the plugins.
 */
#include "kelvaraAbstractSimulateSpot.h"
#include "kelvaraAbstractSimulateSpot_p.h"

kelvaraAbstractSimulateSpotPrivate::~kelvaraAbstractSimulateSpotPrivate() = default;

// Takes no parent, so no QObject parent will delete the process; a subclass that wants one uses
// the protected constructor.
kelvaraAbstractSimulateSpot::kelvaraAbstractSimulateSpot()
    : moxAbstractProcess(*new kelvaraAbstractSimulateSpotPrivate, nullptr)
{
}

kelvaraAbstractSimulateSpot::kelvaraAbstractSimulateSpot(const kelvaraAbstractSimulateSpot &other)
    : moxAbstractProcess(*new kelvaraAbstractSimulateSpotPrivate(*other.d_func()), other)
{
}

kelvaraAbstractSimulateSpot::~kelvaraAbstractSimulateSpot() = default;

// Assigns the process base only.
kelvaraAbstractSimulateSpot &kelvaraAbstractSimulateSpot::operator=(const kelvaraAbstractSimulateSpot &other)
{
    moxAbstractProcess::operator=(other);
    return *this;
}

QString kelvaraAbstractSimulateSpot::identifier() const
{
    return "kelvaraAbstractSimulateSpot";
}
