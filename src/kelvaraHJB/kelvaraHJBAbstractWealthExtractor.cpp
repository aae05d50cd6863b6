/*
 * Implements construction, copying, assignment and identification for the wealth extractor
 * interface on top of moxAbstractProcess. The private object is either allocated here or supplied
 * by a derived class, and is handed to the base constructor in both cases.
 */
#include "kelvaraHJBAbstractWealthExtractor.h"
#include "kelvaraHJBAbstractWealthExtractor_p.h"

kelvaraHJBAbstractWealthExtractor::kelvaraHJBAbstractWealthExtractor()
    : moxAbstractProcess(*new kelvaraHJBAbstractWealthExtractorPrivate, nullptr)
{
}

kelvaraHJBAbstractWealthExtractor::kelvaraHJBAbstractWealthExtractor(
    const kelvaraHJBAbstractWealthExtractor &other)
    : moxAbstractProcess(*new kelvaraHJBAbstractWealthExtractorPrivate(*other.d_func()), other)
{
}

kelvaraHJBAbstractWealthExtractor::kelvaraHJBAbstractWealthExtractor(
    kelvaraHJBAbstractWealthExtractorPrivate &d, QObject *parent)
    : moxAbstractProcess(d, parent)
{
}

// The caller prepares d, normally as a copy of the other object's private part, since nothing is
// copied into it at this level.
kelvaraHJBAbstractWealthExtractor::kelvaraHJBAbstractWealthExtractor(
    kelvaraHJBAbstractWealthExtractorPrivate &d, const kelvaraHJBAbstractWealthExtractor &other)
    : moxAbstractProcess(d, other)
{
}

kelvaraHJBAbstractWealthExtractor::~kelvaraHJBAbstractWealthExtractor() = default;

kelvaraHJBAbstractWealthExtractor &
kelvaraHJBAbstractWealthExtractor::operator=(const kelvaraHJBAbstractWealthExtractor &other)
{
    moxAbstractProcess::operator=(other);
    return *this;
}

QString kelvaraHJBAbstractWealthExtractor::identifier() const
{
    return QStringLiteral("kelvaraHJBAbstractWealthExtractor");
}
