#include "kelvaraPDF.h"
#include "kelvaraPDF_p.h"

#include <kelvaraCore/kelvaraData>
#include <kelvaraCore/kelvaraReferencePeriod>
#include <kelvaraModelProductElec/Control>
#include <kelvaraModelProductElec/Emission>
#include <kelvaraModelProductElec/Tax>
#include <kelvaraModelProductElec/Utility>
#include <kelvaraModelProductElec/Wealth>
#include <kelvaraModelSpot/Spot>
#include <kelvaraPlants/PowerArray>
#include <moxCore/moxAbstractProcessFactory>
#include <moxMath/moxMath>

#include <QDebug>

#include <algorithm>
#include <climits>
#include <cmath>
#include <iostream>
#include <memory>
#include <new>

namespace {

const int maximumPreStepBatches = 50;

bool isNumber(double value)
{
    return !moxIsNan(value) && !moxIsInfinite(value);
}

// floor(q) as a bin index. A quotient without an int value (not a number, infinite, out of range)
// gives INT_MIN, the value an x86 processor gives for the conversion, which the language leaves
// undefined.
int binIndex(double q)
{
    const double k = std::floor(q);
    if (!(k >= double(INT_MIN) && k <= double(INT_MAX)))
        return INT_MIN;
    return int(k);
}

// Increasing order, values that are not numbers last, so that sorting stays well defined.
bool sampleLess(double a, double b)
{
    if (std::isnan(a))
        return false;
    return std::isnan(b) || a < b;
}

// Histogram of B bins from the sorted samples; empty when a sample cannot be binned.
kelvaraPDFHistogram buildHistogram(const std::vector<double> &x, int B)
{
    kelvaraPDFHistogram histogram;
    const std::size_t M = x.size();
    histogram.start = x[0];
    histogram.width = (x[M - 1] - x[0]) / B;
    const double w = histogram.width;
    if (w == 0.0) {
        histogram.counts.assign(B, 1.0);
        return histogram;
    }
    std::vector<double> counts(B, 0.0);
    for (std::size_t i = 0; i < M; ++i) {
        int k = binIndex((x[i] - x[0]) / w);
        if (k == B)
            k = B - 1;
        if (k < 0 || k >= B) {
            std::cout << "stop :: error in floor q=" << k << std::endl;
            std::cout << w << " " << x[i] << " " << x[0] << " " << std::endl;
            return histogram;
        }
        counts[k] += 1.0;
    }
    histogram.counts = counts;
    return histogram;
}

bool inRange(const kelvaraPDFHistogram &h, double v)
{
    return h.start <= v && v <= h.start + int(h.counts.size()) * h.width;
}

// The bin of a value within the range; negative only when it cannot be computed (zero width).
int binOf(const kelvaraPDFHistogram &h, double v)
{
    const int B = int(h.counts.size());
    const int k = binIndex((v - h.start) / h.width);
    // k = B at the upper end; rounding cannot carry it further.
    return k >= B ? B - 1 : k;
}

// Final spot: binned without a test on the width; a bin that cannot be computed is bin 0.
void binSpot(kelvaraPDFHistogram &h, double v)
{
    if (!inRange(h, v))
        return;
    int k = binOf(h, v);
    if (k < 0) {
        qDebug() << "Invalid index_histo" << k << "in kelvaraPDF plugin";
        k = 0;
    }
    h.counts[k] += 1.0;
}

// The other outcomes: binned only on a range of positive width.
void binOutcome(kelvaraPDFHistogram &h, double v)
{
    if (!(h.width > 0.0) || !inRange(h, v))
        return;
    const int k = binOf(h, v);
    if (k >= 0)
        h.counts[k] += 1.0;
}

// A width the counts can be divided by without giving an infinity.
bool hasWidth(const kelvaraPDFHistogram &h)
{
    return h.width > 0.0 && std::isfinite(1.0 / h.width);
}

void normalise(kelvaraPDFHistogram &h)
{
    double sum = 0.0;
    for (double c : h.counts)
        sum += c;
    for (double &c : h.counts)
        c = c / sum / h.width;
}

// A unit mass on the common value: B - 2 inner bins of density S and width 1 / ((B - 2) S) centred
// on it, the outer two bins empty. False when there are fewer than three bins.
bool makeSpike(kelvaraPDFHistogram &h, int S)
{
    const int B = int(h.counts.size());
    if (B < 3)
        return false;
    h.width = 1.0 / ((B - 2) * double(S));
    h.start -= B * h.width / 2.0;
    for (int k = 0; k < B; ++k)
        h.counts[k] = (k == 0 || k == B - 1) ? 0.0 : double(S);
    return true;
}

// The density of one outcome: normalised counts, or the spike when the range has no width.
bool toDensity(kelvaraPDFHistogram &h, bool spread, int S)
{
    if (spread) {
        normalise(h);
        return true;
    }
    return makeSpike(h, S);
}

void writeCurve(const kelvaraPDFHistogram &h, QVector<double> *X, QVector<double> *Y)
{
    const int B = int(h.counts.size());
    X->reserve(2 * B);
    Y->reserve(2 * B);
    for (int k = 0; k < B; ++k) {
        X->append(h.start + k * h.width);
        X->append(h.start + (k + 1) * h.width);
        Y->append(h.counts[k]);
        Y->append(h.counts[k]);
    }
}

} // namespace

