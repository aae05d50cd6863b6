#ifndef MOXCOMPOSERNODEANYSOURCE_H
#define MOXCOMPOSERNODEANYSOURCE_H

// A constant: the wildcard source of the distributed communicators (-1) on its one output.

#include "moxComposerNodeLeaf.h"

class moxComposerNodeAnySourcePrivate;

class moxComposerNodeAnySource : public moxComposerNodeLeaf
{
public:
    moxComposerNodeAnySource();
    ~moxComposerNodeAnySource() override;

    QString type() override;
    QString titleHint() override;
    QString outputLabelHint(int port) override;
    void run() override;

private:
    moxComposerNodeAnySourcePrivate *d;
};

#endif // MOXCOMPOSERNODEANYSOURCE_H
