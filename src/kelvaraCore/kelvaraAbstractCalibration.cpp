/*
 * Gives the abstract calibration a private part and a name: both public constructors allocate the
 * private object and hand it to the process base, while every setter and getter is left to the
 * plugins.
 */
#include "kelvaraAbstractCalibration.h"
#include "kelvaraAbstractCalibration_p.h"

kelvaraAbstractCalibrationPrivate::~kelvaraAbstractCalibrationPrivate() = default;

kelvaraAbstractCalibration::kelvaraAbstractCalibration(moxAbstractProcess *parent)
    : moxAbstractProcess(*new kelvaraAbstractCalibrationPrivate, parent)
{
}

kelvaraAbstractCalibration::kelvaraAbstractCalibration(const kelvaraAbstractCalibration &other)
    : moxAbstractProcess(*new kelvaraAbstractCalibrationPrivate(*other.d_func()), other)
{
}

kelvaraAbstractCalibration::~kelvaraAbstractCalibration() = default;

// Assigns the process base only.
kelvaraAbstractCalibration &kelvaraAbstractCalibration::operator=(const kelvaraAbstractCalibration &other)
{
    // An implementation that keeps fields in a derived private part has to copy them in its own
    // operator=.
    moxAbstractProcess::operator=(other);
    return *this;
}

QString kelvaraAbstractCalibration::identifier() const
{
    return "kelvaraAbstractCalibration";
}
