/*
 * Declares a leaf node with one grid input and one vector output; the ports and the vector sit
 * behind d, which the node owns and deletes, so copying is disabled.
 */
#ifndef KELVARACOMPOSERNODEHJBVECTORBUILDER_H
#define KELVARACOMPOSERNODEHJBVECTORBUILDER_H

// A vector of zeros, one per grid point.

#include <moxComposer/moxComposerNodeLeaf>

class kelvaraComposerNodeHJBVectorBuilderPrivate;

class kelvaraComposerNodeHJBVectorBuilder : public moxComposerNodeLeaf
{
public:
    kelvaraComposerNodeHJBVectorBuilder();
    ~kelvaraComposerNodeHJBVectorBuilder() override;

    QString type() override;
    QString titleHint() override;
    QString inputLabelHint(int port) override;
    QString outputLabelHint(int port) override;
    void run() override;

private:
    Q_DISABLE_COPY(kelvaraComposerNodeHJBVectorBuilder)
    kelvaraComposerNodeHJBVectorBuilderPrivate *d;
};

#endif
