/*
 * Declares a composer leaf that passes a grid, a vector and optional data to a process and
 * publishes the resulting vector on its single output.
 */
#ifndef KELVARACOMPOSERNODEHJBINITIALCONDITIONS_H
#define KELVARACOMPOSERNODEHJBINITIALCONDITIONS_H

// The value function before the first step through an initial-condition process.

#include <moxComposer/moxComposerNodeLeafProcess>

class kelvaraComposerNodeHJBInitialConditionsPrivate;

class kelvaraComposerNodeHJBInitialConditions : public moxComposerNodeLeafProcess
{
public:
    kelvaraComposerNodeHJBInitialConditions();
    ~kelvaraComposerNodeHJBInitialConditions() override;

    bool isAbstractProcess() const override;
    QString abstractProcessType() const override;
    QString type() override;
    QString titleHint() override;
    QString inputLabelHint(int port) override;
    QString outputLabelHint(int port) override;
    void run() override;

private:
    // The raw pointer d is deleted in the destructor, so two nodes must never share it.
    Q_DISABLE_COPY(kelvaraComposerNodeHJBInitialConditions)
    kelvaraComposerNodeHJBInitialConditionsPrivate *d;
};

#endif
