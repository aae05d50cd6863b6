/*
 * Chooses the time step of a run and counts how many whole steps fit into the reference period.
 * With theta 0 the user's step is taken directly and the models are not consulted; otherwise
 * cflSum() sets the spot, emission and wealth models to one extreme state and the sum of their
 * rates bounds the step. update() validates the outcome before storing it, and timeStepRun() and
 * numberOfTimeSteps() then return what was stored.
 */
#include "kelvaraHJB2DTimeStepCalculation.h"
#include "kelvaraHJB2DTimeStepCalculation_p.h"

#include <kelvaraCore/kelvaraReferencePeriod>
#include <kelvaraHJB/kelvaraStructuredGrid>
#include <kelvaraModelProductElec/Emission>
#include <kelvaraModelProductElec/Wealth>
#include <kelvaraModelSpot/Spot>
#include <kelvaraPlants/PowerArray>
#include <moxCore/moxAbstractProcessFactory>
#include <moxLog/moxLog>

#include <algorithm>
#include <cmath>
#include <vector>

kelvaraHJB2DTimeStepCalculation::kelvaraHJB2DTimeStepCalculation()
    : kelvaraHJBAbstractTimeStepCalculation(*new kelvaraHJB2DTimeStepCalculationPrivate, nullptr)
{
}

// The copy takes the process part only; its fields start at their initial values.
kelvaraHJB2DTimeStepCalculation::kelvaraHJB2DTimeStepCalculation(const kelvaraHJB2DTimeStepCalculation &other)
    : kelvaraHJBAbstractTimeStepCalculation(*new kelvaraHJB2DTimeStepCalculationPrivate, other)
{
}

kelvaraHJB2DTimeStepCalculation::~kelvaraHJB2DTimeStepCalculation() = default;

QString kelvaraHJB2DTimeStepCalculation::identifier() const
{
    return QStringLiteral("kelvaraHJB2DTimeStepCalculation");
}

void kelvaraHJB2DTimeStepCalculation::setSpot(Spot *spot)
{
    d_func()->spot = spot;
}

void kelvaraHJB2DTimeStepCalculation::setPowerArray(PowerArray *power)
{
    d_func()->power = power;
}

void kelvaraHJB2DTimeStepCalculation::setEmission(Emission *emission)
{
    d_func()->emission = emission;
}

void kelvaraHJB2DTimeStepCalculation::setWealth(Wealth *wealth)
{
    d_func()->wealth = wealth;
}

void kelvaraHJB2DTimeStepCalculation::setStructuredGrid(const kelvaraStructuredGrid *grid)
{
    d_func()->grid = grid;
}

void kelvaraHJB2DTimeStepCalculation::setReferencePeriod(const kelvaraReferencePeriod *period)
{
    d_func()->period = period;
}

void kelvaraHJB2DTimeStepCalculation::setTimeStepUser(const double &timeStep)
{
    d_func()->timeStepUser = timeStep;
}

void kelvaraHJB2DTimeStepCalculation::setMaximumNumberOfTimeSteps(const long long &count)
{
    d_func()->maximumNumberOfTimeSteps = count;
}

void kelvaraHJB2DTimeStepCalculation::setTheta(const double &theta)
{
    d_func()->theta = theta;
}

void kelvaraHJB2DTimeStepCalculation::setCFL(const double &cfl)
{
    d_func()->cfl = cfl;
}

void kelvaraHJB2DTimeStepCalculation::setElasticityOfTheUtilityFunction(const double &elasticity)
{
    d_func()->elasticity = elasticity;
}

// A reference to the field itself, so a later successful update() changes the value seen through
// it. It is 0 before the first one.
const double &kelvaraHJB2DTimeStepCalculation::timeStepRun() const
{
    return d_func()->timeStepRun;
}

const long long &kelvaraHJB2DTimeStepCalculation::numberOfTimeSteps() const
{
    return d_func()->numberOfTimeSteps;
}

