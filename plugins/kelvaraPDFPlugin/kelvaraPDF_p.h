#ifndef KELVARAPDF_P_H
#define KELVARAPDF_P_H

#include "kelvaraPDF.h"

#include <kelvaraCore/kelvaraAbstractPDF_p.h>

#include <vector>

class kelvaraData;

// Bins of width `width` from `start`; empty when the samples could not be binned.
struct kelvaraPDFHistogram
{
    double start = 0.0;
    double width = 0.0;
    std::vector<double> counts;
};

// End-of-period outcomes of one path.
struct kelvaraPDFOutcome
{
    double spot = 0.0;
    double production = 0.0;
    double emission = 0.0;
    double wealth = 0.0;
    double penalty = 0.0;
    double utility = 0.0;
};

// Storage one path needs, allocated once per update().
struct kelvaraPDFPathBuffers
{
    std::vector<double> path;
    std::vector<double> spotState = std::vector<double>(1);
    std::vector<double> emissionState = std::vector<double>(1);
    std::vector<double> plantProduction;
    std::vector<double> plantEmission;
};

class kelvaraPDFPrivate : public kelvaraAbstractPDFPrivate
{
public:
    kelvaraPDFPrivate() = default;
    // A copy's private part: the framework part of the original, every field at its default.
    explicit kelvaraPDFPrivate(const kelvaraAbstractPDFPrivate &framework)
        : kelvaraAbstractPDFPrivate(framework)
    {
    }
    ~kelvaraPDFPrivate() override;

    // The reason the inputs cannot be run, or null.
    const char *refusal() const;
    void createResults();
    void clearResults();
    // Simulates one path; false when an outcome or a per-plant total is not a finite number.
    bool simulatePath(kelvaraPDFOutcome &outcome, kelvaraPDFPathBuffers &buffers) const;

    const kelvaraData *data = nullptr;
    double duration = 0.0;
    double timeStep = 1.0;
    int numberOfBins = 10;
    int numberOfSimulations = 1000;
    int numberOfSimulationsPreStep = 100;
    double initialSpotPrice = 0.0;
    int numberOfTimeSteps = 0;
    int numberOfPlants = 0;
    QVector<double> *spotX = nullptr;
    QVector<double> *spotY = nullptr;
    QVector<double> *totalEmissionX = nullptr;
    QVector<double> *totalEmissionY = nullptr;
    QVector<double> *totalProductionX = nullptr;
    QVector<double> *totalProductionY = nullptr;
    QVector<double> *wealthX = nullptr;
    QVector<double> *wealthY = nullptr;
    QVector<double> *utilityX = nullptr;
    QVector<double> *utilityY = nullptr;
    QVector<double> *penaltyX = nullptr;
    QVector<double> *penaltyY = nullptr;
    QVector<double> *powerPlantsTotalEmission = nullptr;
    QVector<double> *powerPlantsTotalProduction = nullptr;
};

#endif
