#ifndef MOXCOMPOSERNODEDATA_H
#define MOXCOMPOSERNODEDATA_H

// Any framework data implementation chosen by name: its string and vector inputs become the
// object's parameters, and the updated object is published.

#include "moxComposerNodeLeafData.h"

class moxComposerNodeDataPrivate;

class moxComposerNodeData : public moxComposerNodeLeafData
{
public:
    moxComposerNodeData();
    ~moxComposerNodeData() override;

    QString type() override;
    QString titleHint() override;
    QString inputLabelHint(int port) override;
    QString outputLabelHint(int port) override;
    bool isAbstractData() const override;
    QString abstractDataType() const override;
    void run() override;

private:
    moxComposerNodeDataPrivate *d;
};

#endif // MOXCOMPOSERNODEDATA_H
