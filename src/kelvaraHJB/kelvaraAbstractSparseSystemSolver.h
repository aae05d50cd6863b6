#ifndef KELVARAABSTRACTSPARSESYSTEMSOLVER_H
#define KELVARAABSTRACTSPARSESYSTEMSOLVER_H

// Process interface of the sparse linear solvers A x = b of the implicit HJB step; the solvers
// live in plugins and are created by type name. status() tells how the last update() ended.

#include <moxContainer/moxContainerVector>
#include <moxCore/moxAbstractProcess>

#include <QString>

class kelvaraSparseMatrix;
class kelvaraAbstractSparseSystemSolverPrivate;

class kelvaraAbstractSparseSystemSolver : public moxAbstractProcess
{
    Q_OBJECT

public:
    enum Outcome
    {
        NotSolved,             // no update() has run yet
        Converged,             // the stopping rule was met
        IterationLimitReached, // stopped on the iteration limit, x holds the last iterate
        BreakDown,             // the method broke down or produced a non-finite value
        BadInput,              // the system or the settings were refused before solving
        MeasureNotFinite       // the stopping rule's measure is not finite, x holds the last iterate
    };

    struct Status
    {
        Outcome outcome = NotSolved;
        long long iterations = 0;    // sweeps (Jacobi, Gauss-Seidel) or matrix-vector products (Krylov)
        double measure = 0.0;        // the relative quantity the stopping rule compares with its tolerance
        int code = 0;                // the numerical library's own final status, when there is one
        QString message;             // what went wrong, empty on convergence
        bool countsProducts = false; // iterations counts matrix-vector products
    };

    kelvaraAbstractSparseSystemSolver();
    kelvaraAbstractSparseSystemSolver(const kelvaraAbstractSparseSystemSolver &other);
    ~kelvaraAbstractSparseSystemSolver() override;

    void copy(const moxAbstractObject &other) override;
    QString identifier() const override;
    kelvaraAbstractSparseSystemSolver &operator=(const kelvaraAbstractSparseSystemSolver &other);

    virtual void setMatrix(kelvaraSparseMatrix *matrix) = 0;
    virtual void setLeftHandSide(moxContainerVector<double> *x) = 0;
    virtual void setRightHandSide(moxContainerVector<double> *b) = 0;
    virtual void setMaxIterationNumber(long long count);
    virtual void setMinResidualReduction(long long k);
    virtual moxContainerVector<double> *solutionVector() = 0;

    // How the last update() ended.
    Status status() const;
    static const char *outcomeText(Outcome outcome);

    // The solves of every solver of the process since the last resetTally(), for a run's summary:
    // how many ended, how many of them did not converge, and the largest final measure of those.
    struct Tally
    {
        long long solves = 0;
        long long notConverged = 0;
        double largestMeasure = 0.0;
    };
    static Tally tally();
    static void resetTally();
    // "Solves not converged: 3 of 150 (largest final residual 0.0125)", "Solves not converged: 0 of 150".
    static QString tallyLine(const Tally &tally);

    // Checks the matrix structure (line pointers, column ids in range), finite coefficients, and
    // that x and b are set, finite and hold one entry per line. On a refusal fills `failure`.
    static bool checkSystem(const kelvaraSparseMatrix *matrix, const moxContainerVector<double> *x,
                            const moxContainerVector<double> *b, Status *failure);
    // The part of checkSystem that does not depend on the structure alone, for a matrix whose structure
    // checkSystem accepted before: set pointers, sizes, finite coefficients and vectors (scanned on
    // kelvaraHJBParallel's threads). Refuses with the message checkSystem would give.
    static bool checkValues(const kelvaraSparseMatrix *matrix, const moxContainerVector<double> *x,
                            const moxContainerVector<double> *b, Status *failure);
    static Status badInput(const QString &message);

protected:
    kelvaraAbstractSparseSystemSolver(kelvaraAbstractSparseSystemSolverPrivate &d, QObject *parent);
    kelvaraAbstractSparseSystemSolver(kelvaraAbstractSparseSystemSolverPrivate &d,
                                      const kelvaraAbstractSparseSystemSolver &other);

    // First line without a non-zero diagonal entry (the last diagonal entry of a line counts), or -1.
    static int lineWithoutDiagonal(const kelvaraSparseMatrix &matrix);

    // The sweeping solvers (Jacobi, Gauss-Seidel): checkSystem, a limit not negative and a non-zero
    // diagonal on every line. With checkedStructure, a structure stamp found sound before is not scanned
    // again (checkValues only), and the stamp of a system accepted is stored there.
    static bool checkSweepSystem(const kelvaraSparseMatrix *matrix, const moxContainerVector<double> *x,
                                 const moxContainerVector<double> *b, int maxIterations, Status *failure,
                                 quint64 *checkedStructure = nullptr);
    // Their stopping rule after sweep `iteration` (from 0) whose absolute changes sum to `change`: the
    // first sweep's change becomes the reference; stop on the limit, on change / reference below the
    // threshold, or at once on a non-finite change.
    static bool sweepStops(int iteration, double change, double &reference, int maxIterations,
                           double threshold);
    // Their outcome once the sweeps have stopped, the threshold tested on the last sweep too.
    static Status sweepStatus(int iteration, double change, double reference, double threshold,
                              const double *x, int n);

    // Records the outcome, writes a Warn line unless it converged, and gives update()'s result:
    // 0 on convergence, on the iteration limit or on a measure that is not finite, 1 on a break-down or
    // bad input. A solve reported converged whose measure is not finite (an overflowing norm, a 0 / 0) is
    // recorded as MeasureNotFinite: it never counts as converged.
    int finishSolve(const Status &status);

    // Clamps a 64-bit setting to the int the solvers keep.
    static int toInt(long long value);

private:
    MOX_DECLARE_PRIVATE(kelvaraAbstractSparseSystemSolver)
};

#endif
