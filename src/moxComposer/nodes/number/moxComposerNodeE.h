/*
 * A leaf node that registers no input, so its output never depends on other nodes; the emitter and
 * the number live in a record it owns.
 */
#ifndef MOXCOMPOSERNODEE_H
#define MOXCOMPOSERNODEE_H

// A constant: Euler's number (2.718281828459045) on its one output.

#include <moxComposer/moxComposerNodeLeaf>

class moxComposerNodeEPrivate;

class moxComposerNodeE : public moxComposerNodeLeaf
{
public:
    moxComposerNodeE();
    ~moxComposerNodeE() override;

    QString type() override;
    QString titleHint() override;
    QString outputLabelHint(int port) override;
    void run() override;

private:
    moxComposerNodeEPrivate *d;
};

#endif // MOXCOMPOSERNODEE_H
