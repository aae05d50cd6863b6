#ifndef KELVARACOMPOSERNODEPDF_H
#define KELVARACOMPOSERNODEPDF_H

// Estimates the densities of the producer's results by Monte Carlo with the implementation
// chosen for kelvaraAbstractPDF.

#include <moxComposer/moxComposerNodeLeafProcess>

class kelvaraComposerNodePDFPrivate;

class kelvaraComposerNodePDF : public moxComposerNodeLeafProcess
{
public:
    kelvaraComposerNodePDF();
    ~kelvaraComposerNodePDF() override;

    QString type() override;
    QString titleHint() override;
    QString inputLabelHint(int port) override;
    QString outputLabelHint(int port) override;
    void run() override;

    bool isAbstractProcess() const override;
    QString abstractProcessType() const override;

private:
    Q_DISABLE_COPY(kelvaraComposerNodePDF)
    kelvaraComposerNodePDFPrivate *d;
};

#endif // KELVARACOMPOSERNODEPDF_H
