#ifndef KELVARACOMPOSERNODESTRUCTUREDGRID_H
#define KELVARACOMPOSERNODESTRUCTUREDGRID_H

// Data node of a structured grid: the dimension count and one dimension's name, point count and
// coordinates, pointing into the grid.

#include <moxComposer/moxComposerNodeLeafData>

class kelvaraComposerNodeStructuredGridPrivate;

class kelvaraComposerNodeStructuredGrid : public moxComposerNodeLeafData
{
public:
    kelvaraComposerNodeStructuredGrid();
    ~kelvaraComposerNodeStructuredGrid() override;

    bool isAbstractData() const override;
    QString abstractDataType() const override;
    QString type() override;
    QString titleHint() override;
    QString inputLabelHint(int port) override;
    QString outputLabelHint(int port) override;
    void run() override;

private:
    Q_DISABLE_COPY(kelvaraComposerNodeStructuredGrid)
    kelvaraComposerNodeStructuredGridPrivate *d;
};

#endif
