#ifndef KELVARACOMPOSERNODESTRUCTUREDGRIDINDEXES_H
#define KELVARACOMPOSERNODESTRUCTUREDGRIDINDEXES_H

// The point-id lists of a grid: all points, the interior, all boundaries or one boundary.

#include <moxComposer/moxComposerNodeLeaf>

class kelvaraComposerNodeStructuredGridIndexesPrivate;

class kelvaraComposerNodeStructuredGridIndexes : public moxComposerNodeLeaf
{
public:
    kelvaraComposerNodeStructuredGridIndexes();
    ~kelvaraComposerNodeStructuredGridIndexes() override;

    QString type() override;
    QString titleHint() override;
    QString inputLabelHint(int port) override;
    QString outputLabelHint(int port) override;
    void run() override;

private:
    Q_DISABLE_COPY(kelvaraComposerNodeStructuredGridIndexes)
    kelvaraComposerNodeStructuredGridIndexesPrivate *d;
};

#endif
