/*
 * Advances a value function in time on a two-dimensional grid of emission and spot price. setUp
 * builds the models, the grid and the processes and assembles both schemes once; run takes that
 * first matrix and right-hand side for its first explicit part, so it must follow a successful
 * setUp. Each time step fixes the explicit part E, then repeats assembling, forming M = I -
 * implicitWeight A and solving until the value function U settles or the passes run out. Matrices,
 * vectors and weights live in the private object that these methods share, and a failure leaves
 * its message there.
 */
#include "kelvaraHJB2DSolver.h"
#include "kelvaraHJB2DSolver_p.h"

#include <kelvaraCore/kelvaraValueFunctionFile>
#include <kelvaraHJB/kelvaraHJBParallel>
#include <kelvaraModelSpot/SpotFactory>
#include <moxCore/moxAbstractProcessFactory>

#include <QDebug>
#include <QElapsedTimer>
#include <QStringList>

#include <algorithm>
#include <climits>
#include <cmath>
#include <functional>
#include <future>
#include <system_error>

namespace {

// Rows or vector entries per thread below which a loop runs on one thread.
const long long rowsPerPart = 8192;
const long long entriesPerPart = 8192;

// Prints the time since the clock was started, not the length of one stage: the lines of setUp are
// cumulative, and a stage is the difference of two of them.
void timingLine(const char *what, const QElapsedTimer &clock)
{
    qDebug().noquote() << what << clock.elapsed() << "milliseconds";
}

} // namespace

// Writes each axis as text and parses it back, which rounds the bounds to 6 significant digits;
// gridBound in the parameter checks relies on exactly this rounding. Emission becomes dimension 0
// and spot dimension 1, the order behind the point numbers in listPoints. Dimensions are appended,
// so the grid must come in without any.
void buildGrid(const KelvaraParams &params, kelvaraStructuredGrid &grid)
{
    const QStringList descriptions{
        QStringLiteral("Emission ") + QString::number(params.emissionMin) + QLatin1Char(' ') +
            QString::number(params.emissionMax) + QLatin1Char(' ') + QString::number(params.Nx),
        QStringLiteral("Spot ") + QString::number(params.spotMin) + QLatin1Char(' ') +
            QString::number(params.spotMax) + QLatin1Char(' ') + QString::number(params.Ny)};
    for (const QString &description : descriptions) {
        // The text Emission 0 100 11 splits into the name, the bounds 0 and 100 and 11 points; the
        // step is 100 / 10 = 10 and the coordinates run 0, 10, 20 up to 100.
        const QStringList parts = description.split(QLatin1Char(' '), Qt::KeepEmptyParts);
        const double min = parts.value(1).toDouble();
        const double max = parts.value(2).toDouble();
        const long long n = parts.value(3).toLongLong();
        const int d = grid.numberOfDimensions();
        grid.setNumberOfDimensions(d + 1);
        grid.setDimensionName(d, parts.value(0));
        grid.setNumberOfPoints(d, n);
        // n must be at least 2, which checkParams ensures. Each coordinate is computed from min
        // rather than by adding up steps, so rounding errors do not build up along the axis.
        const double step = (max - min) / double(n - 1);
        moxContainerVector<double> coordinates(n);
        for (long long i = 0; i < n; ++i)
            coordinates[i] = min + double(i) * step;
        grid.setCoordinates(d, coordinates);
    }
}

// Asks the factory for a process by its type name and passes ownership to the caller only if it
// implements Interface. A null result means that error has been set; a process of another type is
// deleted here first.
template <class Interface>
std::unique_ptr<Interface> kelvaraHJB2DSolverPrivate::create(const QString &type, const char *interfaceName)
{
    moxAbstractProcess *process = moxAbstractProcessFactory::instance()->create(type);
    // The cast gives null for a null process and for a foreign type alike, so one test catches
    // both and the message tells them apart.
    Interface *typed = qobject_cast<Interface *>(process);
    if (!typed) {
        error = process ? QStringLiteral("The process type %1 does not implement %2.")
                              .arg(type, QLatin1String(interfaceName))
                        : QStringLiteral("No plugin registered the process type %1.").arg(type);
        delete process;
    }
    return std::unique_ptr<Interface>(typed);
}

