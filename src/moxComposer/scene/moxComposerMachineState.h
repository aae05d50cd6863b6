#ifndef MOXCOMPOSERMACHINESTATE_H
#define MOXCOMPOSERMACHINESTATE_H

// A state of the composer's state machine; it carries no behaviour.

#include <QState>

class moxComposerMachineStatePrivate;

class moxComposerMachineState : public QState
{
    Q_OBJECT

public:
    explicit moxComposerMachineState(QState *parent = nullptr);
    ~moxComposerMachineState() override;

private:
    moxComposerMachineStatePrivate *d;
};

#endif // MOXCOMPOSERMACHINESTATE_H
