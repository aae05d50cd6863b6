/*
 * Supplies the test objective and two ways of feeding it to an optimiser. evaluate() scores a
 * single population for tests that step by hand, while minimiseQuadratic() drives a complete run
 * and returns the best vector.
 */
#ifndef KELVARA_OPTIMIZER_TEST_QUADRATIC_H
#define KELVARA_OPTIMIZER_TEST_QUADRATIC_H

#include <kelvaraOptimizer/Optimizer>

#include <vector>

// Shifted quadratic sum_i (i + 1) (x_i - shift_i)^2 with its minimum 0 at shift.
inline double shiftedQuadratic(const std::vector<double> &x)
{
    static const double shift[4] = {1.5, -2.0, 0.75, 3.0};
    double sum = 0.0;
    // Components past the fourth are ignored, and shorter vectors use the leading shifts: (0.5,
    // -0.25) gives 1 * 1 + 2 * 3.0625 = 7.125.
    for (std::size_t i = 0; i < x.size() && i < 4; ++i)
        sum += (i + 1.0) * (x[i] - shift[i]) * (x[i] - shift[i]);
    return sum;
}

// One fitness entry per candidate.
inline Optimizer::Matrix evaluate(const Optimizer::Matrix &population,
                                  double (*objective)(const std::vector<double> &))
{
    Optimizer::Matrix fitness(population.size());
    for (std::size_t j = 0; j < population.size(); ++j)
        fitness[j] = {objective(population[j])};
    return fitness;
}

// The driver loop of the calibrations, on the quadratic.
inline std::vector<double> minimiseQuadratic(Optimizer *optimizer, const std::vector<double> &start)
{
    optimizer->init();
    optimizer->setStartPoint(start);
    // Seeds the best fitness with the value at the start, so a candidate has to beat the start
    // point to replace it.
    optimizer->updateBestFit(std::vector<double>(1, shiftedQuadratic(start)));
    do {
        Optimizer::Matrix population = optimizer->ask();
        // Sized after ask(), which sets the evaluation number of the generation.
        Optimizer::Matrix fitness(optimizer->getEvalNumber());
        for (int j = 0; j < optimizer->getEvalNumber(); ++j)
            fitness[j] = std::vector<double>(1, shiftedQuadratic(population[j]));
        optimizer->tell(population, fitness);
    } while (optimizer->getOptContinue());
    return optimizer->getBestVect();
}

#endif
