#ifndef KELVARACOMPOSERNODEPLOTCURVES_H
#define KELVARACOMPOSERNODEPLOTCURVES_H

// 2-D curve items from vectors, lists of vectors, plot content text or a curves text file.

#include <moxComposer/moxComposerNodeLeaf>

class kelvaraComposerNodePlotCurvesPrivate;

class kelvaraComposerNodePlotCurves : public moxComposerNodeLeaf
{
public:
    kelvaraComposerNodePlotCurves();
    ~kelvaraComposerNodePlotCurves() override;

    QString type() override;
    QString titleHint() override;
    QString inputLabelHint(int port) override;
    QString outputLabelHint(int port) override;
    void run() override;

    // Append the curves of a curves text file or of plot content text to the x and y lists; false, keeping
    // nothing, when the text or file is faulty.
    bool open(const QString &text);
    bool readContent(const QString &text);
    bool readFile(const QString &path);

private:
    Q_DISABLE_COPY(kelvaraComposerNodePlotCurves)
    kelvaraComposerNodePlotCurvesPrivate *d;
};

#endif
