#ifndef MOXCOMPOSERNODEPROCESS_H
#define MOXCOMPOSERNODEPROCESS_H

// Any framework process chosen by name: its inputs become the process's file, parameters and
// inputs; it runs, and its result, first real output and output data are published.

#include "moxComposerNodeLeafProcess.h"

class moxComposerNodeProcessPrivate;

class moxComposerNodeProcess : public moxComposerNodeLeafProcess
{
public:
    moxComposerNodeProcess();
    ~moxComposerNodeProcess() override;

    QString type() override;
    QString titleHint() override;
    QString inputLabelHint(int port) override;
    QString outputLabelHint(int port) override;
    bool isAbstractProcess() const override;
    QString abstractProcessType() const override;
    void run() override;

private:
    moxComposerNodeProcessPrivate *d;
};

#endif // MOXCOMPOSERNODEPROCESS_H
