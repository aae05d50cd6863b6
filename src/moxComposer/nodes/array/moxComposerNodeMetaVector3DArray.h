/*
 * Declares three composer leaf nodes whose data sits behind a private pointer, which keeps the
 * transmitter and container types out of this header. Each node creates its private data and its
 * ports in the constructor and does its work in run(), while type() gives the string from which
 * moxComposerFactory::create() builds the same node again.
 */
#ifndef MOXCOMPOSERNODEMETAVECTOR3DARRAY_H
#define MOXCOMPOSERNODEMETAVECTOR3DARRAY_H

// Nodes of a meta 3D-vector array, a list of arrays of 3D vectors held by value: an empty one,
// append a copy, and extract a copy.

#include <moxComposer/moxComposerNodeLeaf>

class moxComposerNodeMetaVector3DArrayPrivate;
class moxComposerNodeMetaVector3DArrayAppendPrivate;
class moxComposerNodeMetaVector3DArrayExtractorPrivate;

class moxComposerNodeMetaVector3DArray : public moxComposerNodeLeaf
{
public:
    moxComposerNodeMetaVector3DArray();
    ~moxComposerNodeMetaVector3DArray() override;

    QString type() override;
    QString titleHint() override;
    QString outputLabelHint(int port) override;
    void run() override;

private:
    // The destructor deletes d, so a copied node would delete it a second time.
    Q_DISABLE_COPY(moxComposerNodeMetaVector3DArray)
    moxComposerNodeMetaVector3DArrayPrivate *d;
};

class moxComposerNodeMetaVector3DArrayAppend : public moxComposerNodeLeaf
{
public:
    moxComposerNodeMetaVector3DArrayAppend();
    ~moxComposerNodeMetaVector3DArrayAppend() override;

    QString type() override;
    QString titleHint() override;
    QString inputLabelHint(int port) override;
    QString outputLabelHint(int port) override;
    // Works on the received list itself, not on a copy of it.
    void run() override;

private:
    Q_DISABLE_COPY(moxComposerNodeMetaVector3DArrayAppend)
    moxComposerNodeMetaVector3DArrayAppendPrivate *d;
};

class moxComposerNodeMetaVector3DArrayExtractor : public moxComposerNodeLeaf
{
public:
    moxComposerNodeMetaVector3DArrayExtractor();
    ~moxComposerNodeMetaVector3DArrayExtractor() override;

    QString type() override;
    QString titleHint() override;
    QString inputLabelHint(int port) override;
    QString outputLabelHint(int port) override;
    // A missing input leaves the output alone; an index outside the list clears it.
    void run() override;

private:
    Q_DISABLE_COPY(moxComposerNodeMetaVector3DArrayExtractor)
    moxComposerNodeMetaVector3DArrayExtractorPrivate *d;
};

#endif // MOXCOMPOSERNODEMETAVECTOR3DARRAY_H
