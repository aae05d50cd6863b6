/*
 * Declares a solver that is given its matrix, vectors and limits through setters, run with
 * update() and read through solutionVector(). Its state sits in a private class that is only
 * declared here, so the workspace type stays out of this header.
 */
#ifndef KELVARASPARSESYSTEMSOLVERSPARSKITBGSTAB_H
#define KELVARASPARSESYSTEMSOLVERSPARSKITBGSTAB_H

// BiCGSTAB of SPARSKIT (bcgstab) on the shared matrix.
// Registered with the process factory under its class name as a kelvaraAbstractSparseSystemSolver.

#include <kelvaraHJB/kelvaraAbstractSparseSystemSolver>

class kelvaraSparseSystemSolverSparskitBGSTABPrivate;

class kelvaraSparseSystemSolverSparskitBGSTAB : public kelvaraAbstractSparseSystemSolver
{
    Q_OBJECT

public:
    kelvaraSparseSystemSolverSparskitBGSTAB();
    kelvaraSparseSystemSolverSparskitBGSTAB(const kelvaraSparseSystemSolverSparskitBGSTAB &other);
    ~kelvaraSparseSystemSolverSparskitBGSTAB() override;

    QString identifier() const override;
    int update() override;

    void setMatrix(kelvaraSparseMatrix *matrix) override;
    // The vector is borrowed, and it is also the one that solutionVector() returns.
    void setLeftHandSide(moxContainerVector<double> *x) override;
    void setRightHandSide(moxContainerVector<double> *b) override;
    void setMaxIterationNumber(long long count) override;
    void setMinResidualReduction(long long k) override;
    moxContainerVector<double> *solutionVector() override;

    static bool registered();

private:
    // Gives access to the private object through d_func().
    MOX_DECLARE_PRIVATE(kelvaraSparseSystemSolverSparskitBGSTAB)
};

// A free function, so that registered() can hand it to the factory.
moxAbstractProcess *createKelvaraSystemSolverSparskitBGSTAB();

#endif
