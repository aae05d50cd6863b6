#ifndef KELVARAPLOT3DVIEW_P_H
#define KELVARAPLOT3DVIEW_P_H

#include "kelvaraIsolines.h"
#include "kelvaraPlot3DView.h"

#include <moxContainer/moxContainerVector>

#include <QColor>
#include <QList>
#include <QString>

#include <qwt3d_surfaceplot.h>

// The plot widget itself, with the view's data pointers and what the plot library does not hand back.
class kelvaraPlot3DViewPrivate : public Qwt3D::SurfacePlot
{
public:
    explicit kelvaraPlot3DViewPrivate(QWidget* parent) : Qwt3D::SurfacePlot(parent) {}

    // The data's hull, but a flat surface gets a small z range around its value, so that it is drawn and
    // coloured as a plane and its z axis has room for its numbers.
    void calculateHull() override;

    // The axes around the hull, as loading data sets them.
    void resetCoordinates() { createCoordinateSystem(); }

    // Level lines over the mesh loaded by the last setData.
    QList<kelvaraIsolines::Polyline> isolinesOf(int a, int b, double level) const
    {
        return kelvaraIsolines::isolinesOf(meshNodes, meshCells, a, b, level);
    }

    // Copies of the data last drawn, so that readers after a run (isolines, indifference price,
    // content) never see containers their owners changed or freed.
    moxContainerVector<double> x;
    moxContainerVector<double> y;
    moxContainerVector<double> z;
    bool keepsData = false;
    long long xCount = 0;
    long long yCount = 0;
    long long zCount = 0;
    bool legendVisible = true;
    QColor background = Qt::white;
    QColor foreground = Qt::black;

    // Kept here because the plot library has no getters for them.
    QString titleText;
    int titleFontSize = 0;
    QString axisTitles[3];
    QString legendTitleText;
    int legendFontSize = 0;
    kelvaraPlot3DView::LegendOrientation orientation = kelvaraPlot3DView::Vertical;

    // The mesh given to the surface by the last setData: the grid sampled to at most meshLines lines
    // along x and along y (every k-th line, the first and the last kept), the data kept whole above.
    Qwt3D::TripleField meshNodes;
    Qwt3D::CellField meshCells;
    bool meshSampled = false;

    // Builds of the surface's display list, and whether the last one drew the current mesh; update()
    // builds only when it did not. setData of the mesh already loaded builds nothing.
    int builds = 0;
    bool built = false;

    // Parent of a plot created without one; deleted with the view.
    QWidget* hiddenParent = nullptr;

protected:
    void createData() override
    {
        ++builds;
        built = true;
        Qwt3D::SurfacePlot::createData();
    }
};

#endif
