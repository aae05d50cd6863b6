#ifndef MOXCOMPOSERNODEARRAYSCALARREADER_H
#define MOXCOMPOSERNODEARRAYSCALARREADER_H

// Loads an array of reals from a spot-price text file, or from the same text given literally: a
// count line, then that many entries, each a value or an index and a value.

#include <moxComposer/moxComposerNodeLeaf>

class moxComposerNodeArrayScalarReaderPrivate;

class moxComposerNodeArrayScalarReader : public moxComposerNodeLeaf
{
public:
    moxComposerNodeArrayScalarReader();
    ~moxComposerNodeArrayScalarReader() override;

    QString type() override;
    QString titleHint() override;
    QString inputLabelHint(int port) override;
    QString outputLabelHint(int port) override;
    void run() override;

    // Each returns true when the node's array now holds the text's values; on a refusal the array
    // keeps what it held.
    bool open(const QString &text);
    bool readFile(const QString &path);
    bool readContent(const QString &text);

private:
    Q_DISABLE_COPY(moxComposerNodeArrayScalarReader)
    moxComposerNodeArrayScalarReaderPrivate *d;
};

#endif // MOXCOMPOSERNODEARRAYSCALARREADER_H
