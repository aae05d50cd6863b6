#ifndef KELVARAABSTRACTCALIBRATION_P_H
#define KELVARAABSTRACTCALIBRATION_P_H

#include <kelvaraCore/kelvaraAbstractCalibration.h>
#include <moxCore/moxAbstractProcess_p.h>

// No fields of its own: implementations keep their inputs and results in private parts
// derived from this one.
class kelvaraAbstractCalibrationPrivate : public moxAbstractProcessPrivate
{
public:
    kelvaraAbstractCalibrationPrivate() = default;
    kelvaraAbstractCalibrationPrivate(const kelvaraAbstractCalibrationPrivate &other) = default;
    ~kelvaraAbstractCalibrationPrivate() override;
};

inline kelvaraAbstractCalibration::kelvaraAbstractCalibration(kelvaraAbstractCalibrationPrivate &d,
                                                              QObject *parent)
    : moxAbstractProcess(d, parent)
{
}

inline kelvaraAbstractCalibration::kelvaraAbstractCalibration(kelvaraAbstractCalibrationPrivate &d,
                                                              const kelvaraAbstractCalibration &other)
    : moxAbstractProcess(d, other)
{
}

#endif // KELVARAABSTRACTCALIBRATION_P_H
