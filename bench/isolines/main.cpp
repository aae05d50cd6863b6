// Times the isolines of a fine sinusoid on grids of 100^2 to 800^2 cells. The sinusoid has one period
// per 10 cells along each axis, so the number of crossing segments grows with the cell count.

#include <kelvaraPlot/kelvaraIsolines>

#include <QElapsedTimer>

#include <cmath>
#include <cstdio>

namespace {

// Replaces the contents of both fields. Nodes are stored row by row, node (i, j) at index i * n +
// j, and the polygons refer to them by that index, so the two loops must keep the same order.
void mesh(int cells, Qwt3D::TripleField& nodes, Qwt3D::CellField& polygons)
{
    // One more node than cells along each axis: 100 cells need 101 x 101 = 10201 nodes.
    const unsigned n = unsigned(cells) + 1;
    nodes.clear();
    polygons.clear();
    nodes.reserve(size_t(n) * n);
    polygons.reserve(size_t(cells) * cells);
    const double k = 2.0 * M_PI / 10.0;
    for (unsigned i = 0; i < n; ++i)
        for (unsigned j = 0; j < n; ++j)
            nodes.push_back(Qwt3D::Triple(j, i, std::sin(k * j) * std::sin(k * i)));
    for (unsigned i = 0; i + 1 < n; ++i)
        for (unsigned j = 0; j + 1 < n; ++j) {
            // The corners go round the cell, so neighbours in the list share an edge. With 100
            // cells the first one is 0, 1, 102, 101.
            const unsigned c = i * n + j;
            polygons.push_back(Qwt3D::Cell{c, c + 1, c + n + 1, c + n});
        }
}

} // namespace

int main()
{
    std::printf("%8s %10s %10s %10s %12s %12s %14s\n", "cells", "segments", "polylines", "points", "segments ms",
                "chaining ms", "ns / segment");
    for (int cells : {100, 200, 300, 400, 600, 800}) {
        Qwt3D::TripleField nodes;
        Qwt3D::CellField polygons;
        mesh(cells, nodes, polygons);
        // Keeps the shortest time of three repeats for each stage, which drops delays from other
        // processes. The two minima may come from different repeats.
        double best[2] = {1e30, 1e30};
        int segmentCount = 0;
        int lineCount = 0;
        long long pointCount = 0;
        for (int repeat = 0; repeat < 3; ++repeat) {
            QElapsedTimer timer;
            timer.start();
            const QVector<kelvaraIsolines::Segment> segments = kelvaraIsolines::segments(nodes, polygons, 0, 1, 0.3);
            const double segmentMs = timer.nsecsElapsed() / 1e6;
            timer.restart();
            const QList<kelvaraIsolines::Polyline> lines = kelvaraIsolines::chain(segments);
            const double chainMs = timer.nsecsElapsed() / 1e6;
            best[0] = std::min(best[0], segmentMs);
            best[1] = std::min(best[1], chainMs);
            segmentCount = segments.size();
            lineCount = lines.size();
            // Reset in each repeat, so the total covers one set of polylines and not three.
            pointCount = 0;
            for (const kelvaraIsolines::Polyline& line : lines)
                pointCount += line.size();
        }
        // The max avoids a division by zero when no segment is found. Example: 2 ms and 1 ms for
        // 10000 segments print 300.0 ns.
        std::printf("%5d^2 %10d %10d %10lld %12.2f %12.2f %14.1f\n", cells, segmentCount, lineCount, pointCount,
                    best[0], best[1], (best[0] + best[1]) * 1e6 / std::max(1, segmentCount));
    }
    return 0;
}
