/*
 * Declares a common base with the ports and the run sequence, and two small nodes on top of it
 * that differ in their names and in the operation they pass to runOperation from run.
 */
#ifndef MOXCOMPOSERNODEARRAYDATAOPERATORMODIFIERALL_H
#define MOXCOMPOSERNODEARRAYDATAOPERATORMODIFIERALL_H

// Nodes that add one item to the data array they receive and pass that same container on: append
// and prepend.

#include <moxComposer/moxComposerNodeLeaf>

class QVariant;
class moxAbstractContainerWrapper;
class moxComposerNodeArrayDataOperatorModifierAllPrivate;

// Leaves type, titleHint and run to the derived nodes. Its private part is out of their reach, so
// they get at the array and the item only through the arguments of their operation.
class moxComposerNodeArrayDataOperatorModifierAll : public moxComposerNodeLeaf
{
public:
    moxComposerNodeArrayDataOperatorModifierAll();
    ~moxComposerNodeArrayDataOperatorModifierAll() override;

    QString inputLabelHint(int port) override;
    QString outputLabelHint(int port) override;

protected:
    // A plain function pointer, so a lambda given for it must have no captures. The array comes as
    // a reference because runOperation has already ruled out null.
    typedef void (*Operation)(moxAbstractContainerWrapper &array, const QVariant &item);
    // One run: the input tests, then the operation.
    void runOperation(Operation operation);

private:
    // The destructor deletes d, so a copied node would lead to the same private part being deleted
    // twice.
    Q_DISABLE_COPY(moxComposerNodeArrayDataOperatorModifierAll)
    moxComposerNodeArrayDataOperatorModifierAllPrivate *d;
};

class moxComposerNodeArrayDataOperatorAppend : public moxComposerNodeArrayDataOperatorModifierAll
{
public:
    moxComposerNodeArrayDataOperatorAppend();
    ~moxComposerNodeArrayDataOperatorAppend() override;

    QString type() override;
    QString titleHint() override;
    void run() override;
};

class moxComposerNodeArrayDataOperatorPrepend : public moxComposerNodeArrayDataOperatorModifierAll
{
public:
    moxComposerNodeArrayDataOperatorPrepend();
    ~moxComposerNodeArrayDataOperatorPrepend() override;

    QString type() override;
    QString titleHint() override;
    void run() override;
};

#endif // MOXCOMPOSERNODEARRAYDATAOPERATORMODIFIERALL_H