kelvaraPDFPrivate::~kelvaraPDFPrivate()
{
    delete spotX;
    delete spotY;
    delete totalEmissionX;
    delete totalEmissionY;
    delete totalProductionX;
    delete totalProductionY;
    delete wealthX;
    delete wealthY;
    delete utilityX;
    delete utilityY;
    delete penaltyX;
    delete penaltyY;
}

const char *kelvaraPDFPrivate::refusal() const
{
    if (!data)
        return "the model bundle is not set";
    if (!data->spot() || !data->emission() || !data->control() || !data->wealth() || !data->tax() ||
        !data->utility() || !data->powerArray())
        return "the model bundle lacks one of the spot, emission, control, wealth, tax, utility and plant "
               "models";
    if (numberOfSimulationsPreStep < 1)
        return "the number of simulations per pre-step must be 1 or more";
    if (numberOfSimulations < 1)
        return "the number of Monte Carlo simulations must be 1 or more";
    if (numberOfBins < 1)
        return "the number of bins must be 1 or more";
    if (!(timeStep > 0.0) || !std::isfinite(timeStep))
        return "the simulation time step must be a positive number of hours";
    if (!(duration >= 0.0))
        return "the reference period ends before it starts";
    // A path holds N + 1 values.
    if (!(duration / timeStep < double(INT_MAX)))
        return "the reference period holds too many time steps";
    return nullptr;
}

void kelvaraPDFPrivate::createResults()
{
    if (spotX)
        return;
    for (QVector<double> **v :
         {&spotX, &spotY, &totalEmissionX, &totalEmissionY, &totalProductionX, &totalProductionY, &wealthX,
          &wealthY, &utilityX, &utilityY, &penaltyX, &penaltyY})
        *v = new QVector<double>;
}

void kelvaraPDFPrivate::clearResults()
{
    for (QVector<double> *v : {spotX, spotY, totalEmissionX, totalEmissionY, totalProductionX,
                               totalProductionY, wealthX, wealthY, utilityX, utilityY, penaltyX, penaltyY})
        v->clear();
}

// The controls see the prices path[0] .. path[N - 2]; the final spot is path[N].
bool kelvaraPDFPrivate::simulatePath(kelvaraPDFOutcome &outcome, kelvaraPDFPathBuffers &b) const
{
    const int N = numberOfTimeSteps;
    const int P = numberOfPlants;
    const double dt = timeStep;
    std::fill(b.path.begin(), b.path.end(), initialSpotPrice);
    {
        const std::unique_ptr<Spot> spot(data->spot()->clone());
        spot->simulate(dt, b.path);
    }
    Emission emission(*data->emission());
    Control control(*data->control());
    Wealth wealth(*data->wealth());
    double E = emission.getInitialEmission();
    double W = wealth.getInitialWealth();
    std::fill(b.plantProduction.begin(), b.plantProduction.end(), 0.0);
    std::fill(b.plantEmission.begin(), b.plantEmission.end(), 0.0);

    for (int j = 1; j < N; ++j) {
        b.spotState[0] = b.path[j - 1];
        b.emissionState[0] = E;
        control.setSpotState(b.spotState);
        control.setEmissionState(b.emissionState);
        const std::vector<double> &u = control.control_conditionalMarginalCost();
        const int plants = std::min(P, int(u.size()));
        for (int k = 0; k < plants; ++k)
            b.plantProduction[k] += u[k] * dt;

        emission.setControl(u);
        // The sum of the per-plant drift is the total emission, taken from one evaluation.
        const std::vector<double> &drift = emission.drift();
        double total = 0.0;
        for (double e : drift)
            total += e;
        E += total * dt;
        const int emitting = std::min(P, int(drift.size()));
        for (int k = 0; k < emitting; ++k)
            b.plantEmission[k] += drift[k] * dt;

        wealth.setSpotState(b.spotState);
        wealth.setControl(u);
        W += wealth.drift() * dt;
    }

    outcome.penalty = data->tax()->getTax(E);
    outcome.utility = data->utility()->getUtility(W - outcome.penalty);
    outcome.spot = b.path[N];
    outcome.production = 0.0;
    for (double p : b.plantProduction)
        outcome.production += p;
    outcome.emission = E;
    outcome.wealth = W;

    bool finite = isNumber(outcome.spot) && isNumber(outcome.production) && isNumber(outcome.emission) &&
                  isNumber(outcome.wealth) && isNumber(outcome.penalty) && isNumber(outcome.utility);
    for (int k = 0; k < P && finite; ++k)
        finite = isNumber(b.plantProduction[k]) && isNumber(b.plantEmission[k]);
    return finite;
}

