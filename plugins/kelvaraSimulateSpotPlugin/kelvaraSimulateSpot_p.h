/*
 * Holds the inputs, the results and the work buffer of one simulation; the model and the period
 * are borrowed, the two series owned.
 */
#ifndef KELVARASIMULATESPOT_P_H
#define KELVARASIMULATESPOT_P_H

#include "kelvaraSimulateSpot.h"

#include <kelvaraCore/kelvaraAbstractSimulateSpot_p.h>

#include <memory>
#include <vector>

class kelvaraSimulateSpotPrivate : public kelvaraAbstractSimulateSpotPrivate
{
public:
    Spot *spot = nullptr;
    const kelvaraReferencePeriod *period = nullptr;
    double timeStep = 1.0; // hours
    double initialPrice = 0.0;
    // Allocated by the first update that needs them.
    std::unique_ptr<QVector<double>> time; // seconds
    std::unique_ptr<QVector<double>> price;
    std::vector<double> path; // the model's path, kept for the next update
};

#endif