// The rows of the interior or of the boundary points, from the current value function.
bool kelvaraHJB2DSolverPrivate::assemble(bool boundary)
{
    // Both schemes receive the same matrix, contribution vector and U, and differ in their index
    // list. The boundary conditions must have been updated before the boundary scheme is
    // assembled, because their result is passed on here.
    kelvaraHJBAbstractDiscreteScheme *scheme = boundary ? boundaryScheme.get() : insideScheme.get();
    scheme->setSystemMatrix(systemMatrix.get());
    scheme->setContributionRhsVector(contributionRhsVector.get());
    scheme->setStructuredGrid(&grid);
    scheme->setIndexesList(boundary ? boundaryIndexes.get() : insideIndexes.get());
    scheme->setData(&data);
    scheme->setU(valueFunction.get());
    if (boundary)
        scheme->setBoundaryConditions(boundaryConditions->boundaryConditions());
    return updated(scheme, boundary ? boundarySchemeType : insideSchemeType);
}

// Runs a process and treats a nonzero return as failure. The message is stored here, so callers
// only have to return false.
bool kelvaraHJB2DSolverPrivate::updated(moxAbstractProcess *process, const QString &type)
{
    const int result = process->update();
    if (result == 0)
        return true;
    error = QStringLiteral("The process %1 failed (update returned %2).").arg(type).arg(result);
    return false;
}

kelvaraHJB2DSolver::kelvaraHJB2DSolver() : d(new kelvaraHJB2DSolverPrivate) {}

kelvaraHJB2DSolver::~kelvaraHJB2DSolver() = default;