kelvaraPDF::kelvaraPDF(moxAbstractProcess *parent) : kelvaraAbstractPDF(*new kelvaraPDFPrivate, parent) {}

// The copy takes the framework part only: default inputs, no results.
kelvaraPDF::kelvaraPDF(const kelvaraPDF &other)
    : kelvaraAbstractPDF(
          *new kelvaraPDFPrivate(static_cast<const kelvaraAbstractPDFPrivate &>(*other.d_func())), other)
{
}

kelvaraPDF::~kelvaraPDF() = default;

// Assigns the framework part only; inputs and results stay.
kelvaraPDF &kelvaraPDF::operator=(const kelvaraPDF &other)
{
    kelvaraAbstractPDF::operator=(other);
    return *this;
}

moxAbstractObject *kelvaraPDF::clone()
{
    return new kelvaraPDF(*this);
}

QString kelvaraPDF::identifier() const
{
    return QStringLiteral("kelvaraPDF");
}

void kelvaraPDF::setData(const kelvaraData *data)
{
    d_func()->data = data;
}

// The period is read at once: only its duration is kept.
void kelvaraPDF::setReferencePeriod(const kelvaraReferencePeriod *period)
{
    if (!period) {
        qDebug() << "kelvaraPDF: no reference period given, the duration stays" << d_func()->duration
                 << "hours";
        return;
    }
    d_func()->duration = period->duration();
}

void kelvaraPDF::setSimulationTimeStep(const double &timeStep)
{
    d_func()->timeStep = timeStep;
}

void kelvaraPDF::setInitialSpotPrice(const double &price)
{
    d_func()->initialSpotPrice = price;
}

void kelvaraPDF::setNumberOfBins(const int &bins)
{
    d_func()->numberOfBins = bins;
}

void kelvaraPDF::setNumberOfMonteCarloSimulations(const int &count)
{
    d_func()->numberOfSimulations = count;
}

void kelvaraPDF::setNumberOfMonteCarloSimulationsPreStep(const int &count)
{
    d_func()->numberOfSimulationsPreStep = count;
}

QVector<double> *kelvaraPDF::spotX() const
{
    return d_func()->spotX;
}

QVector<double> *kelvaraPDF::spotY() const
{
    return d_func()->spotY;
}

QVector<double> *kelvaraPDF::totalEmissionX() const
{
    return d_func()->totalEmissionX;
}

QVector<double> *kelvaraPDF::totalEmissionY() const
{
    return d_func()->totalEmissionY;
}

QVector<double> *kelvaraPDF::totalProductionX() const
{
    return d_func()->totalProductionX;
}

QVector<double> *kelvaraPDF::totalProductionY() const
{
    return d_func()->totalProductionY;
}

QVector<double> *kelvaraPDF::wealthX() const
{
    return d_func()->wealthX;
}

QVector<double> *kelvaraPDF::wealthY() const
{
    return d_func()->wealthY;
}

QVector<double> *kelvaraPDF::utilityX() const
{
    return d_func()->utilityX;
}

QVector<double> *kelvaraPDF::utilityY() const
{
    return d_func()->utilityY;
}

QVector<double> *kelvaraPDF::penalityX() const
{
    return d_func()->penaltyX;
}

QVector<double> *kelvaraPDF::penalityY() const
{
    return d_func()->penaltyY;
}

// The per-plant results are not computed.
QVector<double> *kelvaraPDF::powerPlantsTotalEmission() const
{
    return d_func()->powerPlantsTotalEmission;
}

QVector<double> *kelvaraPDF::powerPlantsTotalProduction() const
{
    return d_func()->powerPlantsTotalProduction;
}

