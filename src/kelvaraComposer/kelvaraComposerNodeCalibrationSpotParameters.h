#ifndef KELVARACOMPOSERNODECALIBRATIONSPOTPARAMETERS_H
#define KELVARACOMPOSERNODECALIBRATIONSPOTPARAMETERS_H

// The starting point of a spot calibration: a spot model of the chosen kind with its initial values and
// the map of the parameters' bounds.

#include <moxComposer/moxComposerNodeLeaf>

class kelvaraComposerNodeCalibrationSpotParametersPrivate;

class kelvaraComposerNodeCalibrationSpotParameters : public moxComposerNodeLeaf
{
public:
    kelvaraComposerNodeCalibrationSpotParameters();
    ~kelvaraComposerNodeCalibrationSpotParameters() override;

    QString type() override;
    QString titleHint() override;
    QString inputLabelHint(int port) override;
    QString outputLabelHint(int port) override;
    void run() override;

private:
    Q_DISABLE_COPY(kelvaraComposerNodeCalibrationSpotParameters)
    kelvaraComposerNodeCalibrationSpotParametersPrivate *d;
};

#endif
