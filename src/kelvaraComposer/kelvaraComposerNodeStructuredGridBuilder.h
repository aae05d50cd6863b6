/*
 * Declares a leaf process node that takes a grid, a name, two bounds and a count and gives the
 * grid back. Its ports and state sit behind d.
 */
#ifndef KELVARACOMPOSERNODESTRUCTUREDGRIDBUILDER_H
#define KELVARACOMPOSERNODESTRUCTUREDGRIDBUILDER_H

// Adds one equispaced dimension to the incoming grid: name, minimum, maximum and point count.

#include <moxComposer/moxComposerNodeLeafProcess>

class kelvaraComposerNodeStructuredGridBuilderPrivate;

class kelvaraComposerNodeStructuredGridBuilder : public moxComposerNodeLeafProcess
{
public:
    kelvaraComposerNodeStructuredGridBuilder();
    ~kelvaraComposerNodeStructuredGridBuilder() override;

    bool isAbstractProcess() const override;
    QString abstractProcessType() const override;
    QString type() override;
    QString titleHint() override;
    QString inputLabelHint(int port) override;
    QString outputLabelHint(int port) override;
    // Emits nothing new when the grid or the name is missing or the point count is out of range;
    // missing bounds or count fall back to defaults.
    void run() override;

private:
    Q_DISABLE_COPY(kelvaraComposerNodeStructuredGridBuilder)
    kelvaraComposerNodeStructuredGridBuilderPrivate *d;
};

#endif
