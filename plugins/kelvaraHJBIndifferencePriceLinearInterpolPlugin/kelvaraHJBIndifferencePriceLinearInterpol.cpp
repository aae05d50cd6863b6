/*
 * Derives prices from a value function z sampled over emission and spot and held by a
 * kelvaraPlot3DView. For emission e and quota q the price is log(z(e) / z(e - q)) / (gamma * q),
 * where z(e - q) is interpolated linearly along emission. update() checks the view, the axis, the
 * quota and the elasticity before it touches the outputs, then drops the low emissions whose
 * reduced value would fall off the axis and computes the remaining columns in parallel.
 */
#include "kelvaraHJBIndifferencePriceLinearInterpol.h"
#include "kelvaraHJBIndifferencePriceLinearInterpol_p.h"

#include <kelvaraHJB/kelvaraHJBParallel>
#include <kelvaraPlot/kelvaraPlot3DView>
#include <moxCore/moxAbstractProcessFactory>
#include <moxLog/moxLog>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Emission columns per thread below which the prices are computed on one thread (each column holds a
// value per spot point).
const long long columnsPerPart = 16;

// An existing vector of the right size is reused, so its pointer stays valid across updates.
void prepare(moxContainerVector<double> *&vector, long long count)
{
    // The pointer is taken by reference so that a new vector lands in the caller's field. Element
    // pointers must be fetched after this call, since a resize can move them.
    if (!vector)
        vector = new moxContainerVector<double>(count);
    else if (vector->count() != count)
        vector->resize(count);
}

// Returns 1 so that a check in update() can log and leave in one statement.
int refuse(const QString &problem)
{
    moxError().noquote() << QStringLiteral("kelvaraHJBIndifferencePriceLinearInterpol: %1").arg(problem);
    return 1;
}

} // namespace

kelvaraHJBIndifferencePriceLinearInterpol::kelvaraHJBIndifferencePriceLinearInterpol()
    : kelvaraHJBAbstractIndifferencePrice(*new kelvaraHJBIndifferencePriceLinearInterpolPrivate, nullptr)
{
}

// The copy takes the process part only; its fields start at their initial values.
kelvaraHJBIndifferencePriceLinearInterpol::kelvaraHJBIndifferencePriceLinearInterpol(
    const kelvaraHJBIndifferencePriceLinearInterpol &other)
    : kelvaraHJBAbstractIndifferencePrice(*new kelvaraHJBIndifferencePriceLinearInterpolPrivate, other)
{
}

kelvaraHJBIndifferencePriceLinearInterpol::~kelvaraHJBIndifferencePriceLinearInterpol() = default;

QString kelvaraHJBIndifferencePriceLinearInterpol::identifier() const
{
    return QStringLiteral("kelvaraHJBIndifferencePriceLinearInterpol");
}

void kelvaraHJBIndifferencePriceLinearInterpol::setView(const moxAbstractView *view)
{
    d_func()->view = view;
}

void kelvaraHJBIndifferencePriceLinearInterpol::setQuota(const double &quota)
{
    d_func()->quota = quota;
}

void kelvaraHJBIndifferencePriceLinearInterpol::setElasticityOfTheUtilityFunction(const double &elasticity)
{
    d_func()->elasticity = elasticity;
}

moxContainerVector<double> *kelvaraHJBIndifferencePriceLinearInterpol::emissionVector() const
{
    return d_func()->emission;
}

// After update() this is the view's own axis vector, so it must not be modified through this
// pointer or used once the view's data is gone.
moxContainerVector<double> *kelvaraHJBIndifferencePriceLinearInterpol::spotVector() const
{
    return d_func()->spot;
}

moxContainerVector<double> *kelvaraHJBIndifferencePriceLinearInterpol::indifferencePrice() const
{
    return d_func()->price;
}

