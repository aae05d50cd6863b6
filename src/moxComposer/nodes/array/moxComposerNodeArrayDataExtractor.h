#ifndef MOXCOMPOSERNODEARRAYDATAEXTRACTOR_H
#define MOXCOMPOSERNODEARRAYDATAEXTRACTOR_H

// Nodes that read part of a data array without changing it: one item, the items at a list of
// positions, and a run of consecutive items; the two array results are containers of the first
// input's kind that the node keeps for its life.

#include <moxComposer/moxComposerNodeLeaf>

class moxComposerNodeArrayDataExtractorPrivate;
class moxComposerNodeArrayDataExtractorSubArrayPrivate;
class moxComposerNodeArrayDataExtractorArrayPartPrivate;

class moxComposerNodeArrayDataExtractor : public moxComposerNodeLeaf
{
public:
    moxComposerNodeArrayDataExtractor();
    ~moxComposerNodeArrayDataExtractor() override;

    QString type() override;
    QString titleHint() override;
    QString inputLabelHint(int port) override;
    QString outputLabelHint(int port) override;
    void run() override;

private:
    Q_DISABLE_COPY(moxComposerNodeArrayDataExtractor)
    moxComposerNodeArrayDataExtractorPrivate *d;
};

class moxComposerNodeArrayDataExtractorSubArray : public moxComposerNodeLeaf
{
public:
    moxComposerNodeArrayDataExtractorSubArray();
    ~moxComposerNodeArrayDataExtractorSubArray() override;

    QString type() override;
    QString titleHint() override;
    QString inputLabelHint(int port) override;
    QString outputLabelHint(int port) override;
    void run() override;

private:
    Q_DISABLE_COPY(moxComposerNodeArrayDataExtractorSubArray)
    moxComposerNodeArrayDataExtractorSubArrayPrivate *d;
};

class moxComposerNodeArrayDataExtractorArrayPart : public moxComposerNodeLeaf
{
public:
    moxComposerNodeArrayDataExtractorArrayPart();
    ~moxComposerNodeArrayDataExtractorArrayPart() override;

    QString type() override;
    QString titleHint() override;
    QString inputLabelHint(int port) override;
    QString outputLabelHint(int port) override;
    void run() override;

private:
    Q_DISABLE_COPY(moxComposerNodeArrayDataExtractorArrayPart)
    moxComposerNodeArrayDataExtractorArrayPartPrivate *d;
};

#endif // MOXCOMPOSERNODEARRAYDATAEXTRACTOR_H
