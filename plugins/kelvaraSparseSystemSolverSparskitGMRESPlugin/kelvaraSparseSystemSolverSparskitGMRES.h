/*
 * Public face of the GMRES solver: the caller supplies the matrix and vectors, may change the
 * limits, runs update() and reads solutionVector(). The system stays in the caller's objects,
 * which must outlive their use by the solver.
 */
#ifndef KELVARASPARSESYSTEMSOLVERSPARSKITGMRES_H
#define KELVARASPARSESYSTEMSOLVERSPARSKITGMRES_H

// Restarted GMRES of SPARSKIT (gmres, Krylov size 5) on the shared matrix.
// Registered with the process factory under its class name as a kelvaraAbstractSparseSystemSolver.

#include <kelvaraHJB/kelvaraAbstractSparseSystemSolver>

class kelvaraSparseSystemSolverSparskitGMRESPrivate;

class kelvaraSparseSystemSolverSparskitGMRES : public kelvaraAbstractSparseSystemSolver
{
    Q_OBJECT

public:
    kelvaraSparseSystemSolverSparskitGMRES();
    // Shares the other solver's matrix and vectors instead of duplicating them.
    kelvaraSparseSystemSolverSparskitGMRES(const kelvaraSparseSystemSolverSparskitGMRES &other);
    ~kelvaraSparseSystemSolverSparskitGMRES() override;

    QString identifier() const override;
    int update() override;

    void setMatrix(kelvaraSparseMatrix *matrix) override;
    void setLeftHandSide(moxContainerVector<double> *x) override;
    void setRightHandSide(moxContainerVector<double> *b) override;
    void setMaxIterationNumber(long long count) override;
    void setMinResidualReduction(long long k) override;
    moxContainerVector<double> *solutionVector() override;

    // The plugin passes this function's address to its base class, so its signature must stay a
    // plain bool().
    static bool registered();

private:
    MOX_DECLARE_PRIVATE(kelvaraSparseSystemSolverSparskitGMRES)
};

moxAbstractProcess *createKelvaraSystemSolverSparskitGMRES();

#endif
