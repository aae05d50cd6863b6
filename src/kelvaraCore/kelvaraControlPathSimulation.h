#ifndef KELVARACONTROLPATHSIMULATION_H
#define KELVARACONTROLPATHSIMULATION_H

// Inputs, results and time loop shared by the control path processes: along one spot path a control
// rule chooses the production rate of every plant, and production, emission, wealth and the utility
// of wealth net of the emission penalty are integrated step by step. Header-only: the including
// plugin links the production model.

#include <kelvaraCore/kelvaraData.h>
#include <kelvaraCore/kelvaraReferencePeriod.h>
#include <kelvaraModelProductElec/Control.h>
#include <kelvaraModelProductElec/Emission.h>
#include <kelvaraModelProductElec/Tax.h>
#include <kelvaraModelProductElec/Utility.h>
#include <kelvaraModelProductElec/Wealth.h>
#include <kelvaraPlants/PowerArray.h>
#include <moxContainer/moxContainerVector.h>

#include <QDebug>
#include <QList>
#include <QString>
#include <QVector>

#include <cmath>
#include <memory>
#include <vector>

class kelvaraControlPathSimulation
{
public:
    // Copies the period's start; a null period is reported and changes nothing.
    void setReferencePeriod(const kelvaraReferencePeriod *period, const char *process)
    {
        if (!period) {
            qDebug().noquote() << QLatin1String(process) +
                                      QStringLiteral(": no reference period given, the start time stays")
                               << startTime;
            return;
        }
        startTime = period->timeMinimum();
    }

    // Empty when the inputs allow a run, else what is missing or wrong.
    QString inputFault() const
    {
        if (!data)
            return QStringLiteral("no model bundle given");
        const char *missing = !data->emission()     ? "emission"
                              : !data->control()    ? "control"
                              : !data->wealth()     ? "wealth"
                              : !data->tax()        ? "tax"
                              : !data->utility()    ? "utility"
                              : !data->powerArray() ? "power array"
                                                    : nullptr;
        if (missing)
            return QStringLiteral("the model bundle holds no %1 model").arg(QLatin1String(missing));
        if (!spotData)
            return QStringLiteral("no spot data given");
        if (spotData->count() < 1)
            return QStringLiteral("the spot data is empty");
        // Written so that NaN fails too.
        if (!(timeStep > 0.0) || !std::isfinite(timeStep))
            return QStringLiteral("the simulation time step must be a positive number of hours");
        // The rules answer one rate per plant of the control's own park, which must be the bundle's.
        Control control(*data->control());
        control.setSpotState({0.0});
        const std::size_t rates = control.control_marginalCost().size();
        const int plants = data->powerArray()->getNumberOfPowerPlants();
        if (rates != std::size_t(plants))
            return QStringLiteral("the control model decides for %1 plants, the power array holds %2")
                .arg(rates)
                .arg(plants);
        return QString();
    }

