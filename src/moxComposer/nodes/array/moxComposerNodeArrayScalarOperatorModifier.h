/*
 * Declares a base class that does the shared work of a run and six nodes that differ only in their
 * names and in the operation they pass to it. The base has the ports, labels and checks; type(),
 * titleHint() and run() are left to the derived classes. A new operation therefore needs a
 * subclass with these three and no port code. The operation is a plain function, so it gets all it
 * needs through its arguments.
 */
#ifndef MOXCOMPOSERNODEARRAYSCALAROPERATORMODIFIER_H
#define MOXCOMPOSERNODEARRAYSCALAROPERATORMODIFIER_H

// Nodes that change one item of the array of reals they receive, at a position, and pass that same
// array on: insert, set, add, subtract, multiply, divide.

#include <moxComposer/moxComposerNodeLeaf>

#include <moxContainer/moxContainerVector.h>

class moxComposerNodeArrayScalarOperatorModifierPrivate;

class moxComposerNodeArrayScalarOperatorModifier : public moxComposerNodeLeaf
{
public:
    moxComposerNodeArrayScalarOperatorModifier();
    ~moxComposerNodeArrayScalarOperatorModifier() override;

    QString inputLabelHint(int port) override;
    QString outputLabelHint(int port) override;

protected:
    // Called only with an index from 0 to count - 1, and with a non-zero value if refuseZero was
    // set. A lambda passed here must capture nothing, or it will not convert to this pointer type.
    typedef void (*Operation)(moxContainerVector<double> &array, long long index, double value);
    // One run: the input tests, the position test, the zero test when asked, then the operation.
    void runOperation(Operation operation, bool refuseZero = false);

private:
    // Copying would leave two nodes deleting the same private object.
    Q_DISABLE_COPY(moxComposerNodeArrayScalarOperatorModifier)
    moxComposerNodeArrayScalarOperatorModifierPrivate *d;
};

// Items from the index on move up one place, so the array grows by one.
class moxComposerNodeArrayScalarOperatorInsert : public moxComposerNodeArrayScalarOperatorModifier
{
public:
    moxComposerNodeArrayScalarOperatorInsert();
    ~moxComposerNodeArrayScalarOperatorInsert() override;

    QString type() override;
    QString titleHint() override;
    void run() override;
};

class moxComposerNodeArrayScalarOperatorSet : public moxComposerNodeArrayScalarOperatorModifier
{
public:
    moxComposerNodeArrayScalarOperatorSet();
    ~moxComposerNodeArrayScalarOperatorSet() override;

    QString type() override;
    QString titleHint() override;
    void run() override;
};

class moxComposerNodeArrayScalarOperatorSum : public moxComposerNodeArrayScalarOperatorModifier
{
public:
    moxComposerNodeArrayScalarOperatorSum();
    ~moxComposerNodeArrayScalarOperatorSum() override;

    QString type() override;
    QString titleHint() override;
    void run() override;
};

class moxComposerNodeArrayScalarOperatorSubstract : public moxComposerNodeArrayScalarOperatorModifier
{
public:
    moxComposerNodeArrayScalarOperatorSubstract();
    ~moxComposerNodeArrayScalarOperatorSubstract() override;

    QString type() override;
    QString titleHint() override;
    void run() override;
};

class moxComposerNodeArrayScalarOperatorMult : public moxComposerNodeArrayScalarOperatorModifier
{
public:
    moxComposerNodeArrayScalarOperatorMult();
    ~moxComposerNodeArrayScalarOperatorMult() override;

    QString type() override;
    QString titleHint() override;
    void run() override;
};

// The one node here that refuses a value of zero.
class moxComposerNodeArrayScalarOperatorDivide : public moxComposerNodeArrayScalarOperatorModifier
{
public:
    moxComposerNodeArrayScalarOperatorDivide();
    ~moxComposerNodeArrayScalarOperatorDivide() override;

    QString type() override;
    QString titleHint() override;
    void run() override;
};

#endif // MOXCOMPOSERNODEARRAYSCALAROPERATORMODIFIER_H
