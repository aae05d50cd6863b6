/*
 * Maps a spot model to a newly allocated calibration, with a matching test for support. The model
 * list in canCalibrate() and the switch in createCalibration() must change together, or a model
 * that passes the check would still throw.
 */
#include "CalibrationFactory.h"

#include "CalibrationEXP_CIR.h"
#include "CalibrationEXP_OU.h"
#include "CalibrationEXP_OU2.h"
#include "CalibrationEXP_OU_VG.h"

CalibrationFactory::CalibrationFactory() = default;

CalibrationFactory::~CalibrationFactory() = default;

bool CalibrationFactory::canCalibrate(Spot::Model model)
{
    return model == Spot::ExponentialOU || model == Spot::ExponentialOU2 || model == Spot::ExponentialCIR ||
           model == Spot::ExponentialOUVG;
}

Calibration *CalibrationFactory::createCalibration(Spot::Model model)
{
    switch (model) {
    case Spot::ExponentialOU:
        return new CalibrationEXP_OU();
    case Spot::ExponentialOU2:
        return new CalibrationEXP_OU2();
    case Spot::ExponentialCIR:
        return new CalibrationEXP_CIR();
    case Spot::ExponentialOUVG:
        return new CalibrationEXP_OU_VG();
    default:
        break;
    }
    // Throws a const char pointer, so a handler for std::exception does not catch it.
    throw "Invalid spot model";
}
