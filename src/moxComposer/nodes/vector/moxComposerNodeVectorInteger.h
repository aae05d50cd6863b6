#ifndef MOXCOMPOSERNODEVECTORINTEGER_H
#define MOXCOMPOSERNODEVECTORINTEGER_H

// The integer vector nodes (moxVector<long long>): value, extractors, modifiers and operators.

#include "moxComposerNodeVectorFamily.h"

MOX_COMPOSER_VECTOR_CLASSES(Integer, long long)

#endif // MOXCOMPOSERNODEVECTORINTEGER_H
