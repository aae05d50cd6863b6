/*
 * Turns a type value into a heap-allocated optimizer that still needs init() and then
 * setStartPoint() before its first ask().
 */
#include "OptimizerFactory.h"

#include "Optimizer_ES.h"
#include "Optimizer_ES_CMA.h"

#include <cstdlib>
#include <iostream>

Optimizer *OptimizerFactory::optimizerCreate(Optimizer::Type type, const double &tolerance,
                                             const int &maximumIterations, const double &step,
                                             const int &populationSize)
{
    switch (type) {
    case Optimizer::ES:
        return new Optimizer_ES(step, tolerance, maximumIterations, populationSize);
    case Optimizer::ES_CMA:
        return new Optimizer_ES_CMA(step, tolerance, maximumIterations);
    }
    // A value outside the enumerators reaches this point and ends the process, so callers never
    // receive null.
    std::cerr << "this type of optimizer is not taken accoun" << std::endl;
    std::exit(1);
}
