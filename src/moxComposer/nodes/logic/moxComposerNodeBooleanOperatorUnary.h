#ifndef MOXCOMPOSERNODEBOOLEANOPERATORUNARY_H
#define MOXCOMPOSERNODEBOOLEANOPERATORUNARY_H

// One boolean in, one out; the result lives in the node and the output shows it. An
// unconnected input changes nothing.

#include <moxComposer/moxComposerNodeLeaf>

#include <QString>

class moxComposerNodeBooleanOperatorUnaryPrivate;

class moxComposerNodeBooleanOperatorUnary : public moxComposerNodeLeaf
{
public:
    moxComposerNodeBooleanOperatorUnary();
    ~moxComposerNodeBooleanOperatorUnary() override;

    QString inputLabelHint(int port) override;
    QString outputLabelHint(int port) override;

protected:
    using Operation = bool (*)(bool value);
    void runOperation(Operation operation);

private:
    Q_DISABLE_COPY(moxComposerNodeBooleanOperatorUnary)
    moxComposerNodeBooleanOperatorUnaryPrivate *d;
};

// The negation.
class moxComposerNodeBooleanOperatorUnaryNot : public moxComposerNodeBooleanOperatorUnary
{
public:
    moxComposerNodeBooleanOperatorUnaryNot();
    ~moxComposerNodeBooleanOperatorUnaryNot() override;

    QString type() override;
    QString titleHint() override;
    void run() override;
};

#endif // MOXCOMPOSERNODEBOOLEANOPERATORUNARY_H
