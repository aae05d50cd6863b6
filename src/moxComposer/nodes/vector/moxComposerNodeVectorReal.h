#ifndef MOXCOMPOSERNODEVECTORREAL_H
#define MOXCOMPOSERNODEVECTORREAL_H

// The real vector nodes (moxVector<double>): value, extractors, modifiers and operators.

#include "moxComposerNodeVectorFamily.h"

MOX_COMPOSER_VECTOR_CLASSES(Real, double)

#endif // MOXCOMPOSERNODEVECTORREAL_H
