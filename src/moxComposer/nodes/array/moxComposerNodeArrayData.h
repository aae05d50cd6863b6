#ifndef MOXCOMPOSERNODEARRAYDATA_H
#define MOXCOMPOSERNODEARRAYDATA_H

// An array of arbitrary values (one QVariant per item): a connected array passed on, or an array of
// its own of a given size filled with one item; its size output shows the size it kept.

#include <moxComposer/moxComposerNodeLeaf>

class moxComposerNodeArrayDataPrivate;

class moxComposerNodeArrayData : public moxComposerNodeLeaf
{
public:
    moxComposerNodeArrayData();
    ~moxComposerNodeArrayData() override;

    QString type() override;
    QString titleHint() override;
    QString inputLabelHint(int port) override;
    QString outputLabelHint(int port) override;
    void run() override;

private:
    Q_DISABLE_COPY(moxComposerNodeArrayData)
    moxComposerNodeArrayDataPrivate *d;
};

#endif // MOXCOMPOSERNODEARRAYDATA_H
