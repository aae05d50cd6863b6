#ifndef MOXCOMPOSERNODEARRAYSCALAR_H
#define MOXCOMPOSERNODEARRAYSCALAR_H

// An array of reals of a given size filled with one value, or a connected array passed on after
// being filled; its size output shows the size it kept from its last run.

#include <moxComposer/moxComposerNodeLeaf>

class moxComposerNodeArrayScalarPrivate;

class moxComposerNodeArrayScalar : public moxComposerNodeLeaf
{
public:
    moxComposerNodeArrayScalar();
    ~moxComposerNodeArrayScalar() override;

    QString type() override;
    QString titleHint() override;
    QString inputLabelHint(int port) override;
    QString outputLabelHint(int port) override;
    void run() override;

private:
    Q_DISABLE_COPY(moxComposerNodeArrayScalar)
    moxComposerNodeArrayScalarPrivate *d;
};

#endif // MOXCOMPOSERNODEARRAYSCALAR_H
