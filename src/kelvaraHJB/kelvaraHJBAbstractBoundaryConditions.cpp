/*
 * Passes a private data object up to moxAbstractProcess in every constructor, and supplies the
 * defaults an implementation may keep: forwarded assignment, a type name and a time setter that
 * does nothing.
 */
#include "kelvaraHJBAbstractBoundaryConditions.h"
#include "kelvaraHJBAbstractBoundaryConditions_p.h"

kelvaraHJBAbstractBoundaryConditions::kelvaraHJBAbstractBoundaryConditions()
    : moxAbstractProcess(*new kelvaraHJBAbstractBoundaryConditionsPrivate, nullptr)
{
}

// Builds a second private object from the other's, so the two never share one.
kelvaraHJBAbstractBoundaryConditions::kelvaraHJBAbstractBoundaryConditions(
    const kelvaraHJBAbstractBoundaryConditions &other)
    : moxAbstractProcess(*new kelvaraHJBAbstractBoundaryConditionsPrivate(*other.d_func()), other)
{
}

kelvaraHJBAbstractBoundaryConditions::kelvaraHJBAbstractBoundaryConditions(
    kelvaraHJBAbstractBoundaryConditionsPrivate &d, QObject *parent)
    : moxAbstractProcess(d, parent)
{
}

// Here d is passed on as given, so a derived copy constructor must build it from the other
// object's data first.
kelvaraHJBAbstractBoundaryConditions::kelvaraHJBAbstractBoundaryConditions(
    kelvaraHJBAbstractBoundaryConditionsPrivate &d, const kelvaraHJBAbstractBoundaryConditions &other)
    : moxAbstractProcess(d, other)
{
}

kelvaraHJBAbstractBoundaryConditions::~kelvaraHJBAbstractBoundaryConditions() = default;

kelvaraHJBAbstractBoundaryConditions &
kelvaraHJBAbstractBoundaryConditions::operator=(const kelvaraHJBAbstractBoundaryConditions &other)
{
    moxAbstractProcess::operator=(other);
    return *this;
}

QString kelvaraHJBAbstractBoundaryConditions::identifier() const
{
    return QStringLiteral("kelvaraHJBAbstractBoundaryConditions");
}

// Conditions that vary with time must override this, since the value is dropped here.
void kelvaraHJBAbstractBoundaryConditions::setTime(const double &) {}
