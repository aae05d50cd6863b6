/*
 * Declares the base of the two-input boolean nodes and its eight operators. The base sets up the
 * ports and labels and offers runOperation(); a subclass adds its type string, its title and a
 * run() that passes in its truth function. A further operator needs no ports or data of its own.
 */
#ifndef MOXCOMPOSERNODEBOOLEANOPERATORBINARY_H
#define MOXCOMPOSERNODEBOOLEANOPERATORBINARY_H

// Two booleans in, one out; both inputs are read on every run. The result lives in the node and
// the output shows it; an unconnected input changes nothing.

#include <moxComposer/moxComposerNodeLeaf>

#include <QString>

class moxComposerNodeBooleanOperatorBinaryPrivate;

// Stays without type(), titleHint() and run(), which the operators below supply; it holds what
// they have in common.
class moxComposerNodeBooleanOperatorBinary : public moxComposerNodeLeaf
{
public:
    moxComposerNodeBooleanOperatorBinary();
    ~moxComposerNodeBooleanOperatorBinary() override;

    QString inputLabelHint(int port) override;
    QString outputLabelHint(int port) override;

protected:
    using Operation = bool (*)(bool lhs, bool rhs);
    // Takes a function of both values and stores its answer; when an input has no value it is not
    // called. Protected, since it is meant for a subclass's run().
    void runOperation(Operation operation);

private:
    // d is deleted in the destructor, so a copy of the node would free it twice.
    Q_DISABLE_COPY(moxComposerNodeBooleanOperatorBinary)
    moxComposerNodeBooleanOperatorBinaryPrivate *d;
};

// lhs and rhs.
class moxComposerNodeBooleanOperatorBinaryAnd : public moxComposerNodeBooleanOperatorBinary
{
public:
    moxComposerNodeBooleanOperatorBinaryAnd();
    ~moxComposerNodeBooleanOperatorBinaryAnd() override;

    QString type() override;
    QString titleHint() override;
    // False as soon as one input is false.
    void run() override;
};

// lhs or rhs.
class moxComposerNodeBooleanOperatorBinaryOr : public moxComposerNodeBooleanOperatorBinary
{
public:
    moxComposerNodeBooleanOperatorBinaryOr();
    ~moxComposerNodeBooleanOperatorBinaryOr() override;

    QString type() override;
    QString titleHint() override;
    // True and true gives true here, unlike in xor.
    void run() override;
};

// Exactly one of lhs and rhs.
class moxComposerNodeBooleanOperatorBinaryXor : public moxComposerNodeBooleanOperatorBinary
{
public:
    moxComposerNodeBooleanOperatorBinaryXor();
    ~moxComposerNodeBooleanOperatorBinaryXor() override;

    QString type() override;
    QString titleHint() override;
    // Two true inputs give false.
    void run() override;
};

// Not both.
class moxComposerNodeBooleanOperatorBinaryNand : public moxComposerNodeBooleanOperatorBinary
{
public:
    moxComposerNodeBooleanOperatorBinaryNand();
    ~moxComposerNodeBooleanOperatorBinaryNand() override;

    QString type() override;
    QString titleHint() override;
    // Two false inputs give true.
    void run() override;
};

// Neither.
class moxComposerNodeBooleanOperatorBinaryNor : public moxComposerNodeBooleanOperatorBinary
{
public:
    moxComposerNodeBooleanOperatorBinaryNor();
    ~moxComposerNodeBooleanOperatorBinaryNor() override;

    QString type() override;
    QString titleHint() override;
    // A single true input gives false.
    void run() override;
};

// Both or neither.
class moxComposerNodeBooleanOperatorBinaryXnor : public moxComposerNodeBooleanOperatorBinary
{
public:
    moxComposerNodeBooleanOperatorBinaryXnor();
    ~moxComposerNodeBooleanOperatorBinaryXnor() override;

    QString type() override;
    QString titleHint() override;
    // Tests the two inputs for equality.
    void run() override;
};

// lhs implies rhs.
class moxComposerNodeBooleanOperatorBinaryImp : public moxComposerNodeBooleanOperatorBinary
{
public:
    moxComposerNodeBooleanOperatorBinaryImp();
    ~moxComposerNodeBooleanOperatorBinaryImp() override;

    QString type() override;
    QString titleHint() override;
    // Order matters: false then true gives true, true then false gives false.
    void run() override;
};

// lhs and not rhs.
class moxComposerNodeBooleanOperatorBinaryNimp : public moxComposerNodeBooleanOperatorBinary
{
public:
    moxComposerNodeBooleanOperatorBinaryNimp();
    ~moxComposerNodeBooleanOperatorBinaryNimp() override;

    QString type() override;
    QString titleHint() override;
    // Order matters here too: true then false gives true, false then true gives false.
    void run() override;
};

#endif // MOXCOMPOSERNODEBOOLEANOPERATORBINARY_H
