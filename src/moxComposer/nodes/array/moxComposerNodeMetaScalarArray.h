/*
 * Declares four nodes meant to be chained: the first supplies the list, and the others take a list
 * on their first port. Append and replace send that list on, so they can follow one another, while
 * the extractor leaves the chain with a single array of reals. Each node keeps its ports in a
 * private object that it creates and deletes.
 */
#ifndef MOXCOMPOSERNODEMETASCALARARRAY_H
#define MOXCOMPOSERNODEMETASCALARARRAY_H

// Nodes of a meta scalar array, a list of references to arrays of reals that owns none of them:
// an empty one, append, extract, and one value written into every listed array at a position.

#include <moxComposer/moxComposerNodeLeaf>

class moxComposerNodeMetaScalarArrayPrivate;
class moxComposerNodeMetaScalarArrayAppendPrivate;
class moxComposerNodeMetaScalarArrayExtractorPrivate;
class moxComposerNodeMetaScalarArrayReplacePrivate;

// Has no input port; its list lives inside the private object and goes when the node is destroyed.
class moxComposerNodeMetaScalarArray : public moxComposerNodeLeaf
{
public:
    moxComposerNodeMetaScalarArray();
    ~moxComposerNodeMetaScalarArray() override;

    QString type() override;
    QString titleHint() override;
    QString outputLabelHint(int port) override;
    void run() override;

private:
    // A copy would share d, and both destructors would delete it.
    Q_DISABLE_COPY(moxComposerNodeMetaScalarArray)
    moxComposerNodeMetaScalarArrayPrivate *d;
};

class moxComposerNodeMetaScalarArrayAppend : public moxComposerNodeLeaf
{
public:
    moxComposerNodeMetaScalarArrayAppend();
    ~moxComposerNodeMetaScalarArrayAppend() override;

    QString type() override;
    QString titleHint() override;
    QString inputLabelHint(int port) override;
    QString outputLabelHint(int port) override;
    void run() override;

private:
    Q_DISABLE_COPY(moxComposerNodeMetaScalarArrayAppend)
    moxComposerNodeMetaScalarArrayAppendPrivate *d;
};

// Emits a reference to the listed array, not a duplicate of its values.
class moxComposerNodeMetaScalarArrayExtractor : public moxComposerNodeLeaf
{
public:
    moxComposerNodeMetaScalarArrayExtractor();
    ~moxComposerNodeMetaScalarArrayExtractor() override;

    QString type() override;
    QString titleHint() override;
    QString inputLabelHint(int port) override;
    QString outputLabelHint(int port) override;
    void run() override;

private:
    Q_DISABLE_COPY(moxComposerNodeMetaScalarArrayExtractor)
    moxComposerNodeMetaScalarArrayExtractorPrivate *d;
};

// Writes into the listed arrays, not into the list: the pointers and their order stay the same.
class moxComposerNodeMetaScalarArrayReplace : public moxComposerNodeLeaf
{
public:
    moxComposerNodeMetaScalarArrayReplace();
    ~moxComposerNodeMetaScalarArrayReplace() override;

    QString type() override;
    QString titleHint() override;
    QString inputLabelHint(int port) override;
    QString outputLabelHint(int port) override;
    void run() override;

private:
    Q_DISABLE_COPY(moxComposerNodeMetaScalarArrayReplace)
    moxComposerNodeMetaScalarArrayReplacePrivate *d;
};

#endif // MOXCOMPOSERNODEMETASCALARARRAY_H
