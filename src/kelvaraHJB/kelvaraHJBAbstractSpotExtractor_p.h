#ifndef KELVARAHJBABSTRACTSPOTEXTRACTOR_P_H
#define KELVARAHJBABSTRACTSPOTEXTRACTOR_P_H

#include "kelvaraHJBAbstractSpotExtractor.h"

#include <moxCore/moxAbstractProcess_p.h>

// Holds nothing: the inputs and results live in the private part of each implementation.
class kelvaraHJBAbstractSpotExtractorPrivate : public moxAbstractProcessPrivate
{
public:
    kelvaraHJBAbstractSpotExtractorPrivate() = default;
    explicit kelvaraHJBAbstractSpotExtractorPrivate(moxAbstractObject *owner)
        : moxAbstractProcessPrivate(owner)
    {
    }
};

#endif
