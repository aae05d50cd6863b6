#ifndef KELVARACOMPOSERNODEPLOTTIMECONDITION_H
#define KELVARACOMPOSERNODEPLOTTIMECONDITION_H

// Whether the current time step of a time loop is plotted: the step itself every p-th step and at the
// last one, -1 otherwise.

#include <moxComposer/moxComposerNodeLeaf>

class kelvaraComposerNodePlotTimeConditionPrivate;

class kelvaraComposerNodePlotTimeCondition : public moxComposerNodeLeaf
{
public:
    kelvaraComposerNodePlotTimeCondition();
    ~kelvaraComposerNodePlotTimeCondition() override;

    QString type() override;
    QString titleHint() override;
    QString inputLabelHint(int port) override;
    QString outputLabelHint(int port) override;
    void run() override;

private:
    Q_DISABLE_COPY(kelvaraComposerNodePlotTimeCondition)
    kelvaraComposerNodePlotTimeConditionPrivate *d;
};

#endif
