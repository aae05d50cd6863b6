/*
 * Declares a composer leaf that takes a view as input and hands it to a process, whose three
 * result vectors it publishes. Reading the process is left to run().
 */
#ifndef KELVARACOMPOSERNODEHJBINDIFFERENCEPRICE_H
#define KELVARACOMPOSERNODEHJBINDIFFERENCEPRICE_H

// Indifference price from the value-function surface of a view through an indifference-price process.

#include <moxComposer/moxComposerNodeLeafProcess>

class kelvaraComposerNodeHJBIndifferencePricePrivate;

class kelvaraComposerNodeHJBIndifferencePrice : public moxComposerNodeLeafProcess
{
public:
    kelvaraComposerNodeHJBIndifferencePrice();
    ~kelvaraComposerNodeHJBIndifferencePrice() override;

    bool isAbstractProcess() const override;
    QString abstractProcessType() const override;
    QString type() override;
    QString titleHint() override;
    QString inputLabelHint(int port) override;
    QString outputLabelHint(int port) override;
    void run() override;

private:
    // Copying is disabled because the private object is deleted in the destructor and must have
    // one owner.
    Q_DISABLE_COPY(kelvaraComposerNodeHJBIndifferencePrice)
    kelvaraComposerNodeHJBIndifferencePricePrivate *d;
};

#endif
