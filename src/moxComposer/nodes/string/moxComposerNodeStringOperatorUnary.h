#ifndef MOXCOMPOSERNODESTRINGOPERATORUNARY_H
#define MOXCOMPOSERNODESTRINGOPERATORUNARY_H

// One string in, one string out, the result living in the node; a family of ports and labels
// that has no member yet.

#include <moxComposer/moxComposerNodeLeaf>

#include <QString>

class moxComposerNodeStringOperatorUnaryPrivate;

class moxComposerNodeStringOperatorUnary : public moxComposerNodeLeaf
{
public:
    moxComposerNodeStringOperatorUnary();
    ~moxComposerNodeStringOperatorUnary() override;

    QString inputLabelHint(int port) override;
    QString outputLabelHint(int port) override;

private:
    Q_DISABLE_COPY(moxComposerNodeStringOperatorUnary)
    moxComposerNodeStringOperatorUnaryPrivate *d;
};

#endif // MOXCOMPOSERNODESTRINGOPERATORUNARY_H