int kelvaraHJBIndifferencePriceLinearInterpol::update()
{
    kelvaraHJBIndifferencePriceLinearInterpolPrivate *d = d_func();
    // The cast yields null both for a missing view and for one of another type; the message tells
    // them apart.
    const kelvaraPlot3DView *view = qobject_cast<const kelvaraPlot3DView *>(d->view);
    if (!view)
        return refuse(d->view ? QStringLiteral("the view is a %1, not a kelvaraPlot3DView").arg(d->view->identifier())
                              : QStringLiteral("no view is set"));
    const moxContainerVector<double> *x = view->dataX();
    const moxContainerVector<double> *y = view->dataY();
    const moxContainerVector<double> *z = view->dataZ();
    if (!x || !y || !z)
        return refuse(QStringLiteral("the view holds no data"));
    const long long nx = x->count();
    const long long ny = y->count();
    if (nx < 2)
        return refuse(QStringLiteral("the emission axis has %1 point(s); two at least are needed").arg(nx));
    if (z->count() < nx * ny)
        return refuse(QStringLiteral("%1 values for a grid of %2 x %3 points").arg(z->count()).arg(nx).arg(ny));
    for (long long i = 1; i < nx; ++i) {
        // The negated test also refuses equal neighbours and NaN. Strict increase keeps the cell
        // widths, which are divisors below, above 0.
        if (!(x->at(i) > x->at(i - 1)))
            return refuse(QStringLiteral("the emission axis does not increase at index %1").arg(i));
    }
    const double q = d->quota;
    const double gamma = d->elasticity;
    if (!(q > 0.0) || !std::isfinite(q))
        return refuse(QStringLiteral("the quota must be positive, got %1").arg(q));
    // gamma divides the logarithm, so 0 is refused, while a negative value is accepted.
    if (gamma == 0.0 || !std::isfinite(gamma))
        return refuse(QStringLiteral("the elasticity must be finite and not 0, got %1").arg(gamma));

    const double x0 = x->at(0);
    const double hx = x->at(1) - x0;
    long long m = 0;
    // Finds the first emission that can be lowered by q without leaving the axis. For the axis 0,
    // 1, 2, 3 and q = 1.5, m is 2 and two columns remain; if q exceeds the axis length, m reaches
    // nx and the outputs are empty.
    while (m < nx && !(x->at(m) - q >= x0))
        ++m;
    const long long n = nx - m;

    prepare(d->price, n * ny);
    prepare(d->emission, n);
    // The view hands its vectors out read-only; the interface returns the spot axis as it is.
    d->spot = const_cast<moxContainerVector<double> *>(y);

    // Each column of prices is computed by one thread as on one: the same bits on any thread count.
    double *emission = d->emission->data();
    double *price = d->price->data();
    const int parts = kelvaraHJBParallel::parts(n, columnsPerPart);
    // Each part has its own counter, so threads do not update a shared one; at least one slot
    // exists even for no parts.
    std::vector<long long> undefinedOf(std::size_t(std::max(parts, 1)), 0);
    kelvaraHJBParallel::forParts(n, parts, [&](long long begin, long long end, int part) {
        long long undefined = 0;
        for (long long i = begin; i < end; ++i) {
            // o indexes the view's emission axis, i the shortened output axis.
            const long long o = m + i;
            emission[i] = x->at(o);
            const double a = x->at(o) - q;
            // Cell of the reduced emission; the search only moves when the axis is not evenly spaced.
            long long c = static_cast<long long>(std::floor((a - x0) / hx));
            // Keeps c + 1 a valid index, even when a lies at the last point or rounding pushes the
            // guess outside.
            c = qBound(0LL, c, nx - 2);
            while (c > 0 && x->at(c) > a)
                --c;
            while (c < nx - 2 && x->at(c + 1) < a)
                ++c;
            // In the example above, e = 2 gives a = 0.5, cell 0 and w = 0.5. With z = 1 and 3 at
            // the cell's ends v is 2, and with z(e) = 4 and gamma = 1 the price is log(2) / 1.5,
            // about 0.462.
            const double w = (a - x->at(c)) / (x->at(c + 1) - x->at(c));
            for (long long j = 0; j < ny; ++j) {
                const double v = z->at(c + nx * j) * (1.0 - w) + z->at(c + 1 + nx * j) * w;
                const double p = std::log(z->at(o + nx * j) / v) / (gamma * q);
                // Output rows are n long, not nx, because the first m emissions are left out.
                price[i + n * j] = p;
                if (!std::isfinite(p))
                    ++undefined;
            }
        }
        undefinedOf[std::size_t(part)] = undefined;
    });
    long long undefined = 0;
    for (long long count : undefinedOf)
        undefined += count;
    // Undefined prices stay in the output as infinities or NaN and do not make update() fail, so
    // readers must expect them.
    if (undefined > 0)
        moxWarn().noquote() << QStringLiteral("kelvaraHJBIndifferencePriceLinearInterpol: %1 price(s) undefined where "
                                              "the value function is not positive")
                                   .arg(undefined);
    return 0;
}

bool kelvaraHJBIndifferencePriceLinearInterpol::registered()
{
    return moxAbstractProcessFactory::instance()->registerProcessType(
        QStringLiteral("kelvaraHJBIndifferencePriceLinearInterpol"), createKelvaraHJBIndifferencePriceLinearInterpol,
        QStringLiteral("kelvaraHJBAbstractIndifferencePrice"));
}

moxAbstractProcess *createKelvaraHJBIndifferencePriceLinearInterpol()
{
    return new kelvaraHJBIndifferencePriceLinearInterpol;
}
