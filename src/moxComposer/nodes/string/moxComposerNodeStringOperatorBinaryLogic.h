#ifndef MOXCOMPOSERNODESTRINGOPERATORBINARYLOGIC_H
#define MOXCOMPOSERNODESTRINGOPERATORBINARYLOGIC_H

// Two strings in, one boolean out; both inputs are read on every run, the result lives in the
// node and the output shows it. An unconnected input changes nothing.

#include <moxComposer/moxComposerNodeLeaf>

#include <QString>

class moxComposerNodeStringOperatorBinaryLogicPrivate;

class moxComposerNodeStringOperatorBinaryLogic : public moxComposerNodeLeaf
{
public:
    moxComposerNodeStringOperatorBinaryLogic();
    ~moxComposerNodeStringOperatorBinaryLogic() override;

    QString inputLabelHint(int port) override;
    QString outputLabelHint(int port) override;

protected:
    using Operation = bool (*)(const QString &lhs, const QString &rhs);
    void runOperation(Operation operation);

private:
    Q_DISABLE_COPY(moxComposerNodeStringOperatorBinaryLogic)
    moxComposerNodeStringOperatorBinaryLogicPrivate *d;
};

// The same UTF-16 code units, case included.
class moxComposerNodeStringOperatorBinaryLogicEquality : public moxComposerNodeStringOperatorBinaryLogic
{
public:
    moxComposerNodeStringOperatorBinaryLogicEquality();
    ~moxComposerNodeStringOperatorBinaryLogicEquality() override;

    QString type() override;
    QString titleHint() override;
    void run() override;
};

#endif // MOXCOMPOSERNODESTRINGOPERATORBINARYLOGIC_H
