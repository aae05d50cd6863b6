#ifndef KELVARACOMPOSERNODEPLOT3DISOLINES_H
#define KELVARACOMPOSERNODEPLOT3DISOLINES_H

// Isolines of the surface of a surface view at given levels, as coordinate lists with one legend each.

#include <moxComposer/moxComposerNodeLeaf>

class kelvaraComposerNodePlot3DIsolinesPrivate;

class kelvaraComposerNodePlot3DIsolines : public moxComposerNodeLeaf
{
public:
    kelvaraComposerNodePlot3DIsolines();
    ~kelvaraComposerNodePlot3DIsolines() override;

    QString type() override;
    QString titleHint() override;
    QString inputLabelHint(int port) override;
    QString outputLabelHint(int port) override;
    void run() override;

private:
    Q_DISABLE_COPY(kelvaraComposerNodePlot3DIsolines)
    kelvaraComposerNodePlot3DIsolinesPrivate *d;
};

#endif
