#ifndef KELVARAHJBABSTRACTCONTROLEXTRACTOR_P_H
#define KELVARAHJBABSTRACTCONTROLEXTRACTOR_P_H

#include "kelvaraHJBAbstractControlExtractor.h"

#include <moxCore/moxAbstractProcess_p.h>

// Holds nothing: the inputs and results live in the private part of each implementation.
class kelvaraHJBAbstractControlExtractorPrivate : public moxAbstractProcessPrivate
{
public:
    kelvaraHJBAbstractControlExtractorPrivate() = default;
    explicit kelvaraHJBAbstractControlExtractorPrivate(moxAbstractObject *owner)
        : moxAbstractProcessPrivate(owner)
    {
    }
};

#endif
