/*
 * Runs an evolution strategy in which each candidate carries its own mutated step size. ask()
 * samples candidates around the mean and remembers their step sizes by row; tell() ranks them and
 * averages the better half into the next mean and sigma. Rows must therefore come back in the
 * order ask() produced them. Call init() for sigma, then setStartPoint() for the mean and tau,
 * before the first ask().
 */
#include "Optimizer_ES.h"

#include <cmath>
#include <iostream>

Optimizer_ES::Optimizer_ES(double step, double tolerance, int maximumGenerations, int populationSize)
    : Optimizer(1, tolerance, maximumGenerations),
      // mu = lambda / 2 must be at least 1: smaller populations are raised to 2.
      lambda(populationSize < 2 ? 2 : populationSize), mu(lambda / 2), step(step)
{
}

Optimizer_ES::~Optimizer_ES() = default;

void Optimizer_ES::init()
{
    Optimizer::init();
    sigma = step / 3.0;
    candidateSigmas.resize(lambda, 0.0);
}

void Optimizer_ES::setStartPoint(const Vector &start)
{
    Optimizer::setStartPoint(start);
    mean = bestVect;
    // The learning rate shrinks with the dimension: 8 variables give 1 / sqrt(16) = 0.25.
    tau = 1.0 / std::sqrt(static_cast<double>(2 * dimension));
}

Optimizer::Matrix Optimizer_ES::ask()
{
    if (outputScreen)
        std::cout << " ES ask procedure" << std::endl;
    Matrix population(lambda, Vector(dimension, 0.0));
    candidateSigmas.resize(lambda, 0.0);
    for (int i = 0; i < lambda; ++i) {
        if (outputScreen)
            std::cout << "individual " << i << std::endl;
        // The log-normal factor is positive, so mutation cannot flip the sign of sigma. The point
        // is sampled with the mutated value, so ranking the point also judges its step size.
        const double sigmaI = sigma * std::exp(tau * rand_normal());
        candidateSigmas[i] = sigmaI;
        if (outputScreen)
            std::cout << " mutation " << sigmaI << std::endl;
        for (int k = 0; k < dimension; ++k) {
            population[i][k] = mean[k] + sigmaI * rand_normal();
            if (outputScreen)
                std::cout << population[i][k] << std::endl;
        }
    }
    evalNumber = lambda;
    totalEvaluations += lambda;
    return population;
}

void Optimizer_ES::printDataOpt(bool append)
{
    printOptimisationLine(append, mean, Vector(1, sigma));
}

void Optimizer_ES::tell(Matrix &population, Matrix &fitness)
{
    if (outputScreen)
        std::cout << " ES tell procedure " << std::endl;
    if (static_cast<int>(population.size()) < lambda || static_cast<int>(fitness.size()) < lambda) {
        optContinue = false;
        return;
    }

    // Tracing comes before the sort so that the logged index is still the row number from ask().
    if (outputFiles) {
        if (generation == 0) {
            printDataBase(mean, bestFitness.empty() ? 0.0 : bestFitness[0], 0, false);
            printDataOpt(false);
        }
        for (int i = 0; i < lambda; ++i)
            printDataBase(population[i], fitness[i][0], i, true);
    }

    // Reorders the caller's matrices in place and moves the step sizes along with them, so the
    // first mu entries of each belong to the same parents.
    selection_sort(population, fitness, lambda, &candidateSigmas);

    for (int k = 0; k < dimension; ++k) {
        double sum = 0.0;
        for (int i = 0; i < mu; ++i)
            sum += population[i][k];
        mean[k] = sum / mu;
    }
    double sigmaSum = 0.0;
    for (int i = 0; i < mu; ++i)
        sigmaSum += candidateSigmas[i];
    sigma = sigmaSum / mu;

    if (fitness[0][0] < bestFitness[0]) {
        bestVect.assign(population[0].begin(), population[0].begin() + dimension);
        bestFitness[0] = fitness[0][0];
    }

    ++generation;
    // The counter is at least 1 here, so a maximum of 0 or less never matches and only the step
    // size tolerance ends the run.
    if (tolerance > sigma || generation == maximumGenerations)
        optContinue = false;

    if (outputFiles)
        printDataOpt(true);
}
