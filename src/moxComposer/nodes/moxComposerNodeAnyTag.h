#ifndef MOXCOMPOSERNODEANYTAG_H
#define MOXCOMPOSERNODEANYTAG_H

// A constant: the wildcard tag of the distributed communicators (-1) on its one output.

#include "moxComposerNodeLeaf.h"

class moxComposerNodeAnyTagPrivate;

class moxComposerNodeAnyTag : public moxComposerNodeLeaf
{
public:
    moxComposerNodeAnyTag();
    ~moxComposerNodeAnyTag() override;

    QString type() override;
    QString titleHint() override;
    QString outputLabelHint(int port) override;
    void run() override;

private:
    moxComposerNodeAnyTagPrivate *d;
};

#endif // MOXCOMPOSERNODEANYTAG_H
