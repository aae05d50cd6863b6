#ifndef KELVARACOMPOSERNODEEMISSION_H
#define KELVARACOMPOSERNODEEMISSION_H

// Emission dynamics of a composition over a power array, from an initial emission.

#include <moxComposer/moxComposerNodeLeaf>

class kelvaraComposerNodeEmissionPrivate;

class kelvaraComposerNodeEmission : public moxComposerNodeLeaf
{
public:
    kelvaraComposerNodeEmission();
    ~kelvaraComposerNodeEmission() override;

    QString type() override;
    QString titleHint() override;
    QString inputLabelHint(int port) override;
    QString outputLabelHint(int port) override;
    void run() override;

private:
    Q_DISABLE_COPY(kelvaraComposerNodeEmission)
    kelvaraComposerNodeEmissionPrivate *d;
};

#endif // KELVARACOMPOSERNODEEMISSION_H
