/*
 * Declares a leaf node that wraps an exchangeable process: two overrides tell the composer that a
 * process is wanted and of which type, the label methods describe the ports, and run does the
 * calculation. The ports and the process pointer sit behind d, so this header needs no HJB header.
 */
#ifndef KELVARACOMPOSERNODEHJBTIMESTEPCALCULATION_H
#define KELVARACOMPOSERNODEHJBTIMESTEPCALCULATION_H

// Time step and number of steps of the HJB time loop through a time-step process.

#include <moxComposer/moxComposerNodeLeafProcess>

class kelvaraComposerNodeHJBTimeStepCalculationPrivate;

class kelvaraComposerNodeHJBTimeStepCalculation : public moxComposerNodeLeafProcess
{
public:
    kelvaraComposerNodeHJBTimeStepCalculation();
    ~kelvaraComposerNodeHJBTimeStepCalculation() override;

    bool isAbstractProcess() const override;
    QString abstractProcessType() const override;
    QString type() override;
    QString titleHint() override;
    QString inputLabelHint(int port) override;
    QString outputLabelHint(int port) override;
    void run() override;

private:
    Q_DISABLE_COPY(kelvaraComposerNodeHJBTimeStepCalculation)
    kelvaraComposerNodeHJBTimeStepCalculationPrivate *d;
};

#endif