// Needs the models, the plants and a grid of at least 2 x 2 points, which update() checks before
// calling. With d = 2, hS = 2, mu = -3, E = 10, hE = 5 and elasticity * w = 0.5, the sum is 1 +
// 1.5 + 2 + 0.5 = 5.
double kelvaraHJB2DTimeStepCalculationPrivate::cflSum() const
{
    const long long n1 = grid->numberOfPoints(1);
    const std::vector<double> state{grid->coordinate(1, n1 - 1)};
    // The first cell of each axis supplies the spacing for the whole axis.
    const double hS = grid->coordinate(1, 1) - grid->coordinate(1, 0);
    const double hE = grid->coordinate(0, 1) - grid->coordinate(0, 0);

    // The given objects themselves take the state: afterwards they hold the full-capacity control.
    spot->setState(state);
    // Drift and diffusion are read after setState(), because they belong to the state just given.
    const double mu = spot->drift()[0];
    const double d = spot->diffusion()[0][0];
    std::vector<double> control(power->getNumberOfPowerPlants());
    for (int i = 0; i < power->getNumberOfPowerPlants(); ++i)
        control[i] = power->getCapacity(i);
    emission->setControl(control);
    const double E = emission->totalEmission();
    wealth->setSpotState(state);
    wealth->setControl(control);
    // The wealth drift likewise needs both the spot state and the control set first.
    const double w = wealth->drift();

    // The drift enters by its magnitude, as in the upwinded row of the scheme.
    return 2.0 * d / (hS * hS) + std::fabs(mu) / hS + E / hE + elasticity * w;
}

int kelvaraHJB2DTimeStepCalculation::update()
{
    kelvaraHJB2DTimeStepCalculationPrivate *d = d_func();
    if (!d->period) {
        moxError() << "kelvaraHJB2DTimeStepCalculation: the reference period must be set";
        return 1;
    }
    double dt = d->timeStepUser;
    // Only a nonzero theta needs the models and the grid, so they may stay unset for theta 0.
    if (d->theta != 0.0) {
        if (!d->spot || !d->power || !d->emission || !d->wealth || !d->grid ||
            d->grid->numberOfDimensions() != 2 || d->grid->numberOfPoints(0) < 2 ||
            d->grid->numberOfPoints(1) < 2) {
            moxError()
                << "kelvaraHJB2DTimeStepCalculation: with theta" << d->theta
                << "the spot model, the plants, the emission, the wealth and a two-dimensional grid of at"
                << "least 2 x 2 points must be set";
            return 1;
        }
        // With cfl = 1, theta = 0.5 and a sum of 5 the limit is 0.4. A sum of 0 gives an infinite
        // limit for a positive cfl, which leaves the user's step in force; a negative sum gives a
        // negative step, refused below.
        const double dtCFL = d->cfl / (d->theta * d->cflSum());
        // A CFL estimate that is not a number (a zero spacing, a model undefined at the largest spot)
        // is refused below rather than silently replaced by the user's step.
        dt = std::isnan(dtCFL) || dtCFL <= d->timeStepUser ? dtCFL : d->timeStepUser;
    }
    // Only whole steps count: a duration of 1 with dt = 0.4 gives 2.5, floored to 2.
    const double steps = std::floor(d->period->duration() / dt);
    // Written as !(dt > 0.0) so that NaN is refused too. The upper bound on steps lies just under
    // the largest long long, which keeps the cast below defined.
    if (!(dt > 0.0) || !std::isfinite(dt) || !std::isfinite(steps) || std::fabs(steps) >= 9.2e18) {
        moxError() << "kelvaraHJB2DTimeStepCalculation: the time step" << dt << "for theta" << d->theta
                   << "and a period of" << d->period->duration()
                   << "is not a positive finite number of steps";
        return 1;
    }
    long long n = static_cast<long long>(steps);
    // The cap shortens the count but leaves dt alone, so a capped run spans n * dt.
    if (d->maximumNumberOfTimeSteps > 0)
        n = std::min(n, d->maximumNumberOfTimeSteps);
    // Results are stored only after all checks, so a refused update() keeps the previous ones.
    d->timeStepRun = dt;
    d->numberOfTimeSteps = n;
    return 0;
}

moxAbstractProcess *createKelvaraHJB2DTimeStepCalculation()
{
    return new kelvaraHJB2DTimeStepCalculation;
}

bool kelvaraHJB2DTimeStepCalculation::registered()
{
    return moxAbstractProcessFactory::instance()->registerProcessType(
        QStringLiteral("kelvaraHJB2DTimeStepCalculation"), createKelvaraHJB2DTimeStepCalculation,
        QStringLiteral("kelvaraHJBAbstractTimeStepCalculation"));
}
