// The spot compositions: reference period, spot model or day and night models, the simulation and
// its plot.

#include "kelvaraComposerTab.h"
#include "kelvaraComposerTab_p.h"

#include <kelvaraGui/kelvaraSpotTab>
#include <kelvaraGui/kelvaraSpotView>

#include <moxCore/moxAbstractView>

// Builds the nodes and edges that simulate a spot price and plot it, from one spot model or from a
// day and a night model. Value rows go in first, then the nodes that read them, joined by title
// through the tables behind d. The id counter runs on through the calls, while the simulation
// builder restarts x and y at 0. The day and night path adds its own "spot" and "initialSpotPrice"
// before it calls that builder, which wires these two titles in both cases.
void kelvaraComposerTab::addReferencePeriodToComposition(uint &id, int &x, int &y)
{
    addReferencePeriodDataToComposition(id, x, y);
    d->add(id, "referencePeriod", "kelvaraReferencePeriod", QString(), "200", QString::number(y / 2 - 50));
    d->edge("startDate", "referencePeriod", "0");
    d->edge("startHour", "referencePeriod", "1");
    d->edge("endDate", "referencePeriod", "2");
    d->edge("endHour", "referencePeriod", "3");
    d->edge("unitOfTime", "referencePeriod", "4");
}

void kelvaraComposerTab::addSpotToComposition(uint &id, int &x, int &y, const QString &suffix)
{
    addSpotDataToComposition(id, x, y, suffix);
    const QString spot = "spot" + suffix;
    d->add(id, spot, "kelvaraSpot", QString(), "200", QString::number(y - 250));
    // The place in this array is the input port, so reordering it rewires the model: with suffix
    // "Day", index 2 joins volatilityDay to port 2 of spotDay.
    const char *const sources[8] = {
        "spotModel",     "spotScale",          "volatility",        "meanParameter",
        "meanReversion", "vgAdditionalDriftM", "vgGammaShapeKappa", "vgBrownianDriftCoefTheta"};
    for (int port = 0; port < 8; ++port)
        d->edge(QLatin1String(sources[port]) + suffix, spot, QString::number(port));
}

void kelvaraComposerTab::addSimulateSpotToComposition(uint &id, const QString &suffix)
{
    int x = 0;
    int y = 0;
    addReferencePeriodToComposition(id, x, y);
    // Only emptiness counts here: "DayNight" is not used as a title ending. The other branch adds
    // just spotDay and spotNight and relies on the caller for "spot".
    if (suffix.isEmpty()) {
        addSpotToComposition(id, x, y, QString());
    } else {
        addSpotToComposition(id, x, y, QStringLiteral("Day"));
        addSpotToComposition(id, x, y, QStringLiteral("Night"));
        x += 200;
    }
    x += 400;
    y = y / 2;
    d->add(id, "simulateSpot", "kelvaraAbstractSimulateSpot", "kelvaraSimulateSpot", QString::number(x),
           QString::number(y));
    x += 400;
    addSpotPlotToComposition(id, x, y);
    d->edge("spot", "simulateSpot", "0");
    d->edge("referencePeriod", "simulateSpot", "1");
    d->edge("simulationTimeStep", "simulateSpot", "2");
    d->edge("initialSpotPrice", "simulateSpot", "3");
}

void kelvaraComposerTab::addSpotPlotToComposition(uint &id, int &x, int &y)
{
    // Without the view the nodes take its map name, and the plot node finds no view when it runs.
    QString N = QStringLiteral("ElectricityMarketSpotPrice");
    if (d->spotTab)
        if (const moxAbstractView *view = d->spotTab->spotView()->views().value(N))
            N = view->objectName();
    const QString x0 = QString::number(x);
    x += 200;
    y += 50;
    const QString Y = QString::number(y);
    d->add(id, N + "Curves", "kelvaraPlotCurves", QString(), x0, Y);
    d->add(id, N + "Name", "string", N, x0, Y);
    d->add(id, N, "kelvaraPlotView", QString(), QString::number(x), Y);
    // Both outputs of simulateSpot are used, so these edges name a port at each end: output 0 to
    // input 1, output 1 to input 2.
    d->tables.addEdge("root", "simulateSpot", "0", N + "Curves", "1");
    d->tables.addEdge("root", "simulateSpot", "1", N + "Curves", "2");
    d->edge(N + "Curves", N, "4");
    d->edge(N + "Name", N, "5");
}

void kelvaraComposerTab::addSpotDayNightToComposition(uint &id)
{
    int x = 200;
    int y = 750;
    addSpotDayNightDataToComposition(id, x, y);
    x += 200;
    const double initial = d->spotTab ? d->spotTab->initialSpotPriceDayNight() : 0.0;
    d->add(id, "initialSpotPrice", "real", d->real(initial), QString::number(x), QString::number(y + 100));
    d->add(id, "spot", "kelvaraSpotDayNight", QString(), QString::number(x), QString::number(y - 50));
    // spotDay and spotNight are added inside this call, so the edges that read them follow it.
    addSimulateSpotToComposition(id, QStringLiteral("DayNight"));
    d->edge("spotDay", "spot", "0");
    d->edge("spotNight", "spot", "1");
    d->edge("startHourDay", "spot", "2");
    d->edge("startHourNight", "spot", "3");
}
