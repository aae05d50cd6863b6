#ifndef MOXCOMPOSERNODEARRAYSCALAROPERATORBINARY_H
#define MOXCOMPOSERNODEARRAYSCALAROPERATORBINARY_H

// Nodes that combine two arrays of reals of equal size item by item into an array that the node
// keeps for its whole life: sum and difference.

#include <moxComposer/moxComposerNodeLeaf>

class moxComposerNodeArrayScalarOperatorBinaryPrivate;

class moxComposerNodeArrayScalarOperatorBinary : public moxComposerNodeLeaf
{
public:
    moxComposerNodeArrayScalarOperatorBinary();
    ~moxComposerNodeArrayScalarOperatorBinary() override;

    QString inputLabelHint(int port) override;
    QString outputLabelHint(int port) override;

protected:
    enum Operation
    {
        Sum,
        Difference
    };
    // One run: the input tests, the size test, then the operation on every item.
    void runOperation(Operation operation);

private:
    Q_DISABLE_COPY(moxComposerNodeArrayScalarOperatorBinary)
    moxComposerNodeArrayScalarOperatorBinaryPrivate *d;
};

class moxComposerNodeArrayScalarOperatorBinarySum : public moxComposerNodeArrayScalarOperatorBinary
{
public:
    moxComposerNodeArrayScalarOperatorBinarySum();
    ~moxComposerNodeArrayScalarOperatorBinarySum() override;

    QString type() override;
    QString titleHint() override;
    void run() override;
};

class moxComposerNodeArrayScalarOperatorBinarySubstract : public moxComposerNodeArrayScalarOperatorBinary
{
public:
    moxComposerNodeArrayScalarOperatorBinarySubstract();
    ~moxComposerNodeArrayScalarOperatorBinarySubstract() override;

    QString type() override;
    QString titleHint() override;
    void run() override;
};

#endif // MOXCOMPOSERNODEARRAYSCALAROPERATORBINARY_H
