#ifndef KELVARACOMPOSERNODESIMULATECONTROLPATH_H
#define KELVARACOMPOSERNODESIMULATECONTROLPATH_H

// Simulates the producer's control, emission and wealth paths over a spot path with the
// implementation chosen for kelvaraAbstractSimulateControlPath.

#include <moxComposer/moxComposerNodeLeafProcess>

class kelvaraComposerNodeSimulateControlPathPrivate;

class kelvaraComposerNodeSimulateControlPath : public moxComposerNodeLeafProcess
{
public:
    kelvaraComposerNodeSimulateControlPath();
    ~kelvaraComposerNodeSimulateControlPath() override;

    QString type() override;
    QString titleHint() override;
    QString inputLabelHint(int port) override;
    QString outputLabelHint(int port) override;
    void run() override;

    bool isAbstractProcess() const override;
    QString abstractProcessType() const override;

private:
    Q_DISABLE_COPY(kelvaraComposerNodeSimulateControlPath)
    kelvaraComposerNodeSimulateControlPathPrivate *d;
};

#endif // KELVARACOMPOSERNODESIMULATECONTROLPATH_H
