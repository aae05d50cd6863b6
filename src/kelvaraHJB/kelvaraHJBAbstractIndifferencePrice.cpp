/*
 * Backs the indifference price interface with its constructors, assignment and default identifier;
 * the view, quota and elasticity inputs and the three result vectors are left pure virtual. The
 * public constructors allocate an interface-level private object, and the protected ones forward
 * the object of a derived class.
 */
#include "kelvaraHJBAbstractIndifferencePrice.h"
#include "kelvaraHJBAbstractIndifferencePrice_p.h"

kelvaraHJBAbstractIndifferencePrice::kelvaraHJBAbstractIndifferencePrice()
    : moxAbstractProcess(*new kelvaraHJBAbstractIndifferencePricePrivate, nullptr)
{
}

kelvaraHJBAbstractIndifferencePrice::kelvaraHJBAbstractIndifferencePrice(
    const kelvaraHJBAbstractIndifferencePrice &other)
    : moxAbstractProcess(*new kelvaraHJBAbstractIndifferencePricePrivate(*other.d_func()), other)
{
}

kelvaraHJBAbstractIndifferencePrice::kelvaraHJBAbstractIndifferencePrice(
    kelvaraHJBAbstractIndifferencePricePrivate &d, QObject *parent)
    : moxAbstractProcess(d, parent)
{
}

kelvaraHJBAbstractIndifferencePrice::kelvaraHJBAbstractIndifferencePrice(
    kelvaraHJBAbstractIndifferencePricePrivate &d, const kelvaraHJBAbstractIndifferencePrice &other)
    : moxAbstractProcess(d, other)
{
}

kelvaraHJBAbstractIndifferencePrice::~kelvaraHJBAbstractIndifferencePrice() = default;

kelvaraHJBAbstractIndifferencePrice &
kelvaraHJBAbstractIndifferencePrice::operator=(const kelvaraHJBAbstractIndifferencePrice &other)
{
    // Assigns through the base class alone, so a derived class must copy its own inputs and
    // results in its own operator.
    moxAbstractProcess::operator=(other);
    return *this;
}

QString kelvaraHJBAbstractIndifferencePrice::identifier() const
{
    return QStringLiteral("kelvaraHJBAbstractIndifferencePrice");
}
