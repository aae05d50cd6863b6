#ifndef KELVARACOMPOSERNODETAX_H
#define KELVARACOMPOSERNODETAX_H

// Emission-penalty (tax) model of a composition: built from its initial allocation and tax rate,
// then updated in place.

#include <moxComposer/moxComposerNodeLeaf>

class kelvaraComposerNodeTaxPrivate;

class kelvaraComposerNodeTax : public moxComposerNodeLeaf
{
public:
    kelvaraComposerNodeTax();
    ~kelvaraComposerNodeTax() override;

    QString type() override;
    QString titleHint() override;
    QString inputLabelHint(int port) override;
    QString outputLabelHint(int port) override;
    void run() override;

private:
    Q_DISABLE_COPY(kelvaraComposerNodeTax)
    kelvaraComposerNodeTaxPrivate *d;
};

#endif // KELVARACOMPOSERNODETAX_H
