/*
 * Declares a composer leaf with two outputs whose work is done by a scheme process; the node
 * checks and forwards inputs, and publishes what the process returns.
 */
#ifndef KELVARACOMPOSERNODEHJBDISCRETESCHEME_H
#define KELVARACOMPOSERNODEHJBDISCRETESCHEME_H

// Fills the system matrix and right-hand-side contributions of listed grid points through a scheme process.

#include <moxComposer/moxComposerNodeLeafProcess>

class kelvaraComposerNodeHJBDiscreteSchemePrivate;

class kelvaraComposerNodeHJBDiscreteScheme : public moxComposerNodeLeafProcess
{
public:
    kelvaraComposerNodeHJBDiscreteScheme();
    ~kelvaraComposerNodeHJBDiscreteScheme() override;

    bool isAbstractProcess() const override;
    QString abstractProcessType() const override;
    QString type() override;
    QString titleHint() override;
    QString inputLabelHint(int port) override;
    QString outputLabelHint(int port) override;
    void run() override;

private:
    // Each node owns its private object through a raw pointer, so copies are ruled out to avoid a
    // double delete.
    Q_DISABLE_COPY(kelvaraComposerNodeHJBDiscreteScheme)
    kelvaraComposerNodeHJBDiscreteSchemePrivate *d;
};

#endif
