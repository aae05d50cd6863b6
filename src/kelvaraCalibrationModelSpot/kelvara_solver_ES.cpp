/*
 * Drives an optimizer by asking for candidates, scoring them with the calibration's objective and
 * telling it the scores until it stops.
 */
#include "kelvara_solver_ES.h"

#include "Calibration.h"

#include <kelvaraOptimizer/Optimizer>

std::vector<double> kelvara_solver_ES(const Calibration &calibration, Optimizer *optimizer,
                                      const int &numberOfParameters)
{
    const std::vector<double> p = calibration.get_model_param();
    std::size_t n = numberOfParameters > 0 ? static_cast<std::size_t>(numberOfParameters) : p.size();
    // Clipping keeps the iterator range below inside p: 4 of 6 parameters gives 4, and 8 gives 6.
    if (n > p.size())
        n = p.size();
    const std::vector<double> start(p.begin(), p.begin() + n);
    if (!optimizer)
        return start;

    optimizer->init();
    optimizer->setStartPoint(start);
    // The start point is scored before the first generation, after init() and setStartPoint().
    optimizer->updateBestFit(calibration.f(start));
    // At least one generation runs, as the stop test follows tell().
    do {
        Optimizer::Matrix population = optimizer->ask();
        Optimizer::Matrix fitness(optimizer->getEvalNumber());
        for (int j = 0; j < optimizer->getEvalNumber() && j < static_cast<int>(population.size()); ++j)
            fitness[j] = calibration.f(population[j]);
        optimizer->tell(population, fitness);
    } while (optimizer->getOptContinue());
    return optimizer->getBestVect();
}
