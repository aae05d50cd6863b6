#ifndef MOXCOMPOSERNODENUMBERALMOSTEQ_H
#define MOXCOMPOSERNODENUMBERALMOSTEQ_H

// Almost-equality of two numbers: two integers must be equal; otherwise the reals may lie "eps"
// units in the last place apart. The boolean result lives in the node and the output shows it.

#include <moxComposer/moxComposerNodeLeaf>

#include <QString>

class moxComposerNodeNumberAlmosteqPrivate;
class moxComposerNodeNumberNotalmosteqPrivate;

class moxComposerNodeNumberAlmosteq : public moxComposerNodeLeaf
{
public:
    moxComposerNodeNumberAlmosteq();
    ~moxComposerNodeNumberAlmosteq() override;

    QString type() override;
    QString titleHint() override;
    QString inputLabelHint(int port) override;
    QString outputLabelHint(int port) override;
    void run() override;

private:
    Q_DISABLE_COPY(moxComposerNodeNumberAlmosteq)
    moxComposerNodeNumberAlmosteqPrivate *d;
};

// The negation of the almost-equality.
class moxComposerNodeNumberNotalmosteq : public moxComposerNodeLeaf
{
public:
    moxComposerNodeNumberNotalmosteq();
    ~moxComposerNodeNumberNotalmosteq() override;

    QString type() override;
    QString titleHint() override;
    QString inputLabelHint(int port) override;
    QString outputLabelHint(int port) override;
    void run() override;

private:
    Q_DISABLE_COPY(moxComposerNodeNumberNotalmosteq)
    moxComposerNodeNumberNotalmosteqPrivate *d;
};

#endif // MOXCOMPOSERNODENUMBERALMOSTEQ_H
