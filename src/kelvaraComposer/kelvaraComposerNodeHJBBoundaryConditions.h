/*
 * Declares a composer leaf that leaves the computation to a process of the type named by
 * abstractProcessType(); the node itself only moves data between its ports and that process.
 */
#ifndef KELVARACOMPOSERNODEHJBBOUNDARYCONDITIONS_H
#define KELVARACOMPOSERNODEHJBBOUNDARYCONDITIONS_H

// Boundary values of a grid through a boundary-condition process.

#include <moxComposer/moxComposerNodeLeafProcess>

class kelvaraComposerNodeHJBBoundaryConditionsPrivate;

class kelvaraComposerNodeHJBBoundaryConditions : public moxComposerNodeLeafProcess
{
public:
    kelvaraComposerNodeHJBBoundaryConditions();
    ~kelvaraComposerNodeHJBBoundaryConditions() override;

    bool isAbstractProcess() const override;
    QString abstractProcessType() const override;
    QString type() override;
    QString titleHint() override;
    QString inputLabelHint(int port) override;
    QString outputLabelHint(int port) override;
    void run() override;

private:
    // The destructor deletes d, so a copied node would delete the same object twice.
    Q_DISABLE_COPY(kelvaraComposerNodeHJBBoundaryConditions)
    kelvaraComposerNodeHJBBoundaryConditionsPrivate *d;
};

#endif