// Builds everything in order of dependence, since later objects take raw pointers to earlier ones
// that the private object owns. Call it once per solver: a second call would append two more
// dimensions to the grid. After a false result part of the objects may be absent, so run must not
// follow.
bool kelvaraHJB2DSolver::setUp(const KelvaraParams &params, const QElapsedTimer &clock)
{
    // Models.
    d->spot.reset(SpotFactory::spotCreate(static_cast<Spot::Model>(params.spotModel), params.volatility,
                                          params.meanParameter, params.meanReversion, params.spotScale,
                                          params.vgAdditionalDriftM, params.vgBrownianDriftCoefTheta,
                                          params.vgGammaShapeKappa));
    d->utility.reset(new Utility(params.elasticityOfTheUtilityFunction));
    d->plants.clear();
    for (int i = 0; i < params.capacity.size(); ++i)
        d->plants.emplace_back(params.capacity[i], params.cost[i], params.emissionRate[i], "PowerPlant");
    // The array gets the address of the plants vector, so the vector is filled first; as a member
    // of the private object it stays in place.
    d->power.reset(new PowerArray(&d->plants));
    d->emission.reset(new Emission(d->power.get(), params.initialEmission));
    d->wealth.reset(new Wealth(d->power.get(), params.q_otc, params.p_otc, params.initialWealth));
    d->tax.reset(new Tax(params.initialAllocation, params.taxRate));
    d->control.reset(new Control(d->power.get(), d->utility.get(), d->tax.get()));
    // Bundles the models for the initial conditions, the boundary conditions and the two schemes,
    // which receive them through one setData call.
    d->data.setSpot(d->spot.get());
    d->data.setEmission(d->emission.get());
    d->data.setWealth(d->wealth.get());
    d->data.setControl(d->control.get());
    d->data.setUtility(d->utility.get());
    d->data.setTax(d->tax.get());

    buildGrid(params, d->grid);

    d->period.setStartDate(params.startDate);
    d->period.setStartHour(params.startHour);
    d->period.setEndDate(params.endDate);
    d->period.setEndHour(params.endHour);
    d->period.setUnitOfTime(params.unitOfTime);

    // Time step.
    const QString timeStepType = QStringLiteral("kelvaraHJB2DTimeStepCalculation");
    d->timeStepCalculation = d->create<kelvaraHJBAbstractTimeStepCalculation>(
        timeStepType, "kelvaraHJBAbstractTimeStepCalculation");
    if (!d->timeStepCalculation)
        return false;
    kelvaraHJBAbstractTimeStepCalculation *timeStep = d->timeStepCalculation.get();
    timeStep->setSpot(d->spot.get());
    timeStep->setPowerArray(d->power.get());
    timeStep->setEmission(d->emission.get());
    timeStep->setWealth(d->wealth.get());
    timeStep->setStructuredGrid(&d->grid);
    timeStep->setReferencePeriod(&d->period);
    timeStep->setTimeStepUser(double(params.timeStep));
    timeStep->setMaximumNumberOfTimeSteps(static_cast<long long>(params.maximumNumberOfTimeSteps));
    timeStep->setTheta(params.theta);
    timeStep->setCFL(params.CFL);
    timeStep->setElasticityOfTheUtilityFunction(params.elasticityOfTheUtilityFunction);
    // The step length and the number of steps are results of update(), so they are read only after
    // it has succeeded.
    if (!d->updated(timeStep, timeStepType))
        return false;
    d->dt = timeStep->timeStepRun();
    const long long steps = timeStep->numberOfTimeSteps();
    // nT and the loop counter in run are int, so a count that does not fit is refused before the
    // conversion.
    if (steps < 0 || steps > INT_MAX) {
        d->error = QStringLiteral("The process %1 gives %2 time steps; at most %3 can be run.")
                       .arg(timeStepType)
                       .arg(steps)
                       .arg(INT_MAX);
        return false;
    }
    d->nT = int(steps);

    d->systemMatrix.reset(createSparseMatrix(&d->grid));
    // The implicit matrix has the same structure: it shares the arrays until one side writes them.
    if (d->systemMatrix)
        d->implicitMatrix.reset(new kelvaraSparseMatrix(*d->systemMatrix));
    d->contributionRhsVector.reset(createHJBVector(&d->grid));
    d->valueFunction.reset(createHJBVector(&d->grid));

    // Initial conditions.
    const QString initialType = QStringLiteral("kelvaraHJB2DInitialConditionsExpUtility");
    d->initialConditions =
        d->create<kelvaraHJBAbstractInitialConditions>(initialType, "kelvaraHJBAbstractInitialConditions");
    if (!d->initialConditions)
        return false;
    // The process writes its result into valueFunction, the same vector that the schemes read as
    // U, so this must succeed before the first assembly.
    d->initialConditions->setStructuredGrid(&d->grid);
    d->initialConditions->setValueFunctionApproximation(d->valueFunction.get());
    d->initialConditions->setData(&d->data);
    if (!d->updated(d->initialConditions.get(), initialType))
        return false;
    // Own copy: the loop changes the value function in place.
    d->initialValueFunction = moxContainerVector<double>(d->valueFunction->count());
    std::copy(d->valueFunction->constData(), d->valueFunction->constData() + d->valueFunction->count(),
              d->initialValueFunction.data());

    // Both lists must exist before assemble, which hands one of them to each scheme.
    d->insideIndexes.reset(createGridIndexes(&d->grid, QStringLiteral("Inside"), 0, 0));
    d->boundaryIndexes.reset(createGridIndexes(&d->grid, QStringLiteral("All boundaries"), 0, 0));

    // Boundary conditions.
    const QString conditionsType = QStringLiteral("kelvaraHJB2DNeumannBoundaryConditions");
    d->boundaryConditions = d->create<kelvaraHJBAbstractBoundaryConditions>(
        conditionsType, "kelvaraHJBAbstractBoundaryConditions");
    if (!d->boundaryConditions)
        return false;
    d->boundaryConditions->setStructuredGrid(&d->grid);
    d->boundaryConditions->setData(&d->data);
    if (!d->updated(d->boundaryConditions.get(), conditionsType))
        return false;

    // The two schemes, assembled once with the initial value function.
    d->insideScheme =
        d->create<kelvaraHJBAbstractDiscreteScheme>(d->insideSchemeType, "kelvaraHJBAbstractDiscreteScheme");
    // This first assembly fills the matrix and the contributions that run multiplies and adds in
    // the explicit part of its first time step.
    if (!d->insideScheme || !d->assemble(false))
        return false;
    timingLine("Discrete Scheme Forward = ", clock);

    d->boundaryScheme = d->create<kelvaraHJBAbstractDiscreteScheme>(d->boundarySchemeType,
                                                                    "kelvaraHJBAbstractDiscreteScheme");
    if (!d->boundaryScheme || !d->assemble(true))
        return false;
    timingLine("Discrete Scheme Boundary = ", clock);

    d->explicitPart.reset(createHJBVector(&d->grid));
    d->rightHandSide.reset(createHJBVector(&d->grid));
    d->leftHandSide.reset(createHJBVector(&d->grid));

    // Sparse solver, at its own default iteration limit and residual reduction.
    d->solverType = linearSolverType(params.linearSolver);
    // An empty text selects GMRES silently. An unknown one, such as LU, runs GMRES as well but is
    // reported, and the set-up goes on.
    if (!params.linearSolver.isEmpty() &&
        d->solverType == QLatin1String("kelvaraSparseSystemSolverSparskitGMRES") &&
        params.linearSolver != QLatin1String("GMRES"))
        qDebug().noquote() << "Unknown linearSolver" << params.linearSolver << "- the GMRES solver is used";
    d->solver =
        d->create<kelvaraAbstractSparseSystemSolver>(d->solverType, "kelvaraAbstractSparseSystemSolver");
    if (!d->solver)
        return false;

    d->theta = params.theta;
    d->tolerance = params.tolerance;
    d->numberOfPolicyIterations = params.numberOfPolicyIterations;
    // theta 0.25 with dt 4 gives an explicit weight of 1 and an implicit weight of 3. theta 1
    // makes the implicit weight exactly 0.0, the case that run treats without a solver.
    d->explicitWeight = params.theta * d->dt;
    d->implicitWeight = (1.0 - params.theta) * d->dt;
    // The common length of the vectors, used as the number of unknowns by listPoints,
    // implicitSystem and run.
    d->N = d->explicitPart->count();
    timingLine("Init = ", clock);
    return true;
}

