#ifndef KELVARACALIBRATION_P_H
#define KELVARACALIBRATION_P_H

#include "kelvaraCalibration.h"

#include <kelvaraCore/kelvaraAbstractCalibration_p.h>

#include <memory>
#include <vector>

class SpotDayNight;

class kelvaraCalibrationPrivate : public kelvaraAbstractCalibrationPrivate
{
public:
    kelvaraCalibrationPrivate() = default;
    // A copy's private part: the framework part of the original, every field at its default.
    explicit kelvaraCalibrationPrivate(const kelvaraAbstractCalibrationPrivate &framework)
        : kelvaraAbstractCalibrationPrivate(framework)
    {
    }
    ~kelvaraCalibrationPrivate() override;

    void createResults();

    const Spot *spot = nullptr;
    const moxContainerVector<double> *spotData = nullptr;
    const std::map<std::string, double> *bounds = nullptr;
    Optimizer *optimizer = nullptr;
    int spotScaleType = 0;
    double hourScale = 1.0 / 8760.0;
    double startHourDay = -1.0;
    double endHourDay = -1.0;
    double startHourNight = -1.0;
    double endHourNight = -1.0;
    double initialHour = -1.0;
    Spot *fittedModel = nullptr;
    SpotDayNight *dayNightModel = nullptr;
    QVector<double> *time = nullptr;
    QList<QVector<double>> *rentabilityPaths = nullptr;
    QList<QVector<double>> *pricePaths = nullptr;
    QVector<double> *timeCDF = nullptr;
    QList<QVector<double>> *CDFs = nullptr;

    // Every model a run handed out (fitted, day, night, day/night), kept until the process is
    // destroyed: callers may still hold those of earlier runs.
    std::vector<std::unique_ptr<Spot>> models;
};

#endif
