#ifndef KELVARACOMPOSERNODEUTILITY_H
#define KELVARACOMPOSERNODEUTILITY_H

// Utility model of a composition, built from its elasticity and updated in place.

#include <moxComposer/moxComposerNodeLeaf>

class kelvaraComposerNodeUtilityPrivate;

class kelvaraComposerNodeUtility : public moxComposerNodeLeaf
{
public:
    kelvaraComposerNodeUtility();
    ~kelvaraComposerNodeUtility() override;

    QString type() override;
    QString titleHint() override;
    QString inputLabelHint(int port) override;
    QString outputLabelHint(int port) override;
    void run() override;

private:
    Q_DISABLE_COPY(kelvaraComposerNodeUtility)
    kelvaraComposerNodeUtilityPrivate *d;
};

#endif // KELVARACOMPOSERNODEUTILITY_H
