#ifndef KELVARASPARSESYSTEMSOLVERSPARSKITCG_H
#define KELVARASPARSESYSTEMSOLVERSPARSKITCG_H

// Conjugate gradient of SPARSKIT (cg) on the shared matrix, for symmetric positive definite systems.
// Registered with the process factory under its class name as a kelvaraAbstractSparseSystemSolver.

#include <kelvaraHJB/kelvaraAbstractSparseSystemSolver>

class kelvaraSparseSystemSolverSparskitCGPrivate;

class kelvaraSparseSystemSolverSparskitCG : public kelvaraAbstractSparseSystemSolver
{
    Q_OBJECT

public:
    kelvaraSparseSystemSolverSparskitCG();
    kelvaraSparseSystemSolverSparskitCG(const kelvaraSparseSystemSolverSparskitCG &other);
    ~kelvaraSparseSystemSolverSparskitCG() override;

    QString identifier() const override;
    int update() override;

    void setMatrix(kelvaraSparseMatrix *matrix) override;
    void setLeftHandSide(moxContainerVector<double> *x) override;
    void setRightHandSide(moxContainerVector<double> *b) override;
    void setMaxIterationNumber(long long count) override;
    void setMinResidualReduction(long long k) override;
    moxContainerVector<double> *solutionVector() override;

    static bool registered();

private:
    MOX_DECLARE_PRIVATE(kelvaraSparseSystemSolverSparskitCG)
};

moxAbstractProcess *createKelvaraSystemSolverSparskitCG();

#endif
