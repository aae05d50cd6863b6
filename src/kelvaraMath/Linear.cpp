/*
 * Copies a table of points into owned arrays and evaluates the line through the two points around
 * a query. The static form builds a temporary table and asks that one.
 */
#include "Linear.h"

#include <algorithm>
#include <limits>

namespace Maths {
namespace Interpolation {

Linear::Linear(int n, const double *x, const double *y)
    : n(n > 0 && x && y ? n : 0), x(new double[this->n > 0 ? this->n : 1]),
      y(new double[this->n > 0 ? this->n : 1])
{
    if (this->n > 0) {
        std::copy(x, x + this->n, this->x);
        std::copy(y, y + this->n, this->y);
    }
}

Linear::~Linear()
{
    delete[] x;
    delete[] y;
}

double Linear::value(double x0) const
{
    // A table of one point is constant; an empty table has no value.
    if (n == 0)
        return std::numeric_limits<double>::quiet_NaN();
    if (n == 1)
        return y[0];
    int k = 1;
    // The bound n - 1 keeps the last segment for larger queries: with x = {0, 1, 3}, x0 = 4 stops
    // at k = 2.
    while (x0 > x[k] && k < n - 1)
        ++k;
    return y[k - 1] + (y[k] - y[k - 1]) * (x0 - x[k - 1]) / (x[k] - x[k - 1]);
}

double Linear::value(int n, const double *x, const double *y, double x0)
{
    const Linear table(n, x, y);
    return table.value(x0);
}

} // namespace Interpolation
} // namespace Maths
