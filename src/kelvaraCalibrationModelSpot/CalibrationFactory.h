#ifndef CALIBRATIONFACTORY_H
#define CALIBRATIONFACTORY_H

#include <kelvaraModelSpot/Spot>

class Calibration;

// Creates the calibration of an exponential spot model; the caller owns the result.
class CalibrationFactory
{
public:
    CalibrationFactory();
    ~CalibrationFactory();

    // Throws the character string "Invalid spot model" for a model it has no calibration for:
    // callers taking outside input check the model first (canCalibrate).
    static Calibration *createCalibration(Spot::Model model);
    static bool canCalibrate(Spot::Model model);
};

#endif
