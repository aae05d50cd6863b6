/*
 * Implements the part that emission extractors have in common: creating or accepting the private
 * object, copying, assigning and naming. The emission, time and control inputs and the drift are
 * left to the derived class, which supplies its own storage for them.
 */
#include "kelvaraHJBAbstractEmissionExtractor.h"
#include "kelvaraHJBAbstractEmissionExtractor_p.h"

kelvaraHJBAbstractEmissionExtractor::kelvaraHJBAbstractEmissionExtractor()
    : moxAbstractProcess(*new kelvaraHJBAbstractEmissionExtractorPrivate, nullptr)
{
}

kelvaraHJBAbstractEmissionExtractor::kelvaraHJBAbstractEmissionExtractor(
    const kelvaraHJBAbstractEmissionExtractor &other)
    : moxAbstractProcess(*new kelvaraHJBAbstractEmissionExtractorPrivate(*other.d_func()), other)
{
}

// For derived classes: d is their own private object, passed down so that the base works on that
// one instead of allocating an interface-level object.
kelvaraHJBAbstractEmissionExtractor::kelvaraHJBAbstractEmissionExtractor(
    kelvaraHJBAbstractEmissionExtractorPrivate &d, QObject *parent)
    : moxAbstractProcess(d, parent)
{
}

kelvaraHJBAbstractEmissionExtractor::kelvaraHJBAbstractEmissionExtractor(
    kelvaraHJBAbstractEmissionExtractorPrivate &d, const kelvaraHJBAbstractEmissionExtractor &other)
    : moxAbstractProcess(d, other)
{
}

kelvaraHJBAbstractEmissionExtractor::~kelvaraHJBAbstractEmissionExtractor() = default;

kelvaraHJBAbstractEmissionExtractor &
kelvaraHJBAbstractEmissionExtractor::operator=(const kelvaraHJBAbstractEmissionExtractor &other)
{
    moxAbstractProcess::operator=(other);
    return *this;
}

QString kelvaraHJBAbstractEmissionExtractor::identifier() const
{
    return QStringLiteral("kelvaraHJBAbstractEmissionExtractor");
}
