#ifndef KELVARACOMPOSERNODEWEALTH_H
#define KELVARACOMPOSERNODEWEALTH_H

// Wealth dynamics of a composition over a power array, with its OTC sale and initial wealth.

#include <moxComposer/moxComposerNodeLeaf>

class kelvaraComposerNodeWealthPrivate;

class kelvaraComposerNodeWealth : public moxComposerNodeLeaf
{
public:
    kelvaraComposerNodeWealth();
    ~kelvaraComposerNodeWealth() override;

    QString type() override;
    QString titleHint() override;
    QString inputLabelHint(int port) override;
    QString outputLabelHint(int port) override;
    void run() override;

private:
    Q_DISABLE_COPY(kelvaraComposerNodeWealth)
    kelvaraComposerNodeWealthPrivate *d;
};

#endif // KELVARACOMPOSERNODEWEALTH_H
