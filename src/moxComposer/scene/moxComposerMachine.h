#ifndef MOXCOMPOSERMACHINE_H
#define MOXCOMPOSERMACHINE_H

// The state machine that the composer widget creates and hands to the scene; it carries no behaviour.

#include <QStateMachine>

class moxComposerMachinePrivate;

class moxComposerMachine : public QStateMachine
{
    Q_OBJECT

public:
    explicit moxComposerMachine(QObject *parent = nullptr);
    ~moxComposerMachine() override;

private:
    moxComposerMachinePrivate *d;
};

#endif // MOXCOMPOSERMACHINE_H
