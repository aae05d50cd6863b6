/*
 * Declares an evolution strategy whose constructor fixes the population and parent counts, while
 * init() and setStartPoint() prepare the state that ask() and tell() then update in turn.
 */
#ifndef OPTIMIZER_ES_H
#define OPTIMIZER_ES_H

#include "Optimizer.h"

// (mu/mu, lambda) evolution strategy with intermediate recombination and a
// self-adapted global step size.
class Optimizer_ES : public Optimizer
{
public:
    Optimizer_ES(double step, double tolerance, int maximumGenerations, int populationSize);
    ~Optimizer_ES() override;

    void init() override;
    Matrix ask() override;
    void tell(Matrix &population, Matrix &fitness) override;
    void setStartPoint(const Vector &start) override;

    int getPopulationSize() const { return lambda; }
    int getParentNumber() const { return mu; }
    double getStep() const { return step; }
    double getSigma() const { return sigma; }
    double getTau() const { return tau; }
    const Vector &getMean() const { return mean; }
    const Vector &getCandidateSigmas() const { return candidateSigmas; }

private:
    void printDataOpt(bool append);

    // Must stay declared before mu, because members are initialised in declaration order and mu is
    // computed from lambda.
    int lambda = 2;
    int mu = 1;
    double step = 0.0;
    Vector mean;
    double sigma = 0.0;
    double tau = 0.0;
    // Entry i is the step size behind row i of the latest population until tell() sorts both.
    Vector candidateSigmas;
};

#endif
