/*
 * Declares a leaf node with two inputs, the lists and an index, and one output, the chosen list.
 */
#ifndef KELVARACOMPOSERNODESTRUCTUREDGRIDINDEXESEXTRACTOR_H
#define KELVARACOMPOSERNODESTRUCTUREDGRIDINDEXESEXTRACTOR_H

// One point-id list out of a list of lists.

#include <moxComposer/moxComposerNodeLeaf>

class kelvaraComposerNodeStructuredGridIndexesExtractorPrivate;

class kelvaraComposerNodeStructuredGridIndexesExtractor : public moxComposerNodeLeaf
{
public:
    kelvaraComposerNodeStructuredGridIndexesExtractor();
    ~kelvaraComposerNodeStructuredGridIndexesExtractor() override;

    QString type() override;
    QString titleHint() override;
    QString inputLabelHint(int port) override;
    QString outputLabelHint(int port) override;
    // Leaves the emitter as it was when an input is missing or the index is out of range.
    void run() override;

private:
    // The node owns d through a plain pointer, so a copy would delete it twice.
    Q_DISABLE_COPY(kelvaraComposerNodeStructuredGridIndexesExtractor)
    kelvaraComposerNodeStructuredGridIndexesExtractorPrivate *d;
};

#endif
