/*
 * Holds the construction, copying, assignment and identifier that spot extractors share.
 * Coordinates, spot model and time go in, and diffusion and drift come out, through pure virtual
 * methods, so none of them is stored at this level.
 */
#include "kelvaraHJBAbstractSpotExtractor.h"
#include "kelvaraHJBAbstractSpotExtractor_p.h"

kelvaraHJBAbstractSpotExtractor::kelvaraHJBAbstractSpotExtractor()
    : moxAbstractProcess(*new kelvaraHJBAbstractSpotExtractorPrivate, nullptr)
{
}

// d_func() yields the other object's private part as the interface's type, so fields added by a
// derived private class are not copied by this constructor.
kelvaraHJBAbstractSpotExtractor::kelvaraHJBAbstractSpotExtractor(const kelvaraHJBAbstractSpotExtractor &other)
    : moxAbstractProcess(*new kelvaraHJBAbstractSpotExtractorPrivate(*other.d_func()), other)
{
}

kelvaraHJBAbstractSpotExtractor::kelvaraHJBAbstractSpotExtractor(kelvaraHJBAbstractSpotExtractorPrivate &d,
                                                                 QObject *parent)
    : moxAbstractProcess(d, parent)
{
}

kelvaraHJBAbstractSpotExtractor::kelvaraHJBAbstractSpotExtractor(kelvaraHJBAbstractSpotExtractorPrivate &d,
                                                                 const kelvaraHJBAbstractSpotExtractor &other)
    : moxAbstractProcess(d, other)
{
}

kelvaraHJBAbstractSpotExtractor::~kelvaraHJBAbstractSpotExtractor() = default;

kelvaraHJBAbstractSpotExtractor &
kelvaraHJBAbstractSpotExtractor::operator=(const kelvaraHJBAbstractSpotExtractor &other)
{
    moxAbstractProcess::operator=(other);
    return *this;
}

QString kelvaraHJBAbstractSpotExtractor::identifier() const
{
    return QStringLiteral("kelvaraHJBAbstractSpotExtractor");
}
