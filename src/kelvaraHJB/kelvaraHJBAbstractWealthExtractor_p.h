#ifndef KELVARAHJBABSTRACTWEALTHEXTRACTOR_P_H
#define KELVARAHJBABSTRACTWEALTHEXTRACTOR_P_H

#include "kelvaraHJBAbstractWealthExtractor.h"

#include <moxCore/moxAbstractProcess_p.h>

// Holds nothing: the inputs and results live in the private part of each implementation.
class kelvaraHJBAbstractWealthExtractorPrivate : public moxAbstractProcessPrivate
{
public:
    kelvaraHJBAbstractWealthExtractorPrivate() = default;
    explicit kelvaraHJBAbstractWealthExtractorPrivate(moxAbstractObject *owner)
        : moxAbstractProcessPrivate(owner)
    {
    }
};

#endif