// The boundary list's point ids, and whether each grid point is in one of the two lists.
void kelvaraHJB2DSolverPrivate::listPoints()
{
    const long long n0 = grid.numberOfPoints(0);
    const long long n1 = grid.numberOfPoints(1);
    std::vector<char> listed(std::size_t(N), 0);
    boundaryPoints.clear();
    auto mark = [&](const QVector<long long> &point, bool boundary) {
        // An entry that is not a pair of indexes inside the grid is skipped and marks nothing.
        if (point.size() != 2 || point[0] < 0 || point[0] >= n0 || point[1] < 0 || point[1] >= n1)
            return;
        // Emission runs fastest: with n0 = 11 the point (3, 2) has number 3 + 11 x 2 = 25.
        const long long k = point[0] + n0 * point[1];
        if (k >= N)
            return;
        listed[std::size_t(k)] = 1;
        if (boundary)
            boundaryPoints.push_back(int(k));
    };
    for (long long i = 0; i < insideIndexes->count(); ++i)
        mark(insideIndexes->at(i), false);
    for (long long i = 0; i < boundaryIndexes->count(); ++i)
        mark(boundaryIndexes->at(i), true);
    // Sorting and removing duplicates lets later loops visit the boundary rows in memory order and
    // each row once, even if the list names a point repeatedly.
    std::sort(boundaryPoints.begin(), boundaryPoints.end());
    boundaryPoints.erase(std::unique(boundaryPoints.begin(), boundaryPoints.end()), boundaryPoints.end());
    // True only if the two lists together name every unknown. The shortcuts in run and
    // implicitSystem touch the boundary points alone and depend on this: a point in neither list
    // would keep the values of an earlier pass.
    listsCoverGrid = n0 * n1 == N && std::find(listed.begin(), listed.end(), 0) == listed.end();
}

