#ifndef KELVARAHJBABSTRACTEMISSIONEXTRACTOR_P_H
#define KELVARAHJBABSTRACTEMISSIONEXTRACTOR_P_H

#include "kelvaraHJBAbstractEmissionExtractor.h"

#include <moxCore/moxAbstractProcess_p.h>

// Holds nothing: the inputs and results live in the private part of each implementation.
class kelvaraHJBAbstractEmissionExtractorPrivate : public moxAbstractProcessPrivate
{
public:
    kelvaraHJBAbstractEmissionExtractorPrivate() = default;
    explicit kelvaraHJBAbstractEmissionExtractorPrivate(moxAbstractObject *owner)
        : moxAbstractProcessPrivate(owner)
    {
    }
};

#endif
