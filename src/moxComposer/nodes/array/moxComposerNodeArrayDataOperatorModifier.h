#ifndef MOXCOMPOSERNODEARRAYDATAOPERATORMODIFIER_H
#define MOXCOMPOSERNODEARRAYDATAOPERATORMODIFIER_H

// Nodes that change one item of the data array they receive, at a position, and pass that same
// container on: insert and set.

#include <moxComposer/moxComposerNodeLeaf>

class QVariant;
class moxAbstractContainerWrapper;
class moxComposerNodeArrayDataOperatorModifierPrivate;

class moxComposerNodeArrayDataOperatorModifier : public moxComposerNodeLeaf
{
public:
    moxComposerNodeArrayDataOperatorModifier();
    ~moxComposerNodeArrayDataOperatorModifier() override;

    QString inputLabelHint(int port) override;
    QString outputLabelHint(int port) override;

protected:
    typedef void (*Operation)(moxAbstractContainerWrapper &array, const QVariant &item, long long index);
    // One run: the input tests, the position test, then the operation.
    void runOperation(Operation operation);

private:
    Q_DISABLE_COPY(moxComposerNodeArrayDataOperatorModifier)
    moxComposerNodeArrayDataOperatorModifierPrivate *d;
};

class moxComposerNodeArrayDataOperatorInsert : public moxComposerNodeArrayDataOperatorModifier
{
public:
    moxComposerNodeArrayDataOperatorInsert();
    ~moxComposerNodeArrayDataOperatorInsert() override;

    QString type() override;
    QString titleHint() override;
    void run() override;
};

class moxComposerNodeArrayDataOperatorSet : public moxComposerNodeArrayDataOperatorModifier
{
public:
    moxComposerNodeArrayDataOperatorSet();
    ~moxComposerNodeArrayDataOperatorSet() override;

    QString type() override;
    QString titleHint() override;
    void run() override;
};

#endif // MOXCOMPOSERNODEARRAYDATAOPERATORMODIFIER_H