// M = I - implicitWeight A, slot by slot as M.setCoefficients(A), M *= -w, M.addCoefficientDiagonal(1.0)
// compute it, through the diagonal slots of M found once per structure; in the same pass over the rows
// R = implicitWeight b + E and L = U (unless L holds U already). When the interior scheme wrote M's
// rows and R for its points, only the boundary points are left (none when the boundary scheme wrote
// theirs).
void kelvaraHJB2DSolverPrivate::implicitSystem()
{
    double *r = rightHandSide->data();
    double *l = leftHandSide->data();
    const double *c = contributionRhsVector->constData();
    const double *e = explicitPart->constData();
    const double *u = valueFunction->constData();
    const double weight = implicitWeight;
    // When the last solution was L itself, run has just copied it into U, so both already agree
    // and the copy can be left out.
    const bool copyU = !leftIsU;
    // Fills R and, if needed, L for one range. With weight 0.5, b = 4 and E = 10 the entry of R is
    // 2 + 10 = 12.
    auto vectors = [=](long long begin, long long end) {
        for (long long i = begin; i < end; ++i)
            r[i] = c[i] * weight + e[i];
        if (copyU)
            std::copy(u + begin, u + end, l + begin);
    };

    kelvaraSparseMatrix &A = *systemMatrix;
    kelvaraSparseMatrix &M = *implicitMatrix;
    const int n = M.lineNumber();
    const int nnz = M.nonZeroCoefficientsNumber();
    if (M.structureStamp() != diagonalStamp) {
        diagonalStamp = M.structureStamp();
        diagonalSlots.resize(std::size_t(n));
        // Each row's slot on its own, split over the threads.
        const int parts = kelvaraHJBParallel::parts(n, rowsPerPart);
        // One flag per part, so that threads write different elements without a lock;
        // std::vector<bool> packs its bits and would not allow that.
        std::vector<char> completeOf(std::size_t(parts), 1);
        int *found = diagonalSlots.data();
        kelvaraHJBParallel::forParts(n, parts,
                                     [&M, found, &completeOf](long long begin, long long end, int part) {
                                         for (long long i = begin; i < end; ++i) {
                                             found[i] = M.slot(int(i), int(i));
                                             // A negative slot means that the row stores no
                                             // diagonal entry to which 1 could be added.
                                             if (found[i] < 0)
                                                 completeOf[std::size_t(part)] = 0;
                                         }
                                     });
        diagonalComplete = std::find(completeOf.begin(), completeOf.end(), 0) == completeOf.end();
    }
    const int *ptr = M.lines().array();
    // The direct loops below need a diagonal slot in each row, a coefficient in A for each slot of
    // M, row pointers that run from 0 to nnz, and as many rows as unknowns. If one of these does
    // not hold, the matrix class does the same work through its own methods.
    if (!diagonalComplete || A.coefficients().count() < nnz || ptr[0] != 0 || ptr[n] != nnz || n != N) {
        M.setCoefficients(A.coefficients());
        M *= -implicitWeight;
        M.addCoefficientDiagonal(1.0);
        kelvaraHJBParallel::forRanges(N, entriesPerPart,
                                      [&](long long begin, long long end, int) { vectors(begin, end); });
        return;
    }
    const double *a = A.coefficients().array();
    double *m = M.pointerCoefficientVector();
    const int *diagonal = diagonalSlots.data();
    const double scale = -implicitWeight;
    // Leaving out the interior rows is right only if both conditions hold: the scheme has written
    // the rows of its points, and no point is missing from the lists.
    if (listsCoverGrid && insideScheme->implicitStepWritten()) {
        if (!boundaryScheme->implicitStepWritten()) {
            for (const int i : boundaryPoints) {
                for (int k = ptr[i]; k < ptr[i + 1]; ++k)
                    m[k] = a[k] * scale;
                // The diagonal is scaled first and gets its 1 afterwards; the other way round the
                // 1 would be scaled too. With weight 0.5 a row with -2 on the diagonal and 1
                // beside it becomes 1 + 1 = 2 and -0.5.
                m[diagonal[i]] += 1.0;
                r[i] = c[i] * weight + e[i];
            }
        }
        if (copyU)
            kelvaraHJBParallel::forRanges(N, entriesPerPart, [=](long long begin, long long end, int) {
                std::copy(u + begin, u + end, l + begin);
            });
        return;
    }
    // A row writes only its own slots of M and its own entries of R and L, so the ranges need no
    // lock. n equals N here, so the row ranges cover the vectors as well.
    kelvaraHJBParallel::forRanges(n, rowsPerPart, [=](long long begin, long long end, int) {
        for (long long i = begin; i < end; ++i) {
            for (int k = ptr[i]; k < ptr[i + 1]; ++k)
                m[k] = a[k] * scale;
            m[diagonal[i]] += 1.0;
        }
        vectors(begin, end);
    });
}

