#ifndef MOXCOMPOSERNODECONTROLLERRUNRANK_H
#define MOXCOMPOSERNODECONTROLLERRUNRANK_H

// A constant: the rank of the controller side of a distributed run (-3) on its one output.

#include <moxComposer/moxComposerNodeLeaf>

class moxComposerNodeControllerRunRankPrivate;

class moxComposerNodeControllerRunRank : public moxComposerNodeLeaf
{
public:
    moxComposerNodeControllerRunRank();
    ~moxComposerNodeControllerRunRank() override;

    QString type() override;
    QString titleHint() override;
    QString outputLabelHint(int port) override;
    void run() override;

private:
    moxComposerNodeControllerRunRankPrivate *d;
};

#endif // MOXCOMPOSERNODECONTROLLERRUNRANK_H