// Inputs that give no usable path are refused before the first path, with the results as they
// were. A failure after the pre-step leaves the curves empty.
int kelvaraPDF::update()
{
    Q_D(kelvaraPDF);
    if (const char *reason = d->refusal()) {
        qDebug() << "kelvaraPDF:" << reason;
        return 1;
    }
    d->createResults();
    d->clearResults();

    const int B = d->numberOfBins;
    const int S = d->numberOfSimulations;
    const int M = d->numberOfSimulationsPreStep;
    d->numberOfTimeSteps = int(d->duration / d->timeStep);
    d->numberOfPlants = d->data->powerArray()->getNumberOfPowerPlants();

    kelvaraPDFPathBuffers buffers;
    try {
        buffers.path.resize(std::size_t(d->numberOfTimeSteps) + 1);
    } catch (const std::bad_alloc &) {
        qDebug() << "kelvaraPDF: no memory for a path of" << d->numberOfTimeSteps << "time steps";
        return 1;
    }
    buffers.plantProduction.resize(std::max(d->numberOfPlants, 0));
    buffers.plantEmission.resize(std::max(d->numberOfPlants, 0));
    kelvaraPDFOutcome outcome;

    // Pre-step: batches of M paths until one has only finite samples (at most 50); the last
    // batch fixes the ranges.
    enum
    {
        FinalSpot,
        TotalProduction,
        TotalEmission,
        FinalWealth,
        PenaltyPaid,
        FinalUtility,
        Outcomes
    };
    std::vector<std::vector<double>> samples(Outcomes, std::vector<double>(std::size_t(M)));
    for (int batch = 0; batch < maximumPreStepBatches; ++batch) {
        bool finite = true;
        for (int i = 0; i < M; ++i) {
            finite = d->simulatePath(outcome, buffers) && finite;
            samples[FinalSpot][i] = outcome.spot;
            samples[TotalProduction][i] = outcome.production;
            samples[TotalEmission][i] = outcome.emission;
            samples[FinalWealth][i] = outcome.wealth;
            samples[PenaltyPaid][i] = outcome.penalty;
            samples[FinalUtility][i] = outcome.utility;
        }
        if (finite)
            break;
    }
    std::vector<kelvaraPDFHistogram> histograms(Outcomes);
    bool binned = true;
    for (int o = 0; o < Outcomes; ++o) {
        std::sort(samples[o].begin(), samples[o].end(), sampleLess);
        histograms[o] = buildHistogram(samples[o], B);
        binned = binned && !histograms[o].counts.empty();
    }
    if (!binned) {
        qDebug() << "kelvaraPDF: the samples of" << maximumPreStepBatches
                 << "pre-step batches could not be binned";
        return 1;
    }

    for (int n = M; n < S; ++n) {
        d->simulatePath(outcome, buffers);
        binSpot(histograms[FinalSpot], outcome.spot);
        binOutcome(histograms[FinalWealth], outcome.wealth);
        binOutcome(histograms[TotalProduction], outcome.production);
        binOutcome(histograms[TotalEmission], outcome.emission);
        binOutcome(histograms[PenaltyPaid], outcome.penalty);
        binOutcome(histograms[FinalUtility], outcome.utility);
    }

    // Production and emission: without any spread of production both are spikes. An emission
    // without spread is a spike in any case: its own width would divide by zero.
    const bool production = hasWidth(histograms[TotalProduction]);
    const bool densities =
        toDensity(histograms[FinalSpot], hasWidth(histograms[FinalSpot]), S) &&
        toDensity(histograms[FinalWealth], hasWidth(histograms[FinalWealth]), S) &&
        toDensity(histograms[FinalUtility], hasWidth(histograms[FinalUtility]), S) &&
        toDensity(histograms[TotalProduction], production, S) &&
        toDensity(histograms[TotalEmission], production && hasWidth(histograms[TotalEmission]), S) &&
        toDensity(histograms[PenaltyPaid], hasWidth(histograms[PenaltyPaid]), S);
    if (!densities) {
        qDebug()
            << "kelvaraPDF: an outcome without spread is shown as a spike, which needs 3 bins or more, not"
            << B;
        return 1;
    }

    writeCurve(histograms[FinalSpot], d->spotX, d->spotY);
    writeCurve(histograms[TotalEmission], d->totalEmissionX, d->totalEmissionY);
    writeCurve(histograms[TotalProduction], d->totalProductionX, d->totalProductionY);
    writeCurve(histograms[FinalWealth], d->wealthX, d->wealthY);
    writeCurve(histograms[FinalUtility], d->utilityX, d->utilityY);
    writeCurve(histograms[PenaltyPaid], d->penaltyX, d->penaltyY);
    return 0;
}

moxAbstractProcess *createKelvaraPDF()
{
    return new kelvaraPDF;
}

bool kelvaraPDF::registered()
{
    return moxAbstractProcessFactory::instance()->registerProcessType(
        QStringLiteral("kelvaraPDF"), createKelvaraPDF, QStringLiteral("kelvaraAbstractPDF"));
}
