#ifndef KELVARASPARSESYSTEMSOLVERJACOBI_H
#define KELVARASPARSESYSTEMSOLVERJACOBI_H

// Jacobi sweeps over the compressed rows: every line reads the previous sweep's values.
// Registered with the process factory under its class name as a kelvaraAbstractSparseSystemSolver.

#include <kelvaraHJB/kelvaraAbstractSparseSystemSolver>

class kelvaraSparseSystemSolverJacobiPrivate;

class kelvaraSparseSystemSolverJacobi : public kelvaraAbstractSparseSystemSolver
{
    Q_OBJECT

public:
    kelvaraSparseSystemSolverJacobi();
    kelvaraSparseSystemSolverJacobi(const kelvaraSparseSystemSolverJacobi &other);
    ~kelvaraSparseSystemSolverJacobi() override;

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
    MOX_DECLARE_PRIVATE(kelvaraSparseSystemSolverJacobi)
};

moxAbstractProcess *createKelvaraSparseSystemSolverJacobi();

#endif
