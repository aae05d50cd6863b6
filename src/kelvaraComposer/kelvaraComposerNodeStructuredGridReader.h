/*
 * Declares a leaf process node with a file name as input and a grid as output; the node owns both
 * the grid and the reader behind d.
 */
#ifndef KELVARACOMPOSERNODESTRUCTUREDGRIDREADER_H
#define KELVARACOMPOSERNODESTRUCTUREDGRIDREADER_H

// A structured grid read from a grid text file through the data factory's reader.

#include <moxComposer/moxComposerNodeLeafProcess>

class kelvaraComposerNodeStructuredGridReaderPrivate;

class kelvaraComposerNodeStructuredGridReader : public moxComposerNodeLeafProcess
{
public:
    kelvaraComposerNodeStructuredGridReader();
    ~kelvaraComposerNodeStructuredGridReader() override;

    bool isAbstractProcess() const override;
    QString abstractProcessType() const override;
    QString type() override;
    QString titleHint() override;
    QString inputLabelHint(int port) override;
    QString outputLabelHint(int port) override;
    // Each run with a file name reads the file again, even when the name has not changed.
    void run() override;

private:
    // A copy would share d, and with it the grid and reader that the destructor deletes.
    Q_DISABLE_COPY(kelvaraComposerNodeStructuredGridReader)
    kelvaraComposerNodeStructuredGridReaderPrivate *d;
};

#endif
