#ifndef LINEAR_H
#define LINEAR_H

namespace Maths {
namespace Interpolation {

// Piecewise-linear interpolation in a table of points with ascending abscissae; the first and
// last segments are extended beyond the table. The object owns copies of both arrays.
class Linear
{
public:
    Linear(int n, const double *x, const double *y);
    ~Linear();
    Linear(const Linear &) = delete;
    Linear &operator=(const Linear &) = delete;

    double value(double x0) const;
    static double value(int n, const double *x, const double *y, double x0);

private:
    int n;
    double *x;
    double *y;
};

} // namespace Interpolation
} // namespace Maths

#endif // LINEAR_H
