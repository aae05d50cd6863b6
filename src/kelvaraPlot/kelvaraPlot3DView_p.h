#ifndef KELVARAPLOT3DVIEW_P_H
#define KELVARAPLOT3DVIEW_P_H

#include "kelvaraIsolines.h"
#include "kelvaraPlot3DView.h"

#include <moxContainer/moxContainerVector>

#include <QColor>
#include <QList>
#include <QString>

#include <qwt3d_scale.h>
#include <qwt3d_surfaceplot.h>

// The value (z) axis's numbers, without the one at the bottom of the box: that corner is where the spot
// axis writes its far number, and the two ran together ("150" over "20").
class kelvaraValueScale : public Qwt3D::LinearScale
{
public:
    // The number written at major tic idx, after the scale has been computed for start to stop.
    QString number(double start, double stop, int majors, unsigned int idx)
    {
        setLimits(start, stop);
        setMajors(majors);
        double a, b;
        autoscale(a, b, start, stop, majors);
        setMajorLimits(a, b);
        calculate();
        return ticLabel(idx);
    }

protected:
    QString ticLabel(unsigned int idx) const override
    {
        // A major within a twentieth of the range from the start stands at the bottom corner.
        if (idx == 0 && !majors_p.empty() && majors_p[0] - start_p <= (stop_p - start_p) / 20)
            return QString();
        return Qwt3D::LinearScale::ticLabel(idx);
    }
    Qwt3D::Scale* clone() const override { return new kelvaraValueScale(*this); }
};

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
