#ifndef KELVARAISOLINES_H
#define KELVARAISOLINES_H

// Level lines of a polygon mesh: the crossing segment of every cell at one level of one coordinate,
// chained into polylines expressed in the two other coordinates.

#include <QList>
#include <QPair>
#include <QVector>

#include <qwt3d_types.h>

class kelvaraIsolines
{
public:
    // (coordinate along axis a, coordinate along axis b); axes 0 = x, 1 = y, 2 = z.
    typedef QPair<double, double> Point;
    typedef QPair<Point, Point> Segment;
    typedef QVector<Point> Polyline;

    // The polylines where the mesh crosses `level` along the axis that is neither a nor b.
    // Empty for a mesh without cells; empty, with a Warn line, for an axis outside 0..2 or a cell
    // naming a node that does not exist.
    static QList<Polyline> isolinesOf(const Qwt3D::TripleField& nodes, const Qwt3D::CellField& cells,
                                      int a, int b, double level);

    // One segment per cell with at least two crossing points, in cell order.
    static QVector<Segment> segments(const Qwt3D::TripleField& nodes, const Qwt3D::CellField& cells,
                                     int a, int b, double level);

    // Chains segments into polylines: each starts with the free segment of lowest number, run in the
    // direction of growing first coordinate, and grows at both ends with the lowest-numbered free
    // segment that has an endpoint practically equal to the current end.
    static QList<Polyline> chain(const QVector<Segment>& segments);

    // The first of 0, 1, 2 that is neither a nor b.
    static int levelAxis(int a, int b);

    // Both coordinates practically equal: u is the current end, w the segment's endpoint.
    static bool practicallyEqual(const Point& u, const Point& w);
};

#endif
