#ifndef EXAMPLEPROJECT_H
#define EXAMPLEPROJECT_H

// The four tabs filled as examples/hjb2d.xml describes its producer: two plants, one week of hourly
// steps, the same grid and solver, the value function saved as "hjb2d.vf"; 1000 density paths.

#include <kelvaraGui/kelvaraComposerTab>
#include <kelvaraGui/kelvaraHJBTab>
#include <kelvaraGui/kelvaraPDFTab>
#include <kelvaraGui/kelvaraPortfolioTab>
#include <kelvaraGui/kelvaraSpotTab>
#include <kelvaraGui/kelvaraTab>

inline void fillAsHjb2d(kelvaraTab *tab)
{
    kelvaraSpotTab *spot = tab->spotTab();
    spot->setStartDate("Mon Jan 2 2012");
    spot->setStartHour("00:00:00");
    spot->setEndDate("Mon Jan 9 2012");
    spot->setEndHour("00:00:00");
    spot->setUnitOfTime("Hour");
    spot->setSimulationTimeStep(1);
    spot->setSpotModel(4);
    spot->setInitialSpotPrice(40);
    spot->setSpotScale(40);
    spot->setVolatility(0.015);
    spot->setMeanParameter(0.2);
    spot->setMeanReversion(0.05);

    kelvaraPortfolioTab *portfolio = tab->portfolioTab();
    portfolio->setUtility(1e-6);
    portfolio->setEmission(0);
    portfolio->setAllocation(50000);
    portfolio->setTaxRate(20);
    portfolio->setOtcElectricityProduction(300);
    portfolio->setOtcPrice(48);
    portfolio->setWealth(0);
    // The tab starts with one empty plant.
    while (portfolio->numberOfPowerPlants() < 2)
        portfolio->powerAdded();
    const char *const names[2] = {"coal", "gas"};
    const double capacity[2] = {500, 400};
    const double cost[2] = {30, 45};
    const double emission[2] = {0.9, 0.37};
    for (int i = 0; i < 2; ++i) {
        portfolio->setPowerPlantName(i, names[i]);
        portfolio->setPowerPlantCapacity(i, capacity[i]);
        portfolio->setPowerPlantCost(i, cost[i]);
        portfolio->setPowerPlantEmission(i, emission[i]);
    }

    kelvaraHJBTab *hjb = tab->hjbTab();
    hjb->setLinearSolver(4);
    hjb->setCFL(0.5);
    hjb->setTheta(0);
    hjb->setTolerance(1e-6);
    hjb->setNumberOfPolicyIterations(3);
    hjb->setNumberOfTimeStepsImposed(1);
    hjb->setMaximumNumberOfTimeSteps(168);
    hjb->setEmissionMinValue(0);
    hjb->setEmissionMaxValue(120000);
    hjb->setEmissionNumberOfValues(120);
    hjb->setSpotMinValue(10);
    hjb->setSpotMaxValue(150);
    hjb->setSpotNumberOfValues(100);
    hjb->setWriteValueFunctionHJBFile(0);
    hjb->setValueFunctionHJBFileName("hjb2d.vf");

    kelvaraPDFTab *pdf = tab->pdfTab();
    pdf->setNumberOfMonteCarloSimulations(1000);
    pdf->setNumberOfMonteCarloSimulationsPreStep(100);
    pdf->setNumberOfBins(30);
}

// The runs whose results the shipped project shows: the spot path, the control path along it, the
// densities and the HJB solve, each after its tab's checks. False when a check refuses.
inline bool runExample(kelvaraTab *tab)
{
    kelvaraComposerTab *generator = tab->composerTab();
    generator->onSpotClicked();
    if (!tab->portfolioTab()->checkData())
        return false;
    generator->onControlPathClicked();
    generator->onPDFClicked();
    if (!tab->hjbTab()->checkData())
        return false;
    generator->onHJBClicked();
    return true;
}

#endif
