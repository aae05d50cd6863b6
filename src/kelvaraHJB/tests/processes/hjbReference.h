#ifndef HJBREFERENCE_H
#define HJBREFERENCE_H

// The HJB rows written out from their formulas, independently of the plugins, for one plant park
// and a spot model given by its drift and diffusion at the point.

#include <QVector>

#include <cmath>

struct ReferencePlant
{
    double capacity, cost, rate;
};

struct ReferenceModel
{
    QVector<ReferencePlant> plants;
    double tau = 0, gamma = 0, qOtc = 0, pOtc = 0;

    // Bang-bang optimal control: a plant runs when r p - gamma q (S - c) < 0.
    QVector<double> control(double S, double p, double q) const
    {
        QVector<double> u;
        for (const ReferencePlant &plant : plants)
            u << (plant.rate * p - gamma * q * (S - plant.cost) < 0 ? plant.capacity : 0.0);
        return u;
    }
    double emission(const QVector<double> &u) const
    {
        double e = 0;
        for (int i = 0; i < u.size(); ++i)
            e += plants[i].rate * u[i];
        return e;
    }
    double wealthDrift(double S, const QVector<double> &u) const
    {
        double total = 0, cost = 0;
        for (int i = 0; i < u.size(); ++i) {
            total += u[i];
            cost += plants[i].cost * u[i];
        }
        return S * (total - qOtc) + qOtc * pOtc - cost;
    }
};

struct ReferenceRow
{
    double cW, cE, cS, cN, r, diagonal;
};

inline ReferenceRow referenceRow(const ReferenceModel &m, double S, double mu, double d, double p, double q,
                                 double h0, double h1)
{
    const QVector<double> u = m.control(S, p, q);
    ReferenceRow row;
    row.cW = 0;
    row.cE = m.emission(u) / h0;
    const double centre = d / (h1 * h1);
    row.cS = centre - 0.5 * mu / h1;
    row.cN = centre + 0.5 * mu / h1;
    if (mu < 0 && row.cN < 0) {
        row.cS = centre - mu / h1;
        row.cN = centre;
    } else if (mu >= 0 && row.cS < 0) {
        row.cS = centre;
        row.cN = centre + mu / h1;
    }
    row.r = m.gamma * m.wealthDrift(S, u);
    row.diagonal = -(row.cW + row.cE + row.cS + row.cN + row.r);
    return row;
}

// Solves a dense system by Gaussian elimination with partial pivoting.
inline QVector<double> denseSolve(QVector<QVector<double>> a, QVector<double> b)
{
    const int n = b.size();
    for (int col = 0; col < n; ++col) {
        int pivot = col;
        for (int r = col + 1; r < n; ++r)
            if (std::fabs(a[r][col]) > std::fabs(a[pivot][col]))
                pivot = r;
        std::swap(a[col], a[pivot]);
        std::swap(b[col], b[pivot]);
        for (int r = col + 1; r < n; ++r) {
            const double f = a[r][col] / a[col][col];
            for (int c = col; c < n; ++c)
                a[r][c] -= f * a[col][c];
            b[r] -= f * b[col];
        }
    }
    QVector<double> x(n);
    for (int r = n - 1; r >= 0; --r) {
        double s = b[r];
        for (int c = r + 1; c < n; ++c)
            s -= a[r][c] * x[c];
        x[r] = s / a[r][r];
    }
    return x;
}

#endif
