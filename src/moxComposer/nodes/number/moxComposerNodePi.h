#ifndef MOXCOMPOSERNODEPI_H
#define MOXCOMPOSERNODEPI_H

// A constant: the number pi (3.141592653589793) on its one output.

#include <moxComposer/moxComposerNodeLeaf>

class moxComposerNodePiPrivate;

class moxComposerNodePi : public moxComposerNodeLeaf
{
public:
    moxComposerNodePi();
    ~moxComposerNodePi() override;

    QString type() override;
    QString titleHint() override;
    QString outputLabelHint(int port) override;
    void run() override;

private:
    moxComposerNodePiPrivate *d;
};

#endif // MOXCOMPOSERNODEPI_H
