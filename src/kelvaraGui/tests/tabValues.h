/*
 * Fills the four analysis tabs with fixed values and flattens their getters into one list of
 * strings, so two sets of tabs can be compared with one list comparison. setAll() writes to tabs
 * owned by the caller and uses fillSpot() for part of the spot tab; getters() reads such tabs
 * back. The list has no labels, so a value is known by its position alone, and both lists must
 * come from getters(). The functions are inline so that several test sources can include the
 * header.
 */
#ifndef TABVALUES_H
#define TABVALUES_H

// Every field of the four analysis tabs set to a distinct value, and every getter read back as text,
// for the round trips of a project file.

#include <kelvaraGui/kelvaraHJBTab>
#include <kelvaraGui/kelvaraPDFTab>
#include <kelvaraGui/kelvaraPortfolioTab>
#include <kelvaraGui/kelvaraSpotTab>

#include <QStringList>

namespace tabValues {

// Can also be used alone for a spot tab with a short period: one day, from hour 0 to hour 10, in
// steps of 1.
inline void fillSpot(kelvaraSpotTab *s)
{
    // The date is text in the form of Qt::TextDate, the same form in which startDate() returns it.
    s->setStartDate("Mon Jan 2 2012");
    s->setStartHour("00:00:00");
    s->setEndDate("Mon Jan 2 2012");
    s->setEndHour("10:00:00");
    s->setUnitOfTime("Hour");
    s->setSimulationTimeStep(1);
    s->setSpotModel(4);
    // The values here differ from their night counterparts further down, 31 against 20 or 0.3
    // against 0.2, so swapping a pair on saving or loading shows up.
    s->setInitialSpotPrice(31);
    s->setSpotScale(30);
    s->setVolatility(0.3);
    s->setMeanParameter(0);
    s->setMeanReversion(0.5);
    s->setInitialSpotPriceNight(20);
    s->setSpotScaleNight(25);
    s->setVolatilityNight(0.2);
    s->setMeanParameterNight(0.1);
    s->setMeanReversionNight(0.7);
}

// Every getter of the four tabs at a distinct value.
inline void setAll(kelvaraSpotTab *s, kelvaraPortfolioTab *p, kelvaraPDFTab *pdf, kelvaraHJBTab *h)
{
    s->setSpotType(kelvaraSpotTab::DayNight);
    s->setCalibrationState(0);
    fillSpot(s);
    // This replaces the model 4 that fillSpot() has just written, so it must stay after that call;
    // before it, the tab would end up with 4 again.
    s->setSpotModel(6);
    s->setSpotScaleType(1);
    s->setStartHourDay(7);
    s->setStartHourNight(19);
    s->setEpexSpotFileName("/data/prices.2011.csv");
    // The second digit tells the parameter and the first tells day from night: 0.12 and 0.22 are
    // the same parameter in the two sets.
    s->setVgAdditionalDriftM(0.11);
    s->setVgGammaShapeKappa(0.12);
    s->setVgBrownianDriftCoefTheta(0.13);
    s->setVgAdditionalDriftMNight(0.21);
    s->setVgGammaShapeKappaNight(0.22);
    s->setVgBrownianDriftCoefThetaNight(0.23);
    s->setCalibrationMaxVolatility(700.5);
    s->setCalibrationMinMeanReversion(2e-9);
    s->setOptimizerType(0);
    s->setOptimizerTolerance(1e-5);
    s->setOptimizerMaxNumberOfIte(1234);
    s->setOptimizerStep(3.25);
    s->setOptimizerPopulationSize(44);
    p->setWealth(1001);
    p->setUtility(0.25);
    p->setEmission(12);
    p->setTaxState(0);
    p->setTaxType(1);
    p->setTaxRate(98.5);
    p->setAllocation(50);
    p->setOtcElectricityProduction(3.5);
    p->setOtcPrice(41.25);
    p->setControlPathType(2);
    p->setResetGraphsBeforeSimulation(1);
    p->setValueFunctionHJBFileName("/data/value.vf");
    // Three plants; the program's tab starts with one.
    while (p->numberOfPowerPlants() < 3)
        p->powerAdded();
    // The plants must exist before this loop, because setters for an index outside the sections
    // change nothing. Adding i keeps plants apart: the capacities become 100.5, 101.5 and 102.5.
    // The loop above just adds plants, so a tab that had more than three keeps the rest, and
    // getters() lists them too.
    for (int i = 0; i < 3; ++i) {
        p->setPowerPlantName(i, QStringList({"coal", "gas", "nuclear"}).at(i));
        p->setPowerPlantCapacity(i, 100.5 + i);
        p->setPowerPlantCost(i, 20.25 + i);
        p->setPowerPlantEmission(i, 0.75 + i);
    }
    pdf->setNumberOfMonteCarloSimulations(321);
    pdf->setNumberOfMonteCarloSimulationsPreStep(7);
    pdf->setNumberOfBins(33);
    pdf->setResetGraphsBeforeSimulation(0);
    h->setGridDimension(1);
    h->setTheta(0.5);
    h->setCFL(0.9);
    h->setNumberOfTimeStepsImposed(0);
    // Larger than a 32-bit int can hold (2147483647), so a save or load that goes through int
    // would change the value.
    h->setMaximumNumberOfTimeSteps(6000000000LL);
    h->setTolerance(1e-7);
    h->setNumberOfPolicyIterations(5);
    h->setLinearSolver(3);
    h->setEmissionMinValue(-1.5);
    h->setEmissionMaxValue(10.5);
    h->setEmissionNumberOfValues(21);
    h->setSpotMinValue(2.5);
    h->setSpotMaxValue(80.5);
    h->setSpotNumberOfValues(31);
    h->setViewRefreshTimeStep(4);
    h->setIsolinesGraph("Indifference price");
    h->setIsolinesXaxis(2);
    h->setIsolinesYaxis(0);
    // Set as one text with several numbers in it, so the spaces have to survive the round trip as
    // well.
    h->setIsolinesZvalues("1.5 2 30");
    h->setWriteValueFunctionHJBFile(0);
    h->setValueFunctionHJBFileName("/data/out.vf");
    h->setAllowedSize(12.5);
}

// Every getter's value as text, tab by tab.
inline QStringList getters(kelvaraSpotTab *s, kelvaraPortfolioTab *p, kelvaraPDFTab *pdf, kelvaraHJBTab *h)
{
    QStringList g;
    // The order of the entries is free but has to be the same for both lists compared; inserting a
    // getter shifts all later positions.
    g << s->startDate() << s->startHour() << s->endDate() << s->endHour() << s->unitOfTime()
      << QString::number(s->simulationTimeStep()) << QString::number(s->spotType())
      << QString::number(s->spotModel()) << QString::number(s->spotScaleType())
      << QString::number(s->startHourDay()) << QString::number(s->startHourNight())
      << QString::number(s->calibrationState()) << s->epexSpotFileName()
      << QString::number(s->optimizerType());
    // The braces need a single type, so an integer getter cannot join this list without a cast.
    // Six significant digits are enough for the values set above, for example "700.5" and "2e-09",
    // but a difference beyond the sixth digit does not show.
    for (double v : {s->initialSpotPrice(),
                     s->spotScale(),
                     s->volatility(),
                     s->meanParameter(),
                     s->meanReversion(),
                     s->vgAdditionalDriftM(),
                     s->vgGammaShapeKappa(),
                     s->vgBrownianDriftCoefTheta(),
                     s->initialSpotPriceNight(),
                     s->spotScaleNight(),
                     s->volatilityNight(),
                     s->meanParameterNight(),
                     s->meanReversionNight(),
                     s->vgAdditionalDriftMNight(),
                     s->vgGammaShapeKappaNight(),
                     s->vgBrownianDriftCoefThetaNight(),
                     s->calibrationMaxVolatility(),
                     s->calibrationMinMeanReversion(),
                     s->optimizerTolerance(),
                     s->optimizerStep()})
        g << QString::number(v, 'g', 6);
    g << QString::number(s->optimizerMaxNumberOfIte()) << QString::number(s->optimizerPopulationSize());
    for (double v : {p->wealth(), p->utility(), p->emission(), p->taxRate(), p->allocation(),
                     p->otcElectricityProduction(), p->otcPrice()})
        g << QString::number(v, 'g', 6);
    // The number of plants goes in before the plants themselves, so lists with different numbers
    // of plants already differ at this entry.
    g << QString::number(p->taxState()) << QString::number(p->taxType())
      << QString::number(p->controlPathType()) << QString::number(p->resetGraphsBeforeSimulation())
      << p->valueFunctionHJBFileName() << QString::number(p->numberOfPowerPlants());
    // Each plant adds four entries, twelve for the three plants of setAll(). QString::number()
    // without a format also writes doubles with six significant digits, as the loops above do.
    for (int i = 0; i < p->numberOfPowerPlants(); ++i)
        g << p->powerPlantName(i) << QString::number(p->powerPlantCapacity(i))
          << QString::number(p->powerPlantCost(i)) << QString::number(p->powerPlantEmission(i));
    g << QString::number(pdf->numberOfMonteCarloSimulations())
      << QString::number(pdf->numberOfMonteCarloSimulationsPreStep()) << QString::number(pdf->numberOfBins())
      << QString::number(pdf->resetGraphsBeforeSimulation());
    for (double v : {h->cfl(), h->theta(), h->tolerance(), h->allowedSize(), h->emissionMinValue(),
                     h->emissionMaxValue(), h->spotMinValue(), h->spotMaxValue()})
        g << QString::number(v, 'g', 6);
    // The integers are written in full, without the six-digit limit of the doubles.
    g << QString::number(h->numberOfPolicyIterations()) << QString::number(h->emissionNumberOfValues())
      << QString::number(h->spotNumberOfValues()) << QString::number(h->viewRefreshTimeStep())
      << QString::number(h->maximumNumberOfTimeSteps()) << QString::number(h->numberOfTimeStepsImposed())
      << QString::number(h->writeValueFunctionHJBFile()) << h->valueFunctionHJBFileName()
      << QString::number(h->gridDimension()) << QString::number(h->linearSolver()) << h->isolinesGraph()
      << QString::number(h->isolinesXaxis()) << QString::number(h->isolinesYaxis()) << h->isolinesZvalues();
    return g;
}

} // namespace tabValues

#endif
