/*
 * Two nodes compare a pair of numbers and publish a bool, one the negation of the other. Both
 * leave the decision to compare in the shared private code, which picks an exact integer test or a
 * tolerant test on doubles. When an operand needed for the test is absent, no result is written
 * and the output keeps its former value.
 */
#include "moxComposerNodeNumberAlmosteq.h"
#include "moxComposerNodeNumberAlmosteq_p.h"

#include <moxMath/moxMath>

#include <cmath>
#include <limits>

namespace {
// Input labels, the same for both nodes.
QString inputLabel(int port)
{
    if (port == 0)
        return QStringLiteral("lhs");
    if (port == 1)
        return QStringLiteral("rhs");
    if (port == 2)
        return QStringLiteral("eps");
    return QStringLiteral("value");
}

// A distance in ULPs: truncated; NaN counts as 0 and what lies beyond 64 bits is clamped.
long long ulps(double eps)
{
    // NaN has to be caught first: it fails both range tests below and would reach the cast, which
    // is undefined for it.
    if (std::isnan(eps))
        return 0;
    // The bound is 2^63, one more than the largest long long, so equality is clamped too. The
    // lower bound, -2^63, does fit, hence the strict test there. In between, 2.9 gives 2 and -2.9
    // gives -2.
    if (eps >= 9223372036854775808.0)
        return std::numeric_limits<long long>::max();
    if (eps < -9223372036854775808.0)
        return std::numeric_limits<long long>::min();
    return static_cast<long long>(eps);
}
} // namespace

moxComposerNodeNumberAlmosteqPrivate::moxComposerNodeNumberAlmosteqPrivate()
{
    const QList<int> numbers{QMetaType::LongLong, QMetaType::Double};
    lhs.setDataTypes(numbers);
    rhs.setDataTypes(numbers);
    eps.setDataTypes(numbers);
}

// Returns false, leaving almostEqual untouched, when a needed value is absent; callers must then
// ignore almostEqual.
bool moxComposerNodeNumberAlmosteqPrivate::compare(bool &almostEqual)
{
    // Two integers are compared exactly and eps is not read: 5 and 6 differ even with eps 10. It
    // also avoids doubles, which cannot tell 9007199254740993 from 9007199254740992.
    if (lhs.dataType() == QMetaType::LongLong && rhs.dataType() == QMetaType::LongLong) {
        const long long *l = lhs.data<long long>();
        const long long *r = rhs.data<long long>();
        if (!l || !r)
            return false;
        almostEqual = *l == *r;
        return true;
    }
    const double *l = lhs.data<double>();
    const double *r = rhs.data<double>();
    const double *e = eps.data<double>();
    // Here eps is required as well, so two doubles without it give no result.
    if (!l || !r || !e)
        return false;
    almostEqual = moxAlmostEqualUlpsSimple(*l, *r, ulps(*e));
    return true;
}

moxComposerNodeNumberAlmosteq::moxComposerNodeNumberAlmosteq() : d(new moxComposerNodeNumberAlmosteqPrivate)
{
    appendReceiver(&d->lhs);
    appendReceiver(&d->rhs);
    appendReceiver(&d->eps);
    appendEmitter(&d->output);
    d->output.setData(&d->result);
}

moxComposerNodeNumberAlmosteq::~moxComposerNodeNumberAlmosteq()
{
    delete d;
}

QString moxComposerNodeNumberAlmosteq::type()
{
    return QStringLiteral("almosteq");
}

QString moxComposerNodeNumberAlmosteq::titleHint()
{
    return QStringLiteral("Almosteq");
}

QString moxComposerNodeNumberAlmosteq::inputLabelHint(int port)
{
    return inputLabel(port);
}

QString moxComposerNodeNumberAlmosteq::outputLabelHint(int port)
{
    Q_UNUSED(port);
    return QStringLiteral("value");
}

void moxComposerNodeNumberAlmosteq::run()
{
    bool almostEqual = false;
    // Storing only on success keeps a missing input from being published as "not equal".
    if (d->compare(almostEqual))
        d->result = almostEqual;
}

moxComposerNodeNumberNotalmosteq::moxComposerNodeNumberNotalmosteq()
    : d(new moxComposerNodeNumberNotalmosteqPrivate)
{
    appendReceiver(&d->lhs);
    appendReceiver(&d->rhs);
    appendReceiver(&d->eps);
    appendEmitter(&d->output);
    d->output.setData(&d->result);
}

moxComposerNodeNumberNotalmosteq::~moxComposerNodeNumberNotalmosteq()
{
    delete d;
}

QString moxComposerNodeNumberNotalmosteq::type()
{
    return QStringLiteral("notalmosteq");
}

QString moxComposerNodeNumberNotalmosteq::titleHint()
{
    return QStringLiteral("Notalmosteq");
}

QString moxComposerNodeNumberNotalmosteq::inputLabelHint(int port)
{
    return inputLabel(port);
}

QString moxComposerNodeNumberNotalmosteq::outputLabelHint(int port)
{
    Q_UNUSED(port);
    return QStringLiteral("value");
}

void moxComposerNodeNumberNotalmosteq::run()
{
    bool almostEqual = false;
    // The negation is applied only to a valid comparison; otherwise a missing input would come out
    // as true.
    if (d->compare(almostEqual))
        d->result = !almostEqual;
}
