#include "kelvaraHJBAbstractDiscreteScheme.h"
#include "kelvaraHJBAbstractDiscreteScheme_p.h"

kelvaraHJBAbstractDiscreteScheme::kelvaraHJBAbstractDiscreteScheme()
    : moxAbstractProcess(*new kelvaraHJBAbstractDiscreteSchemePrivate, nullptr)
{
}

kelvaraHJBAbstractDiscreteScheme::kelvaraHJBAbstractDiscreteScheme(
    const kelvaraHJBAbstractDiscreteScheme &other)
    : moxAbstractProcess(*new kelvaraHJBAbstractDiscreteSchemePrivate(*other.d_func()), other)
{
}

kelvaraHJBAbstractDiscreteScheme::kelvaraHJBAbstractDiscreteScheme(kelvaraHJBAbstractDiscreteSchemePrivate &d,
                                                                   QObject *parent)
    : moxAbstractProcess(d, parent)
{
}

kelvaraHJBAbstractDiscreteScheme::kelvaraHJBAbstractDiscreteScheme(
    kelvaraHJBAbstractDiscreteSchemePrivate &d, const kelvaraHJBAbstractDiscreteScheme &other)
    : moxAbstractProcess(d, other)
{
}

kelvaraHJBAbstractDiscreteScheme::~kelvaraHJBAbstractDiscreteScheme() = default;

kelvaraHJBAbstractDiscreteScheme &
kelvaraHJBAbstractDiscreteScheme::operator=(const kelvaraHJBAbstractDiscreteScheme &other)
{
    moxAbstractProcess::operator=(other);
    return *this;
}

QString kelvaraHJBAbstractDiscreteScheme::identifier() const
{
    return QStringLiteral("kelvaraHJBAbstractDiscreteScheme");
}

void kelvaraHJBAbstractDiscreteScheme::setBoundaryConditions(const kelvaraStructuredGridBoundary *) {}
