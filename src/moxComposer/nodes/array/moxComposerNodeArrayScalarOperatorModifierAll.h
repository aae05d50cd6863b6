/*
 * Splits the work between a base class, which holds the ports, checks the inputs and emits the
 * result, and small subclasses that each choose one operation. A run enters through the subclass's
 * run(), which calls runOperation with a function; control comes back to the subclass only after
 * the output has been set or cleared. The subclasses hold no data of their own, so a new operation
 * needs just its identifiers and a run().
 */
#ifndef MOXCOMPOSERNODEARRAYSCALAROPERATORMODIFIERALL_H
#define MOXCOMPOSERNODEARRAYSCALAROPERATORMODIFIERALL_H

// Nodes that change the array of reals they receive as a whole, with one value, and pass that same
// array on: append, prepend, and add, subtract, multiply or divide every item.

#include <moxComposer/moxComposerNodeLeaf>

#include <moxContainer/moxContainerVector.h>

class moxComposerNodeArrayScalarOperatorModifierAllPrivate;

// Leaves type(), titleHint() and run() to the subclasses.
class moxComposerNodeArrayScalarOperatorModifierAll : public moxComposerNodeLeaf
{
public:
    moxComposerNodeArrayScalarOperatorModifierAll();
    ~moxComposerNodeArrayScalarOperatorModifierAll() override;

    QString inputLabelHint(int port) override;
    QString outputLabelHint(int port) override;

protected:
    // A plain function pointer, so only lambdas without captures convert to it; an operation gets
    // all it needs through the two arguments.
    typedef void (*Operation)(moxContainerVector<double> &array, double value);
    // One run: the input tests, the zero test when asked, then the operation.
    void runOperation(Operation operation, bool refuseZero = false);

private:
    // The destructor deletes d, so a copied node would free the same private object a second time.
    Q_DISABLE_COPY(moxComposerNodeArrayScalarOperatorModifierAll)
    moxComposerNodeArrayScalarOperatorModifierAllPrivate *d;
};

// Changes the length of the array, as the prepend node does; the arithmetic nodes keep it.
class moxComposerNodeArrayScalarOperatorAppend : public moxComposerNodeArrayScalarOperatorModifierAll
{
public:
    moxComposerNodeArrayScalarOperatorAppend();
    ~moxComposerNodeArrayScalarOperatorAppend() override;

    QString type() override;
    QString titleHint() override;
    void run() override;
};

class moxComposerNodeArrayScalarOperatorPrepend : public moxComposerNodeArrayScalarOperatorModifierAll
{
public:
    moxComposerNodeArrayScalarOperatorPrepend();
    ~moxComposerNodeArrayScalarOperatorPrepend() override;

    QString type() override;
    QString titleHint() override;
    void run() override;
};

class moxComposerNodeArrayScalarOperatorModifierAllAdd : public moxComposerNodeArrayScalarOperatorModifierAll
{
public:
    moxComposerNodeArrayScalarOperatorModifierAllAdd();
    ~moxComposerNodeArrayScalarOperatorModifierAllAdd() override;

    QString type() override;
    QString titleHint() override;
    void run() override;
};

class moxComposerNodeArrayScalarOperatorModifierAllSubstract
    : public moxComposerNodeArrayScalarOperatorModifierAll
{
public:
    moxComposerNodeArrayScalarOperatorModifierAllSubstract();
    ~moxComposerNodeArrayScalarOperatorModifierAllSubstract() override;

    QString type() override;
    QString titleHint() override;
    void run() override;
};

class moxComposerNodeArrayScalarOperatorModifierAllMult : public moxComposerNodeArrayScalarOperatorModifierAll
{
public:
    moxComposerNodeArrayScalarOperatorModifierAllMult();
    ~moxComposerNodeArrayScalarOperatorModifierAllMult() override;

    QString type() override;
    QString titleHint() override;
    void run() override;
};

// The one node here that asks for the zero test, so a zero value leaves the array as it came.
class moxComposerNodeArrayScalarOperatorModifierAllDivide
    : public moxComposerNodeArrayScalarOperatorModifierAll
{
public:
    moxComposerNodeArrayScalarOperatorModifierAllDivide();
    ~moxComposerNodeArrayScalarOperatorModifierAllDivide() override;

    QString type() override;
    QString titleHint() override;
    void run() override;
};

#endif // MOXCOMPOSERNODEARRAYSCALAROPERATORMODIFIERALL_H