// Advances U through nT time steps and returns false at the first process or file failure, with U
// left at the last iterate reached. file may be null, and then nothing is written. A solve that
// did not converge is counted in the timings and does not stop the run.
bool kelvaraHJB2DSolver::run(kelvaraValueFunctionFile *file)
{
    kelvaraHJB2DSolverPrivate &p = *d;
    kelvaraSparseMatrix &A = *p.systemMatrix;
    kelvaraSparseMatrix &M = *p.implicitMatrix;
    moxContainerVector<double> &U = *p.valueFunction;
    moxContainerVector<double> &b = *p.contributionRhsVector;
    moxContainerVector<double> &E = *p.explicitPart;
    moxContainerVector<double> &R = *p.rightHandSide;
    moxContainerVector<double> &L = *p.leftHandSide;
    const long long N = p.N;
    const double explicitWeight = p.explicitWeight;
    const double implicitWeight = p.implicitWeight;
    // Every loop below works entry by entry (the maxima are exact), so splitting it over threads
    // changes no bit.
    auto each = [N](const std::function<void(long long, long long, int)> &work) {
        kelvaraHJBParallel::forRanges(N, entriesPerPart, work);
    };
    QElapsedTimer timer;
    // The schemes write the implicit step's rows of their points as they assemble them.
    p.listPoints();
    // The schemes get the addresses of M, E and R, so these must remain the same objects
    // throughout the run. E is filled at the start of each time step, before the first assembly
    // that can read it.
    p.insideScheme->setImplicitStep(&M, implicitWeight, &E, &R);
    p.boundaryScheme->setImplicitStep(&M, implicitWeight, &E, &R);
    // L holds no iterate yet, so the first pass has to copy U into it.
    p.leftIsU = false;
    // Each step's values go to the file on a thread of their own while the next step assembles and
    // solves; the loop waits for the write before it changes the value function again.
    std::future<bool> writing;
    auto written = [&p, &writing, file]() {
        // get() below empties the future, so a call without a new write in between returns true at
        // once. That lets each policy pass call this.
        if (!writing.valid())
            return true;
        QElapsedTimer wait;
        wait.start();
        const bool ok = writing.get();
        p.timings.output += wait.nsecsElapsed();
        if (!ok) {
            p.error = QStringLiteral("The value-function file ") + file->errorString();
            p.fileFailed = true;
        }
        return ok;
    };

    for (int n = 0; n < p.nT; ++n) {
        if (p.stepLines)
            qDebug().noquote() << "time " << n;
        timer.start();

        // Explicit part from the latest assembly; fully implicit, it is U itself.
        {
            double *e = E.data();
            const double *u = U.constData();
            const double *c = b.constData();
            if (p.theta != 0.0) {
                // This must come before the policy loop, which clears contributions and assembles
                // A anew.
                A.productVector(u, e);
                ++p.timings.products;
                each([=](long long begin, long long end, int) {
                    for (long long i = begin; i < end; ++i) {
                        e[i] = e[i] * explicitWeight;
                        // The entry is U + explicitWeight (A U + b). With weight 0.5, A U = 4, b =
                        // 2 and U = 10 it is (1 + 10) + 2 = 13.
                        e[i] = (c[i] * explicitWeight + u[i]) + e[i];
                    }
                });
            } else {
                each([=](long long begin, long long end, int) { std::copy(u + begin, u + end, e + begin); });
            }
        }

        // Policy iteration.
        double error = 0.0;
        // error starts at 0, so k == 0 is what lets the first pass run; later ones follow while
        // the relative change is at least the tolerance. With tolerance 0 a finite change does not
        // end the loop early. A NaN does, because its comparison is false.
        for (int k = 0; k < p.numberOfPolicyIterations && (k == 0 || error >= p.tolerance); ++k) {
            // The interior scheme sets its points' contributions itself; the boundary scheme adds to 0.
            if (p.listsCoverGrid) {
                double *c = b.data();
                for (const int point : p.boundaryPoints)
                    c[point] = 0.0;
            } else {
                // Without full lists some points belong to neither scheme, so the whole vector is
                // cleared rather than the boundary entries alone.
                double *c = b.data();
                each([=](long long begin, long long end, int) { std::fill(c + begin, c + end, 0.0); });
            }
            // Both schemes read the U of the previous pass, or of the previous time step when k is
            // 0; U changes only after the solve.
            if (!p.assemble(false) || !p.assemble(true))
                return false;

            // M = I - implicitWeight A, R = implicitWeight b + E, L = U.
            p.implicitSystem();
            // On the first pass this includes the explicit part, since the timer has been running
            // from the start of the time step.
            p.timings.assembly += timer.nsecsElapsed();

            timer.start();
            const moxContainerVector<double> *solved = &L;
            // Without implicit weight M is the identity: L = R, and a solver could break down on it
            // (BiCGSTAB does).
            if (implicitWeight == 0.0) {
                std::copy(R.constData(), R.constData() + N, L.data());
            } else {
                p.solver->setMatrix(&M);
                p.solver->setLeftHandSide(&L);
                p.solver->setRightHandSide(&R);
                if (!p.updated(p.solver.get(), p.solverType))
                    return false;
                // A failed update() has ended the run above. A solve that merely missed its target
                // gets this far: it is counted, and its solution is used.
                const kelvaraAbstractSparseSystemSolver::Status status = p.solver->status();
                ++p.timings.solves;
                // The largest measure of the solves that did not converge (a converged one tells nothing).
                if (status.outcome != kelvaraAbstractSparseSystemSolver::Converged) {
                    // The first unconverged solve sets the maximum whatever its measure; the
                    // negated comparison also lets a NaN replace it.
                    if (p.timings.solvesNotConverged == 0 || !(status.measure <= p.timings.largestMeasure))
                        p.timings.largestMeasure = status.measure;
                    ++p.timings.solvesNotConverged;
                }
                // For a solver with this flag each iteration counts as one matrix product, added
                // to those of the explicit part.
                if (status.countsProducts)
                    p.timings.products += status.iterations;
                // This may be L or a vector of the solver's own; the pointer comparison after the
                // update records which.
                solved = p.solver->solutionVector();
            }
            p.timings.solve += timer.nsecsElapsed();
            timer.start();

            // New iterate and its relative change.
            if (!written())
                return false;
            // The pending write has finished here, so no other thread reads U while it is
            // overwritten.
            const double *x = solved->constData();
            double *u = U.data();
            const int parts = kelvaraHJBParallel::parts(N, entriesPerPart);
            // Each part keeps its maxima in an entry of its own, and they are merged after the
            // loop, so threads share no variable.
            std::vector<double> errMaxOf(std::size_t(parts), 0.0);
            std::vector<double> uMaxOf(std::size_t(parts), 0.0);
            kelvaraHJBParallel::forParts(N, parts, [&, x, u](long long begin, long long end, int part) {
                double errMax = 0.0;
                double uMax = 0.0;
                for (long long i = begin; i < end; ++i) {
                    // The change has to be taken before u[i] receives the new value.
                    const double change = std::fabs(x[i] - u[i]);
                    if (change > errMax)
                        errMax = change;
                    u[i] = x[i];
                    if (std::fabs(x[i]) > uMax)
                        uMax = std::fabs(x[i]);
                }
                errMaxOf[std::size_t(part)] = errMax;
                uMaxOf[std::size_t(part)] = uMax;
            });
            double errMax = 0.0;
            double uMax = 0.0;
            for (int part = 0; part < parts; ++part) {
                if (errMaxOf[std::size_t(part)] > errMax)
                    errMax = errMaxOf[std::size_t(part)];
                if (uMaxOf[std::size_t(part)] > uMax)
                    uMax = uMaxOf[std::size_t(part)];
            }
            // The largest change over the largest new magnitude: x = (100, 50) against U = (99,
            // 50) gives 1 / 100 = 0.01. A zero solution that did not change gives 0 / 0, a NaN,
            // which ends the loop.
            error = errMax / uMax;
            p.leftIsU = solved == &L;
            ++p.timings.passes;
        }
        // The time since the last solve, with the update of U, is booked as assembly.
        p.timings.assembly += timer.nsecsElapsed();

        if (file) {
            // A policy pass has normally waited already. With numberOfPolicyIterations 0 there was
            // none, and the previous block must be complete before the next one starts.
            if (!written())
                return false;
            const double *values = U.constData();
            // Only the pointer and the length are captured, not the values, so U must not change
            // until written() has returned.
            auto write = [file, values, N] { return file->writeBlock(values, N); };
            try {
                // If the run ends early, the destructor of this future waits for its thread, so
                // the write does not go on after run has returned.
                writing = std::async(std::launch::async, write);
            } catch (const std::system_error &) {
                // No thread to be had: the block is written when the loop waits for it.
                writing = std::async(std::launch::deferred, write);
            }
        }
        ++p.timings.steps;
    }
    // The block of the last step may still be in progress, and its failure has to decide the
    // result too.
    return written();
}

