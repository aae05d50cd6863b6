/*
 * An ask/tell optimiser whose search state is a mean, a step size sigma and a covariance matrix
 * kept together with its eigen-decomposition. The caller runs init(), then setStartPoint(), whose
 * vector length fixes the dimension and with it the population size, weights and learning rates.
 * After that ask() and tell() alternate until the base class reports a stop. The getters expose
 * the state read-only.
 */
#ifndef OPTIMIZER_ES_CMA_H
#define OPTIMIZER_ES_CMA_H

#include "Optimizer.h"

// Covariance matrix adaptation evolution strategy: population size and learning rates
// follow from the dimension alone.
class Optimizer_ES_CMA : public Optimizer
{
public:
    Optimizer_ES_CMA(double step, double tolerance, int maximumGenerations);
    ~Optimizer_ES_CMA() override;

    void init() override;
    Matrix ask() override;
    void tell(Matrix &population, Matrix &fitness) override;
    void setStartPoint(const Vector &start) override;

    Vector normalrandVect() const;
    Matrix rank_mu_update_matrix(const Matrix &population, const Vector &oldMean) const;
    void sort_population(Matrix &population, Matrix &fitness) const;
    void printDataOpt(bool append);
    void printDataBase_ES_CMA(const Matrix &population, const Matrix &fitness);
    void display_test_DSYEV(const Matrix &m) const;

    // Read this after setStartPoint(): a start point of 4 components gives lambda 8 and mu 4,
    // while the member itself begins at 0.
    int getPopulationSize() const { return lambda; }
    int getParentNumber() const { return mu; }
    double getSigma() const { return sigma; }
    // Returns a reference to the member, so a caller that needs the present value later must copy
    // it.
    const Vector &getMean() const { return mean; }
    const Vector &getWeights() const { return weights; }
    double getMuEff() const { return mueff; }
    double getCc() const { return cc; }
    double getCs() const { return cs; }
    double getC1() const { return c1; }
    double getCmu() const { return cmu; }
    double getDamps() const { return damps; }
    double getChiN() const { return chiN; }
    double getDecompositionSpacing() const { return eigenSpacing; }
    // Counted in evaluations, not generations: a first generation of 8 candidates leaves 8 here.
    int getLastDecomposition() const { return eigenEval; }
    const Matrix &getCov() const { return C; }
    const Matrix &getB() const { return B; }
    // D[j] is the square root of the eigenvalue that belongs to column j of B, so square it before
    // comparing with C.
    const Vector &getD() const { return D; }
    const Vector &getPs() const { return ps; }
    const Vector &getPc() const { return pc; }

private:
    bool decompose();

    int lambda = 0;
    int mu = 0;
    double step = 0.0;
    Vector mean;
    Matrix C;
    Matrix invsqrtC;
    Matrix B;
    Vector D;
    Vector pc;
    Vector ps;
    double sigma = 0.0;
    Vector weights;
    double mueff = 0.0;
    double chiN = 0.0;
    int hsig = 0;
    double hsigThreshold = 0.0;
    int eigenEval = 0;
    double eigenSpacing = 0.0;
    double cc = 0.0;
    double cs = 0.0;
    double c1 = 0.0;
    double cmu = 0.0;
    double damps = 0.0;
    double pathDecay = 0.0;
};

#endif
