#ifndef KELVARACOMPOSERNODECONTROL_H
#define KELVARACOMPOSERNODECONTROL_H

// Control policy of a composition over a power array, a utility and a tax; made once.

#include <moxComposer/moxComposerNodeLeaf>

class kelvaraComposerNodeControlPrivate;

class kelvaraComposerNodeControl : public moxComposerNodeLeaf
{
public:
    kelvaraComposerNodeControl();
    ~kelvaraComposerNodeControl() override;

    QString type() override;
    QString titleHint() override;
    QString inputLabelHint(int port) override;
    QString outputLabelHint(int port) override;
    void run() override;

private:
    Q_DISABLE_COPY(kelvaraComposerNodeControl)
    kelvaraComposerNodeControlPrivate *d;
};

#endif // KELVARACOMPOSERNODECONTROL_H