    // Runs the loop over the spot path; the inputs must have passed inputFault(). For step s the rule
    // returns the production rates, given the control copy with the states of step s and those states,
    // or null when it fails: the run then ends, emptying the results, and returns false.
    template <typename Rule> bool run(Rule &&rule)
    {
        if (!time) {
            time.reset(new QVector<double>);
            cumulatedTotalEmission.reset(new QVector<double>);
            wealth.reset(new QVector<double>);
            wealthUtility.reset(new QVector<double>);
            totalProductionCapacityUsed.reset(new QVector<double>);
            cumulatedTotalProductionCapacityUsed.reset(new QVector<double>);
            powerPlantsProductionCapacityUsed.reset(new QList<QVector<double>>);
            meanTimePowerPlantsProductionCapacityUsed.reset(new QVector<double>);
        }
        const moxContainerVector<double> &spot = *spotData;
        const int N = int(spot.count());
        const int P = data->powerArray()->getNumberOfPowerPlants();
        const double dt = timeStep;
        const double T0 = startTime;
        Emission emission(*data->emission());
        Control control(*data->control());
        Wealth wealthModel(*data->wealth());
        const Tax &tax = *data->tax();
        const Utility &utility = *data->utility();

        QVector<double> &t = *time;
        QVector<double> &E = *cumulatedTotalEmission;
        QVector<double> &W = *wealth;
        QVector<double> &U = *wealthUtility;
        QVector<double> &production = *totalProductionCapacityUsed;
        QVector<double> &cumulatedProduction = *cumulatedTotalProductionCapacityUsed;
        QVector<double> &mean = *meanTimePowerPlantsProductionCapacityUsed;
        QList<QVector<double>> &plants = *powerPlantsProductionCapacityUsed;
        for (QVector<double> *series : {&t, &E, &W, &U, &production, &cumulatedProduction}) {
            series->clear(); // keeps the capacity
            series->resize(N);
        }

        E[0] = emission.getInitialEmission();
        production[0] = 0.0;
        cumulatedProduction[0] = 0.0;
        W[0] = wealthModel.getInitialWealth();
        U[0] = utility.getUtility(W[0] - tax.getTax(E[0]));
        for (QVector<double> &series : plants)
            series.clear();
        plants.clear();
        mean.clear();
        mean.resize(P);
        std::vector<QVector<double> *> plantSeries(std::size_t(P), nullptr);
        for (int k = 0; k < P; ++k) {
            QVector<double> series;
            series.reserve(N);
            series.append(0.0);
            plants.append(series);
            mean[k] = 0.0;
        }
        for (int k = 0; k < P; ++k)
            plantSeries[std::size_t(k)] = &plants[k];
        t[0] = T0 * 3600.0;

        // One-element states, refilled at every step.
        std::vector<double> emissionState(1, E[0]);
        std::vector<double> spotState(1, spot[0]);
        for (int e = 1; e < N; ++e) {
            t[e] = (T0 + e * dt) * 3600.0;
            emissionState[0] = E[e - 1];
            spotState[0] = spot[e - 1];
            control.setSpotState(spotState);
            control.setEmissionState(emissionState);
            const std::vector<double> *u = rule(control, e - 1, E[e - 1], spot[e - 1]);
            if (!u) {
                clearResults();
                return false;
            }
            production[e] = 0.0;
            for (int k = 0; k < P; ++k) {
                const double q = (*u)[std::size_t(k)] * dt;
                plantSeries[std::size_t(k)]->append(q);
                production[e] += q;
                mean[k] += q;
            }
            cumulatedProduction[e] = cumulatedProduction[e - 1] + production[e];
            emission.setControl(*u);
            E[e] = E[e - 1] + emission.totalEmission() * dt;
            wealthModel.setSpotState(spotState);
            wealthModel.setControl(*u);
            W[e] = W[e - 1] + wealthModel.drift() * dt;
            U[e] = utility.getUtility(W[e] - tax.getTax(E[e]));
        }
        for (int k = 0; k < P; ++k)
            mean[k] /= N;
        return true;
    }

    // Empties every result container (they stay allocated).
    void clearResults()
    {
        for (QVector<double> *series :
             {time.get(), cumulatedTotalEmission.get(), wealth.get(), wealthUtility.get(),
              totalProductionCapacityUsed.get(), cumulatedTotalProductionCapacityUsed.get(),
              meanTimePowerPlantsProductionCapacityUsed.get()})
            if (series)
                series->clear();
        if (powerPlantsProductionCapacityUsed)
            powerPlantsProductionCapacityUsed->clear();
    }

    // Inputs.
    const kelvaraData *data = nullptr;
    double startTime = 0.0; // hours since the epoch
    double timeStep = 1.0;  // hours
    const moxContainerVector<double> *spotData = nullptr;

    // Results, created by the first run and refilled by later ones.
    std::unique_ptr<QVector<double>> time;
    std::unique_ptr<QVector<double>> cumulatedTotalEmission;
    std::unique_ptr<QVector<double>> wealth;
    std::unique_ptr<QVector<double>> wealthUtility;
    std::unique_ptr<QVector<double>> totalProductionCapacityUsed;
    std::unique_ptr<QVector<double>> cumulatedTotalProductionCapacityUsed;
    std::unique_ptr<QList<QVector<double>>> powerPlantsProductionCapacityUsed;
    std::unique_ptr<QVector<double>> meanTimePowerPlantsProductionCapacityUsed;
};

#endif
