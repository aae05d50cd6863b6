/*
 * Keeps the inputs and limits of the Gauss-Seidel solver between its setters and update(). The
 * matrix and vectors are borrowed, so they have to outlive the solves.
 */
#ifndef KELVARASPARSESYSTEMSOLVERGAUSSSEIDEL_P_H
#define KELVARASPARSESYSTEMSOLVERGAUSSSEIDEL_P_H

#include <kelvaraHJB/kelvaraAbstractSparseSystemSolver_p.h>

class kelvaraSparseMatrix;

class kelvaraSparseSystemSolverGaussSeidelPrivate : public kelvaraAbstractSparseSystemSolverPrivate
{
public:
    kelvaraSparseSystemSolverGaussSeidelPrivate() = default;
    kelvaraSparseSystemSolverGaussSeidelPrivate(const kelvaraSparseSystemSolverGaussSeidelPrivate &other) =
        default;

    kelvaraSparseMatrix *matrix = nullptr;
    moxContainerVector<double> *rightHandSide = nullptr;
    moxContainerVector<double> *leftHandSide = nullptr;
    // The matrix structure last found sound, not scanned again.
    quint64 checkedStructure = 0;
    int maxIterations = 50;
    int residualReduction = 6;
    // Equals 10^(1 - residualReduction), here 10^(1 - 6); change both defaults together.
    double threshold = 1e-5;
};

#endif
