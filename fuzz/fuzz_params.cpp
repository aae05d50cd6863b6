// The solver parameter file (readFile, checkParams): a refused file leaves the record as it was and gives
// a message; a file that both accept has finite numbers, two grid points per axis and plant lists of one
// length.

#include "fuzzCommon.h"

#include <KelvaraParams.h>

#include <cmath>

namespace {

// A record that no file gives, so that a partial write shows.
KelvaraParams sentinel()
{
    // Each field gets a value that stands out, so that same() can tell a refused file that wrote
    // even one field from one that wrote none. A field added to the record belongs here and in
    // same() too.
    KelvaraParams p;
    p.startDate = p.startHour = p.endDate = p.endHour = p.unitOfTime = QStringLiteral("before");
    p.linearSolver = p.valueFunctionFileName = QStringLiteral("before");
    p.spotModel = p.Nx = p.Ny = p.numberOfPolicyIterations = p.maximumNumberOfTimeSteps = p.timeStep = -77;
    // These are the same 21 fields that numbers() returns; a double missing from either list
    // escapes the checks. -7.25 is exact in binary, so comparing it with == is reliable.
    for (double *x : {&p.spotScale,
                      &p.volatility,
                      &p.meanParameter,
                      &p.meanReversion,
                      &p.vgAdditionalDriftM,
                      &p.vgGammaShapeKappa,
                      &p.vgBrownianDriftCoefTheta,
                      &p.elasticityOfTheUtilityFunction,
                      &p.initialEmission,
                      &p.initialAllocation,
                      &p.taxRate,
                      &p.q_otc,
                      &p.p_otc,
                      &p.initialWealth,
                      &p.CFL,
                      &p.theta,
                      &p.tolerance,
                      &p.emissionMin,
                      &p.emissionMax,
                      &p.spotMin,
                      &p.spotMax})
        *x = -7.25;
    // Each list holds one element, so a refused read that clears, extends or rewrites a list
    // changes the comparison.
    p.capacity = p.cost = p.emissionRate = {-7.25};
    p.writeValueFunction = true;
    return p;
}

// Serves both same() and the finite check on accepted files. The plant lists are left out, so both
// callers handle them separately.
QVector<double> numbers(const KelvaraParams &p)
{
    return {p.spotScale,
            p.volatility,
            p.meanParameter,
            p.meanReversion,
            p.vgAdditionalDriftM,
            p.vgGammaShapeKappa,
            p.vgBrownianDriftCoefTheta,
            p.elasticityOfTheUtilityFunction,
            p.initialEmission,
            p.initialAllocation,
            p.taxRate,
            p.q_otc,
            p.p_otc,
            p.initialWealth,
            p.CFL,
            p.theta,
            p.tolerance,
            p.emissionMin,
            p.emissionMax,
            p.spotMin,
            p.spotMax};
}

// Exact comparison is enough because one side is the sentinel, which holds no NaN: a NaN written
// by a refused read compares unequal and counts as a change.
bool same(const KelvaraParams &a, const KelvaraParams &b)
{
    return a.startDate == b.startDate && a.startHour == b.startHour && a.endDate == b.endDate &&
           a.endHour == b.endHour && a.unitOfTime == b.unitOfTime && a.spotModel == b.spotModel &&
           numbers(a) == numbers(b) && a.capacity == b.capacity && a.cost == b.cost &&
           a.emissionRate == b.emissionRate && a.linearSolver == b.linearSolver &&
           a.numberOfPolicyIterations == b.numberOfPolicyIterations && a.Nx == b.Nx && a.Ny == b.Ny &&
           a.maximumNumberOfTimeSteps == b.maximumNumberOfTimeSteps && a.timeStep == b.timeStep &&
           a.writeValueFunction == b.writeValueFunction && a.valueFunctionFileName == b.valueFunctionFileName;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::quiet();
    FUZZ_CHECK(fuzz::directory().isValid());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString path =
        fuzz::writeInput(QStringLiteral("params.xml"), reinterpret_cast<const char *>(data), size);
    FUZZ_CHECK(!path.isEmpty());

    const KelvaraParams before = sentinel();
    // Starts as a copy of the sentinel, which stays const for the comparison after a refusal.
    KelvaraParams params = before;
    QString error;
    if (!readFile(path, params, &error)) {
        FUZZ_CHECK(!error.isEmpty());
        FUZZ_CHECK(same(params, before));
        return 0;
    }
    // Emptied so that the message required below can only come from checkParams().
    error.clear();
    // A refusal here needs only a message; the record is not compared, as readFile() has already
    // filled it.
    if (!checkParams(params, &error)) {
        FUZZ_CHECK(!error.isEmpty());
        return 0;
    }
    for (double x : numbers(params))
        FUZZ_CHECK(std::isfinite(x));
    // Empty lists pass this loop and the length checks below, which ask only that the three sizes
    // agree.
    for (const QVector<double> *list : {&params.capacity, &params.cost, &params.emissionRate})
        for (double x : *list)
            FUZZ_CHECK(std::isfinite(x));
    FUZZ_CHECK(params.Nx >= 2 && params.Ny >= 2);
    // Two comparisons against capacity tie all three lists to one length.
    FUZZ_CHECK(params.capacity.size() == params.cost.size());
    FUZZ_CHECK(params.capacity.size() == params.emissionRate.size());
    return 0;
}