// Passes the count to kelvaraHJBParallel and stores nothing in this object.
void kelvaraHJB2DSolver::setThreadCount(int count)
{
    kelvaraHJBParallel::setThreadCount(count);
}

int kelvaraHJB2DSolver::threadCount()
{
    return kelvaraHJBParallel::threadCount();
}

// Controls only the line that run prints at the start of each time step.
void kelvaraHJB2DSolver::setStepLines(bool on)
{
    d->stepLines = on;
}

// Meaningful after setUp or run has returned false; a later success does not clear it.
QString kelvaraHJB2DSolver::errorString() const
{
    return d->error;
}

// Tells a failed write from a failed process after run has returned false; both leave a message in
// errorString().
bool kelvaraHJB2DSolver::fileFailed() const
{
    return d->fileFailed;
}

const kelvaraStructuredGrid &kelvaraHJB2DSolver::grid() const
{
    return d->grid;
}

const kelvaraData &kelvaraHJB2DSolver::data() const
{
    return d->data;
}

// Needs a successful setUp, because the pointer is dereferenced without a test. The vector is
// updated in place, so a reference taken before run shows the last time step afterwards.
const moxContainerVector<double> &kelvaraHJB2DSolver::valueFunction() const
{
    return *d->valueFunction;
}

// The copy made in setUp before the first step, which run does not touch.
const moxContainerVector<double> &kelvaraHJB2DSolver::initialValueFunction() const
{
    return d->initialValueFunction;
}

int kelvaraHJB2DSolver::numberOfTimeSteps() const
{
    return d->nT;
}

// The step returned by the time-step process, not the timeStep entry of the parameters.
double kelvaraHJB2DSolver::timeStep() const
{
    return d->dt;
}

// Null until setUp has created the solver. The private object keeps ownership, so the pointer must
// not be deleted or outlive this object.
const kelvaraAbstractSparseSystemSolver *kelvaraHJB2DSolver::solver() const
{
    return d->solver.get();
}

// Returns a copy. run adds to the counters without resetting them, so a second run would continue
// from the totals of the first.
kelvaraHJB2DSolver::Timings kelvaraHJB2DSolver::timings() const
{
    return d->timings;
}
