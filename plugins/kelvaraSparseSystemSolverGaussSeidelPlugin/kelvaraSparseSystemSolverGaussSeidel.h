#ifndef KELVARASPARSESYSTEMSOLVERGAUSSSEIDEL_H
#define KELVARASPARSESYSTEMSOLVERGAUSSSEIDEL_H

// Gauss-Seidel sweeps over the compressed rows: every line reads the values of the current sweep.
// Registered with the process factory under its class name as a kelvaraAbstractSparseSystemSolver.

#include <kelvaraHJB/kelvaraAbstractSparseSystemSolver>

class kelvaraSparseSystemSolverGaussSeidelPrivate;

class kelvaraSparseSystemSolverGaussSeidel : public kelvaraAbstractSparseSystemSolver
{
    Q_OBJECT

public:
    kelvaraSparseSystemSolverGaussSeidel();
    kelvaraSparseSystemSolverGaussSeidel(const kelvaraSparseSystemSolverGaussSeidel &other);
    ~kelvaraSparseSystemSolverGaussSeidel() override;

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
    MOX_DECLARE_PRIVATE(kelvaraSparseSystemSolverGaussSeidel)
};

moxAbstractProcess *createKelvaraSparseSystemSolverGaussSeidel();

#endif
