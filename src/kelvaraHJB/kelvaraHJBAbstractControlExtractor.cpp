/*
 * Provides the construction, copying, assignment and default identifier shared by control
 * extractors, while the inputs and the resulting control stay pure virtual. Each constructor hands
 * moxAbstractProcess one private object, either created here or passed in by a derived class.
 */
#include "kelvaraHJBAbstractControlExtractor.h"
#include "kelvaraHJBAbstractControlExtractor_p.h"

kelvaraHJBAbstractControlExtractor::kelvaraHJBAbstractControlExtractor()
    : moxAbstractProcess(*new kelvaraHJBAbstractControlExtractorPrivate, nullptr)
{
}

// The new private object has the interface's own type, so a derived class with fields in its
// private part must copy through the protected constructor instead.
kelvaraHJBAbstractControlExtractor::kelvaraHJBAbstractControlExtractor(
    const kelvaraHJBAbstractControlExtractor &other)
    : moxAbstractProcess(*new kelvaraHJBAbstractControlExtractorPrivate(*other.d_func()), other)
{
}

kelvaraHJBAbstractControlExtractor::kelvaraHJBAbstractControlExtractor(
    kelvaraHJBAbstractControlExtractorPrivate &d, QObject *parent)
    : moxAbstractProcess(d, parent)
{
}

kelvaraHJBAbstractControlExtractor::kelvaraHJBAbstractControlExtractor(
    kelvaraHJBAbstractControlExtractorPrivate &d, const kelvaraHJBAbstractControlExtractor &other)
    : moxAbstractProcess(d, other)
{
}

kelvaraHJBAbstractControlExtractor::~kelvaraHJBAbstractControlExtractor() = default;

kelvaraHJBAbstractControlExtractor &
kelvaraHJBAbstractControlExtractor::operator=(const kelvaraHJBAbstractControlExtractor &other)
{
    moxAbstractProcess::operator=(other);
    return *this;
}

QString kelvaraHJBAbstractControlExtractor::identifier() const
{
    return QStringLiteral("kelvaraHJBAbstractControlExtractor");
}
