#ifndef KELVARACOMPOSERNODEPLOTHISTOGRAM_H
#define KELVARACOMPOSERNODEPLOTHISTOGRAM_H

// A histogram item from bin centres and heights: bins meet halfway between neighbouring centres.

#include <moxComposer/moxComposerNodeLeaf>

class kelvaraComposerNodePlotHistogramPrivate;

class kelvaraComposerNodePlotHistogram : public moxComposerNodeLeaf
{
public:
    kelvaraComposerNodePlotHistogram();
    ~kelvaraComposerNodePlotHistogram() override;

    QString type() override;
    QString titleHint() override;
    QString inputLabelHint(int port) override;
    QString outputLabelHint(int port) override;
    void run() override;

private:
    Q_DISABLE_COPY(kelvaraComposerNodePlotHistogram)
    kelvaraComposerNodePlotHistogramPrivate *d;
};

#endif
