#ifndef OPTIMIZERFACTORY_H
#define OPTIMIZERFACTORY_H

#include "Optimizer.h"

// Creates an optimizer of a given type; the caller owns the result.
class OptimizerFactory
{
public:
    static Optimizer *optimizerCreate(Optimizer::Type type, const double &tolerance,
                                      const int &maximumIterations, const double &step,
                                      const int &populationSize);
};

#endif
