/*
 * Declares three independent leaf nodes of the same shape. Each keeps its ports and result behind
 * a pointer to a private class that is only forward declared, so this header needs no transmitter
 * includes. The constructor allocates that object, the destructor deletes it, and copying is
 * disabled because two nodes would otherwise delete the same object.
 */
#ifndef MOXCOMPOSERNODEARRAYSCALAREXTRACTOR_H
#define MOXCOMPOSERNODEARRAYSCALAREXTRACTOR_H

// Nodes that read part of an array of reals without changing it: one item, the items at a list of
// positions, and a run of consecutive items. The two array results belong to their node.

#include <moxComposer/moxComposerNodeLeaf>

class moxComposerNodeArrayScalarExtractorPrivate;
class moxComposerNodeArrayScalarExtractorSubArrayPrivate;
class moxComposerNodeArrayScalarExtractorArrayPartPrivate;

// An index outside the array yields 0.0 with a warning.
class moxComposerNodeArrayScalarExtractor : public moxComposerNodeLeaf
{
public:
    moxComposerNodeArrayScalarExtractor();
    ~moxComposerNodeArrayScalarExtractor() override;

    QString type() override;
    QString titleHint() override;
    QString inputLabelHint(int port) override;
    QString outputLabelHint(int port) override;
    void run() override;

private:
    Q_DISABLE_COPY(moxComposerNodeArrayScalarExtractor)
    moxComposerNodeArrayScalarExtractorPrivate *d;
};

// The result has one item per listed index, in list order, repeats included.
class moxComposerNodeArrayScalarExtractorSubArray : public moxComposerNodeLeaf
{
public:
    moxComposerNodeArrayScalarExtractorSubArray();
    ~moxComposerNodeArrayScalarExtractorSubArray() override;

    QString type() override;
    QString titleHint() override;
    QString inputLabelHint(int port) override;
    QString outputLabelHint(int port) override;
    void run() override;

private:
    Q_DISABLE_COPY(moxComposerNodeArrayScalarExtractorSubArray)
    moxComposerNodeArrayScalarExtractorSubArrayPrivate *d;
};

// The start is required; a missing length means up to the end of the array.
class moxComposerNodeArrayScalarExtractorArrayPart : public moxComposerNodeLeaf
{
public:
    moxComposerNodeArrayScalarExtractorArrayPart();
    ~moxComposerNodeArrayScalarExtractorArrayPart() override;

    QString type() override;
    QString titleHint() override;
    QString inputLabelHint(int port) override;
    QString outputLabelHint(int port) override;
    void run() override;

private:
    Q_DISABLE_COPY(moxComposerNodeArrayScalarExtractorArrayPart)
    moxComposerNodeArrayScalarExtractorArrayPartPrivate *d;
};

#endif // MOXCOMPOSERNODEARRAYSCALAREXTRACTOR_H
