/*
 * Declares a leaf node that wraps an exchangeable calibration process, with its ports and process
 * pointer hidden behind a private class.
 */
#ifndef KELVARACOMPOSERNODECALIBRATION_H
#define KELVARACOMPOSERNODECALIBRATION_H

// Calibrates a spot model on observed prices through the calibration process chosen by name.

#include <moxComposer/moxComposerNodeLeafProcess>

class kelvaraComposerNodeCalibrationPrivate;

class kelvaraComposerNodeCalibration : public moxComposerNodeLeafProcess
{
public:
    kelvaraComposerNodeCalibration();
    ~kelvaraComposerNodeCalibration() override;

    // Marks the node as working through an abstract process, whose type name the next method
    // supplies.
    bool isAbstractProcess() const override;
    QString abstractProcessType() const override;
    QString type() override;
    QString titleHint() override;
    QString inputLabelHint(int port) override;
    QString outputLabelHint(int port) override;
    void run() override;

private:
    // Copying is disabled because the destructor deletes d, and two nodes sharing it would delete
    // it twice.
    Q_DISABLE_COPY(kelvaraComposerNodeCalibration)
    kelvaraComposerNodeCalibrationPrivate *d;
};

#endif
