#ifndef KELVARACOMPOSERNODESPOT_H
#define KELVARACOMPOSERNODESPOT_H

// One spot price model of a composition, of the kind its "Spot type" code names; kept and updated
// while the code stays, made anew when it changes.

#include <moxComposer/moxComposerNodeLeaf>

class kelvaraComposerNodeSpotPrivate;

class kelvaraComposerNodeSpot : public moxComposerNodeLeaf
{
public:
    kelvaraComposerNodeSpot();
    ~kelvaraComposerNodeSpot() override;

    QString type() override;
    QString titleHint() override;
    QString inputLabelHint(int port) override;
    QString outputLabelHint(int port) override;
    void run() override;

private:
    Q_DISABLE_COPY(kelvaraComposerNodeSpot)
    kelvaraComposerNodeSpotPrivate *d;
};

#endif // KELVARACOMPOSERNODESPOT_H
