/*
 * Declares a composer node whose ports and process pointer sit behind d, which keeps the
 * kelvaraCore header out of this one.
 */
#ifndef KELVARACOMPOSERNODESIMULATESPOT_H
#define KELVARACOMPOSERNODESIMULATESPOT_H

// Simulates one spot price path with the implementation chosen for
// kelvaraAbstractSimulateSpot.

#include <moxComposer/moxComposerNodeLeafProcess>

class kelvaraComposerNodeSimulateSpotPrivate;

class kelvaraComposerNodeSimulateSpot : public moxComposerNodeLeafProcess
{
public:
    kelvaraComposerNodeSimulateSpot();
    ~kelvaraComposerNodeSimulateSpot() override;

    QString type() override;
    QString titleHint() override;
    QString inputLabelHint(int port) override;
    QString outputLabelHint(int port) override;
    // Needs a process and a spot; if either is absent it logs and returns without new output.
    void run() override;

    bool isAbstractProcess() const override;
    QString abstractProcessType() const override;

private:
    // The destructor deletes d, so a copied node would delete it a second time.
    Q_DISABLE_COPY(kelvaraComposerNodeSimulateSpot)
    kelvaraComposerNodeSimulateSpotPrivate *d;
};

#endif // KELVARACOMPOSERNODESIMULATESPOT_H
