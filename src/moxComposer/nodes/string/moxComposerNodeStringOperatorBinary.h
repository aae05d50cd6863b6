#ifndef MOXCOMPOSERNODESTRINGOPERATORBINARY_H
#define MOXCOMPOSERNODESTRINGOPERATORBINARY_H

// Two strings in, one string out; both inputs are read on every run, the result lives in the
// node and the output shows it. An unconnected input changes nothing.

#include <moxComposer/moxComposerNodeLeaf>

#include <QString>

class moxComposerNodeStringOperatorBinaryPrivate;

class moxComposerNodeStringOperatorBinary : public moxComposerNodeLeaf
{
public:
    moxComposerNodeStringOperatorBinary();
    ~moxComposerNodeStringOperatorBinary() override;

    QString inputLabelHint(int port) override;
    QString outputLabelHint(int port) override;

protected:
    // Writes the result into its third argument.
    using Operation = void (*)(const QString &lhs, const QString &rhs, QString &result);
    void runOperation(Operation operation);

private:
    Q_DISABLE_COPY(moxComposerNodeStringOperatorBinary)
    moxComposerNodeStringOperatorBinaryPrivate *d;
};

// lhs followed by rhs.
class moxComposerNodeStringOperatorBinaryAppend : public moxComposerNodeStringOperatorBinary
{
public:
    moxComposerNodeStringOperatorBinaryAppend();
    ~moxComposerNodeStringOperatorBinaryAppend() override;

    QString type() override;
    QString titleHint() override;
    void run() override;
};

#endif // MOXCOMPOSERNODESTRINGOPERATORBINARY_H
