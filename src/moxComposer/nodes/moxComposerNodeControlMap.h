#ifndef MOXCOMPOSERNODECONTROLMAP_H
#define MOXCOMPOSERNODECONTROLMAP_H

// Like For Each, and collects what the body puts on "newitem" in each run into a new container
// of the same kind, carried by the footer's "container" (the node keeps and deletes it).

#include "moxComposerNodeControl.h"

class moxComposerNodeControlMapPrivate;

class moxComposerNodeControlMap : public moxComposerNodeControl
{
public:
    moxComposerNodeControlMap();
    ~moxComposerNodeControlMap() override;

    QString type() override;
    QString titleHint() override;
    int blockCount() override;
    moxComposerNodeLeaf *header() override;
    moxComposerNodeLeaf *footer() override;
    moxComposerNodeComposite *block(int i) override;
    void setInputs() override;
    void setOutputs() override;
    void setVariables() override;
    int selectBranch() override;
    void begin() override;
    void end() override;

private:
    moxComposerNodeControlMapPrivate *d;
};

#endif // MOXCOMPOSERNODECONTROLMAP_H
