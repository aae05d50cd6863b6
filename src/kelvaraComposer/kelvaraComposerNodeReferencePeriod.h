#ifndef KELVARACOMPOSERNODEREFERENCEPERIOD_H
#define KELVARACOMPOSERNODEREFERENCEPERIOD_H

// The reference period of a run, from its start and end dates and hours and its unit of time.

#include <moxComposer/moxComposerNodeLeaf>

class kelvaraComposerNodeReferencePeriodPrivate;

class kelvaraComposerNodeReferencePeriod : public moxComposerNodeLeaf
{
public:
    kelvaraComposerNodeReferencePeriod();
    ~kelvaraComposerNodeReferencePeriod() override;

    QString type() override;
    QString titleHint() override;
    QString inputLabelHint(int port) override;
    QString outputLabelHint(int port) override;
    void run() override;

private:
    Q_DISABLE_COPY(kelvaraComposerNodeReferencePeriod)
    kelvaraComposerNodeReferencePeriodPrivate *d;
};

#endif // KELVARACOMPOSERNODEREFERENCEPERIOD_H
