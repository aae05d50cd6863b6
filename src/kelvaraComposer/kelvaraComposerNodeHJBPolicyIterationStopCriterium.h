/*
 * Declares a plain composer leaf, with no process behind it, that reduces two vectors to a single
 * number.
 */
#ifndef KELVARACOMPOSERNODEHJBPOLICYITERATIONSTOPCRITERIUM_H
#define KELVARACOMPOSERNODEHJBPOLICYITERATIONSTOPCRITERIUM_H

// The relative change between two policy iterates: max |new - old| / max |new|.

#include <moxComposer/moxComposerNodeLeaf>

class kelvaraComposerNodeHJBPolicyIterationStopCriteriumPrivate;

class kelvaraComposerNodeHJBPolicyIterationStopCriterium : public moxComposerNodeLeaf
{
public:
    kelvaraComposerNodeHJBPolicyIterationStopCriterium();
    ~kelvaraComposerNodeHJBPolicyIterationStopCriterium() override;

    QString type() override;
    QString titleHint() override;
    QString inputLabelHint(int port) override;
    QString outputLabelHint(int port) override;
    // Needs both vectors, with the new one at least as long as the old one; otherwise it logs a
    // message and leaves the output as it was.
    void run() override;

private:
    Q_DISABLE_COPY(kelvaraComposerNodeHJBPolicyIterationStopCriterium)
    kelvaraComposerNodeHJBPolicyIterationStopCriteriumPrivate *d;
};

#endif
