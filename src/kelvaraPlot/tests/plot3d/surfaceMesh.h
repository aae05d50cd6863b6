#ifndef KELVARAPLOT_SURFACEMESH_H
#define KELVARAPLOT_SURFACEMESH_H

// Tensor-grid meshes for the isoline tests: nodes (x[j], y[i], f(x[j], y[i])) and the quadrilateral
// cells (k, k + 1, k + nx + 1, k + nx), numbered as the 3D view numbers them.

#include <qwt3d_types.h>

#include <functional>

struct surfaceMesh
{
    Qwt3D::TripleField nodes;
    Qwt3D::CellField cells;

    surfaceMesh(const std::vector<double>& x, const std::vector<double>& y,
                const std::function<double(double, double)>& f)
    {
        const unsigned nx = unsigned(x.size());
        for (unsigned i = 0; i < y.size(); ++i)
            for (unsigned j = 0; j < nx; ++j)
                nodes.push_back(Qwt3D::Triple(x[j], y[i], f(x[j], y[i])));
        for (unsigned i = 0; i + 1 < y.size(); ++i)
            for (unsigned j = 0; j + 1 < nx; ++j) {
                const unsigned k = i * nx + j;
                cells.push_back(Qwt3D::Cell{k, k + 1, k + nx + 1, k + nx});
            }
    }

    static std::vector<double> range(double from, double to, int count)
    {
        std::vector<double> values;
        for (int i = 0; i < count; ++i)
            values.push_back(from + (to - from) * i / (count - 1));
        return values;
    }
};

#endif
