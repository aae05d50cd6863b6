#ifndef KELVARAHJB2DSOLVER_H
#define KELVARAHJB2DSOLVER_H

// The console solver's computation: models, grid, sparse system and HJB processes built from the
// parameter record, then the theta scheme in time with a policy iteration per step.

#include "KelvaraParams.h"

#include <kelvaraHJB/kelvaraHJBSystemBuilders>

#include <moxContainer/moxContainerVector>

#include <QString>
#include <QVector>

#include <memory>

class QElapsedTimer;
class kelvaraData;
class kelvaraSparseMatrix;
class kelvaraStructuredGrid;
class kelvaraValueFunctionFile;
class kelvaraAbstractSparseSystemSolver;
class kelvaraHJB2DSolverPrivate;

class kelvaraHJB2DSolver
{
public:
    // Time spent in the loop, summed over all steps (nanoseconds).
    struct Timings
    {
        long long assembly = 0; // explicit part, both schemes, implicit matrix and right-hand side
        long long solve = 0;    // the sparse solver
        long long output = 0;   // the value-function file
        long long steps = 0;
        long long passes = 0;
        long long solves = 0;             // calls of the sparse solver
        long long solvesNotConverged = 0; // solves that did not converge (iteration limit, measure not finite)
        double largestMeasure = 0.0;      // largest final stopping-rule measure of those solves
        long long products = 0; // matrix-vector products: the explicit part's and those of the solves
    };

    kelvaraHJB2DSolver();
    ~kelvaraHJB2DSolver();
    kelvaraHJB2DSolver(const kelvaraHJB2DSolver &) = delete;
    kelvaraHJB2DSolver &operator=(const kelvaraHJB2DSolver &) = delete;

    // Builds everything and assembles the system once; the plugins must be loaded. Writes the set-up
    // timing lines measured on clock. False with errorString() when a process is missing or fails.
    bool setUp(const KelvaraParams &params, const QElapsedTimer &clock);

    // Runs every time step; after each one appends the value function to file when it is given.
    // False with errorString() when a process or the file fails.
    bool run(kelvaraValueFunctionFile *file);

    // Writes the "time n" line at the start of each step (default on).
    void setStepLines(bool on);

    // Threads of the assembly, the products and the vector loops, for the whole process (the scheme
    // and solver plugins share the count); QThread::idealThreadCount() until set, and a count below 1
    // restores it. The results are the same bits for every count.
    static void setThreadCount(int count);
    static int threadCount();

    QString errorString() const;
    // Whether the last failure of run() was the value-function file's.
    bool fileFailed() const;
    const kelvaraStructuredGrid &grid() const;
    const kelvaraData &data() const;
    const moxContainerVector<double> &valueFunction() const;
    // The value function as the initial conditions made it, kept apart from the one the loop changes.
    const moxContainerVector<double> &initialValueFunction() const;
    int numberOfTimeSteps() const;
    double timeStep() const;
    const kelvaraAbstractSparseSystemSolver *solver() const;
    Timings timings() const;

private:
    std::unique_ptr<kelvaraHJB2DSolverPrivate> d;
};

// The two-dimensional grid "Emission" x "Spot" of the record, bounds at 6 significant digits.
void buildGrid(const KelvaraParams &params, kelvaraStructuredGrid &grid);

#endif
