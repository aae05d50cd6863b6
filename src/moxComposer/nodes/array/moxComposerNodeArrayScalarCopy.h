#ifndef MOXCOMPOSERNODEARRAYSCALARCOPY_H
#define MOXCOMPOSERNODEARRAYSCALARCOPY_H

// Hands on an array of reals of its own: its input always copies the array it receives.

#include <moxComposer/moxComposerNodeLeaf>

class moxComposerNodeArrayScalarCopyPrivate;

class moxComposerNodeArrayScalarCopy : public moxComposerNodeLeaf
{
public:
    moxComposerNodeArrayScalarCopy();
    ~moxComposerNodeArrayScalarCopy() override;

    QString type() override;
    QString titleHint() override;
    QString inputLabelHint(int port) override;
    QString outputLabelHint(int port) override;
    void run() override;

private:
    Q_DISABLE_COPY(moxComposerNodeArrayScalarCopy)
    moxComposerNodeArrayScalarCopyPrivate *d;
};

#endif // MOXCOMPOSERNODEARRAYSCALARCOPY_H
